-- Vehicle insurance policies (one per unit) and sublease periods: the share of
-- a unit's revenue that goes to the partner who owns it, over a span of days.
CREATE TABLE inventory_insurances (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    inventory_id {{BIGINT}} NOT NULL UNIQUE REFERENCES inventories(id) ON DELETE CASCADE,
    -- "CASCO" or "OGPO"
    type TEXT NOT NULL,
    company TEXT NOT NULL,
    number TEXT NOT NULL,
    amount {{DECIMAL}} NOT NULL,
    start_at {{TIMESTAMP}} NOT NULL,
    end_at {{TIMESTAMP}} NOT NULL,
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);

CREATE TABLE inventory_subleases (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    inventory_id {{BIGINT}} NOT NULL REFERENCES inventories(id) ON DELETE CASCADE,
    user_id {{BIGINT}} NOT NULL REFERENCES users(id),
    percent {{DECIMAL}} NOT NULL,
    -- Days ("YYYY-MM-DD"); no start: from the beginning, no end: until now.
    start_at TEXT,
    end_at TEXT,
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
CREATE INDEX inventory_subleases_unit ON inventory_subleases (tenant_id, inventory_id, id);
CREATE INDEX inventory_subleases_user ON inventory_subleases (tenant_id, user_id);
