-- Clients: people and companies who hire, their documents, ratings, bonus
-- transactions and working conditions. Ratings and attraction sources are
-- constant_items of kinds CLIENT_TICKS and CLIENT_ATTRACTION_METHOD.
CREATE TABLE clients (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    type INTEGER NOT NULL DEFAULT 0,
    phone TEXT NOT NULL DEFAULT '',
    email TEXT,
    avatar TEXT,
    attraction {{BIGINT}} REFERENCES constant_items(id) ON DELETE SET NULL,
    discount {{BIGINT}},
    extra {{JSON}} NOT NULL DEFAULT '{}',
    signed {{BOOL}} NOT NULL DEFAULT {{FALSE}},
    sign_date TEXT,
    sign_expires TEXT,
    deleted {{BOOL}} NOT NULL DEFAULT {{FALSE}},
    -- Figures kept by the service from the client's orders (ClientAggregates).
    orders_count INTEGER NOT NULL DEFAULT 0,
    orders_amount {{DECIMAL}} NOT NULL DEFAULT 0,
    orders_paid_amount {{DECIMAL}} NOT NULL DEFAULT 0,
    orders_debt_amount {{DECIMAL}} NOT NULL DEFAULT 0,
    overdue_rentals_amount {{DECIMAL}} NOT NULL DEFAULT 0,
    completed_count INTEGER NOT NULL DEFAULT 0,
    completed_amount {{DECIMAL}} NOT NULL DEFAULT 0,
    total_time {{BIGINT}} NOT NULL DEFAULT 0,
    balance {{DECIMAL}} NOT NULL DEFAULT 0,
    last_rent_date {{TIMESTAMP}},
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
CREATE INDEX clients_tenant_id ON clients (tenant_id, id);
CREATE INDEX clients_tenant_created ON clients (tenant_id, created_at);
-- One live client per phone number in a tenant.
CREATE UNIQUE INDEX clients_tenant_phone ON clients (tenant_id, phone) WHERE deleted = {{FALSE}} AND phone <> '';

CREATE TABLE client_individual_passports (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    client_id {{BIGINT}} NOT NULL UNIQUE REFERENCES clients(id) ON DELETE CASCADE,
    iin TEXT,
    birth_date TEXT,
    document_number TEXT,
    issuer_manual TEXT,
    issue_date TEXT,
    issue_date_end TEXT
);
CREATE INDEX client_individual_passports_iin ON client_individual_passports (tenant_id, iin);
CREATE INDEX client_individual_passports_number ON client_individual_passports (tenant_id, document_number);

CREATE TABLE client_legal_details (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    client_id {{BIGINT}} NOT NULL UNIQUE REFERENCES clients(id) ON DELETE CASCADE,
    bin TEXT,
    address TEXT,
    director TEXT,
    iban TEXT,
    bank TEXT,
    bik TEXT
);
CREATE INDEX client_legal_details_bin ON client_legal_details (tenant_id, bin);

-- A rating given to a client; its id is what notes on the rating point at.
CREATE TABLE client_ticks (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    client_id {{BIGINT}} NOT NULL REFERENCES clients(id) ON DELETE CASCADE,
    tick_id {{BIGINT}} NOT NULL REFERENCES constant_items(id) ON DELETE CASCADE,
    automatic {{BOOL}} NOT NULL DEFAULT {{FALSE}},
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}},
    UNIQUE (client_id, tick_id)
);
CREATE INDEX client_ticks_tenant_tick ON client_ticks (tenant_id, tick_id);

CREATE TABLE client_bonus_transactions (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    client_id {{BIGINT}} NOT NULL REFERENCES clients(id) ON DELETE CASCADE,
    amount {{DECIMAL}} NOT NULL,
    type INTEGER NOT NULL DEFAULT 1,
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
CREATE INDEX client_bonus_transactions_client ON client_bonus_transactions (client_id, id);

-- How a client's earnings are split with the company: templates (no client,
-- no order) and copies linked to a client or an order.
CREATE TABLE working_conditions (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    parent_id {{BIGINT}} REFERENCES working_conditions(id) ON DELETE SET NULL,
    client_id {{BIGINT}} REFERENCES clients(id) ON DELETE CASCADE,
    request_id {{BIGINT}},
    condition INTEGER NOT NULL DEFAULT 0,
    value {{DECIMAL}} NOT NULL DEFAULT 0,
    split_client INTEGER NOT NULL DEFAULT 0,
    split_company INTEGER NOT NULL DEFAULT 0,
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
CREATE INDEX working_conditions_tenant ON working_conditions (tenant_id, client_id);
