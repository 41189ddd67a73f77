-- Accounts, tenants, memberships, roles, tokens and the tenant's configuration.
CREATE TABLE service_secrets (
    name TEXT PRIMARY KEY,
    value TEXT NOT NULL
);

CREATE TABLE company_types (
    id {{PK}},
    code TEXT NOT NULL UNIQUE,
    name TEXT NOT NULL
);

CREATE TABLE tenants (
    id {{PK}},
    name TEXT NOT NULL DEFAULT '',
    logo TEXT,
    type {{BIGINT}} REFERENCES company_types(id),
    country TEXT NOT NULL DEFAULT 'KZ',
    currency TEXT NOT NULL DEFAULT 'KZT',
    business TEXT NOT NULL DEFAULT 'inventory',
    modules {{JSON}} NOT NULL DEFAULT '[]',
    extra {{JSON}} NOT NULL DEFAULT '{}',
    is_demo {{BOOL}} NOT NULL DEFAULT {{FALSE}},
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);

CREATE TABLE users (
    id {{PK}},
    email TEXT NOT NULL UNIQUE,
    phone TEXT NOT NULL DEFAULT '',
    password_hash TEXT NOT NULL DEFAULT '',
    first_name TEXT NOT NULL DEFAULT '',
    last_name TEXT NOT NULL DEFAULT '',
    is_support {{BOOL}} NOT NULL DEFAULT {{FALSE}},
    is_active {{BOOL}} NOT NULL DEFAULT {{TRUE}},
    ui_settings {{JSON}} NOT NULL DEFAULT '{}',
    last_login {{TIMESTAMP}},
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);

CREATE TABLE roles (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    type TEXT NOT NULL DEFAULT 'custom',
    permissions {{JSON}} NOT NULL DEFAULT '[]',
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
CREATE INDEX roles_tenant ON roles (tenant_id, id);

CREATE TABLE memberships (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    user_id {{BIGINT}} NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    is_superuser {{BOOL}} NOT NULL DEFAULT {{FALSE}},
    is_staff {{BOOL}} NOT NULL DEFAULT {{TRUE}},
    is_sublease {{BOOL}} NOT NULL DEFAULT {{FALSE}},
    is_active {{BOOL}} NOT NULL DEFAULT {{TRUE}},
    group_id {{BIGINT}} REFERENCES roles(id) ON DELETE SET NULL,
    point {{BIGINT}},
    points {{JSON}} NOT NULL DEFAULT '[]',
    salary_amount {{DECIMAL}},
    avatar TEXT,
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}},
    UNIQUE (tenant_id, user_id)
);
CREATE INDEX memberships_user ON memberships (user_id);
CREATE INDEX memberships_tenant_created ON memberships (tenant_id, created_at);

CREATE TABLE refresh_tokens (
    jti TEXT PRIMARY KEY,
    user_id {{BIGINT}} NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    expires_at {{TIMESTAMP}} NOT NULL,
    used_at {{TIMESTAMP}},
    revoked_at {{TIMESTAMP}},
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
CREATE INDEX refresh_tokens_user ON refresh_tokens (user_id);

CREATE TABLE one_time_codes (
    id {{PK}},
    purpose TEXT NOT NULL,
    email TEXT NOT NULL,
    code_hash TEXT NOT NULL,
    attempts INTEGER NOT NULL DEFAULT 0,
    payload {{JSON}} NOT NULL DEFAULT '{}',
    expires_at {{TIMESTAMP}} NOT NULL,
    used_at {{TIMESTAMP}},
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
CREATE INDEX one_time_codes_email ON one_time_codes (purpose, email);

CREATE TABLE outbox (
    id {{PK}},
    tenant_id {{BIGINT}} REFERENCES tenants(id) ON DELETE CASCADE,
    to_address TEXT NOT NULL,
    kind TEXT NOT NULL,
    subject TEXT NOT NULL,
    body TEXT NOT NULL,
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}},
    sent_at {{TIMESTAMP}}
);

CREATE TABLE invites (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    email TEXT,
    is_sublease {{BOOL}} NOT NULL DEFAULT {{FALSE}},
    group_id {{BIGINT}} REFERENCES roles(id) ON DELETE SET NULL,
    points {{JSON}} NOT NULL DEFAULT '[]',
    token_hash TEXT NOT NULL UNIQUE,
    token_sealed TEXT NOT NULL,
    status TEXT NOT NULL DEFAULT 'pending',
    expires_at {{TIMESTAMP}} NOT NULL,
    invited_by {{BIGINT}} REFERENCES users(id) ON DELETE SET NULL,
    accepted_by {{BIGINT}} REFERENCES users(id) ON DELETE SET NULL,
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
CREATE INDEX invites_tenant ON invites (tenant_id, id);

CREATE TABLE settings (
    tenant_id {{BIGINT}} PRIMARY KEY REFERENCES tenants(id) ON DELETE CASCADE,
    data {{JSON}} NOT NULL DEFAULT '{}'
);

CREATE TABLE labels (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    label_key TEXT NOT NULL,
    language TEXT NOT NULL,
    forms {{JSON}} NOT NULL DEFAULT '{}',
    UNIQUE (tenant_id, label_key, language)
);

CREATE TABLE table_configs (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    fields {{JSON}} NOT NULL DEFAULT '[]',
    UNIQUE (tenant_id, name)
);

CREATE TABLE rental_points (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    address TEXT NOT NULL DEFAULT '',
    extra {{JSON}} NOT NULL DEFAULT '{}',
    deleted {{BOOL}} NOT NULL DEFAULT {{FALSE}},
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
CREATE INDEX rental_points_tenant ON rental_points (tenant_id, created_at);

CREATE TABLE time_periods (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    seconds {{BIGINT}} NOT NULL DEFAULT 86400,
    weekdays {{JSON}} NOT NULL DEFAULT '[]',
    deleted {{BOOL}} NOT NULL DEFAULT {{FALSE}},
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
CREATE INDEX time_periods_tenant ON time_periods (tenant_id, id);

-- Small per-tenant reference lists published with the constants (client
-- ratings, attraction methods, payment types, ...), one kind per list.
CREATE TABLE constant_items (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    kind TEXT NOT NULL,
    name TEXT NOT NULL,
    data {{JSON}} NOT NULL DEFAULT '{}',
    sort_order INTEGER NOT NULL DEFAULT 0,
    deleted {{BOOL}} NOT NULL DEFAULT {{FALSE}}
);
CREATE INDEX constant_items_tenant ON constant_items (tenant_id, kind, sort_order);

CREATE TABLE integrations (
    id {{PK}},
    slug TEXT NOT NULL DEFAULT '',
    code TEXT NOT NULL UNIQUE,
    name TEXT NOT NULL,
    icon TEXT NOT NULL DEFAULT '',
    comment TEXT NOT NULL DEFAULT '',
    category TEXT NOT NULL DEFAULT '',
    extra {{JSON}} NOT NULL DEFAULT '{}',
    calls_outside {{BOOL}} NOT NULL DEFAULT {{FALSE}}
);

CREATE TABLE tenant_integrations (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    integration_id {{BIGINT}} NOT NULL REFERENCES integrations(id) ON DELETE CASCADE,
    connected {{BOOL}} NOT NULL DEFAULT {{TRUE}},
    settings {{JSON}} NOT NULL DEFAULT '{}',
    updated_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}},
    UNIQUE (tenant_id, integration_id)
);

CREATE TABLE onboarding_steps (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    user_id {{BIGINT}} REFERENCES users(id) ON DELETE CASCADE,
    step TEXT NOT NULL,
    personal {{BOOL}} NOT NULL DEFAULT {{FALSE}},
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
CREATE INDEX onboarding_steps_tenant ON onboarding_steps (tenant_id);

CREATE TABLE permissions (
    id {{PK}},
    codename TEXT NOT NULL UNIQUE,
    name TEXT NOT NULL,
    model TEXT NOT NULL,
    app_label TEXT NOT NULL,
    type TEXT NOT NULL
);

CREATE TABLE demo_requests (
    id {{PK}},
    type TEXT NOT NULL DEFAULT 'demo',
    name TEXT NOT NULL,
    phone TEXT NOT NULL,
    company_type TEXT NOT NULL DEFAULT '',
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
