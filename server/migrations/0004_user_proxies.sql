-- Powers of attorney of staff users.
CREATE TABLE user_proxies (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    user_id {{BIGINT}} NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    number TEXT NOT NULL,
    date TEXT NOT NULL,
    parent_id {{BIGINT}} REFERENCES user_proxies(id) ON DELETE SET NULL,
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
CREATE INDEX user_proxies_tenant ON user_proxies (tenant_id, user_id);
