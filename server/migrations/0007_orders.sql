-- Rental orders and their lines (units or quantities of groups), service lines and discount rows.
-- Every total on an order is computed by the service after each change of its lines.
CREATE TABLE orders (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    unique_id TEXT,
    -- 0 REQUEST, 1 RESERVED, 2 INRENT, 3 CANCELED, 4 COMPLETED, 5 DEBTOR, 6 EXCEED
    status INTEGER NOT NULL DEFAULT 0,
    type INTEGER NOT NULL DEFAULT 0,
    -- The clients table comes from another module; its foreign key is added by a later migration.
    client_id {{BIGINT}},
    rent_start {{TIMESTAMP}},
    rent_end {{TIMESTAMP}},
    rent_fact_start {{TIMESTAMP}},
    rent_fact_end {{TIMESTAMP}},
    autorenewal {{BOOL}} NOT NULL DEFAULT {{FALSE}},
    deleted {{BOOL}} NOT NULL DEFAULT {{FALSE}},
    rental_point_id {{BIGINT}} REFERENCES rental_points(id) ON DELETE SET NULL,
    rental_point_return_id {{BIGINT}} REFERENCES rental_points(id) ON DELETE SET NULL,
    default_tarif_period_id {{BIGINT}} REFERENCES time_periods(id) ON DELETE SET NULL,
    discount_id {{BIGINT}},
    discount_type INTEGER,
    discount_amount {{DECIMAL}},
    discount_combine {{BOOL}} NOT NULL DEFAULT {{TRUE}},
    penalty_disabled {{BOOL}} NOT NULL DEFAULT {{FALSE}},
    penalty_step_duriation TEXT NOT NULL DEFAULT '0',
    penalty_amount {{DECIMAL}} NOT NULL DEFAULT 0,
    tax_percent {{DECIMAL}} NOT NULL DEFAULT 0,
    tax_included {{BOOL}} NOT NULL DEFAULT {{FALSE}},
    price {{DECIMAL}} NOT NULL DEFAULT 0,
    price_inventory {{DECIMAL}} NOT NULL DEFAULT 0,
    price_service {{DECIMAL}} NOT NULL DEFAULT 0,
    price_delivery {{DECIMAL}} NOT NULL DEFAULT 0,
    price_tax {{DECIMAL}} NOT NULL DEFAULT 0,
    price_discount {{DECIMAL}} NOT NULL DEFAULT 0,
    price_accrued {{DECIMAL}} NOT NULL DEFAULT 0,
    paid_amount {{DECIMAL}} NOT NULL DEFAULT 0,
    debt {{DECIMAL}} NOT NULL DEFAULT 0,
    -- 0 PENDING, 1 PAID, 2 PARTLY_PAID
    payment_status INTEGER NOT NULL DEFAULT 0,
    deposit_total {{DECIMAL}} NOT NULL DEFAULT 0,
    deposit_due {{DECIMAL}} NOT NULL DEFAULT 0,
    deposit_held {{DECIMAL}} NOT NULL DEFAULT 0,
    bonus_used {{DECIMAL}} NOT NULL DEFAULT 0,
    bonus_max {{DECIMAL}} NOT NULL DEFAULT 0,
    extra {{JSON}} NOT NULL DEFAULT '{}',
    plus_id {{BIGINT}},
    created_by {{BIGINT}} REFERENCES users(id) ON DELETE SET NULL,
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
CREATE INDEX orders_tenant_id ON orders (tenant_id, id);
CREATE INDEX orders_tenant_status ON orders (tenant_id, status, deleted);
CREATE INDEX orders_tenant_start ON orders (tenant_id, rent_start);
CREATE INDEX orders_tenant_client ON orders (tenant_id, client_id);

CREATE TABLE order_items (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    order_id {{BIGINT}} NOT NULL REFERENCES orders(id) ON DELETE CASCADE,
    inventory_id {{BIGINT}} REFERENCES inventories(id),
    inventory_group_id {{BIGINT}} REFERENCES inventory_groups(id),
    set_id {{BIGINT}},
    set_group TEXT,
    -- 0 RENT, 1 SELL
    type INTEGER NOT NULL DEFAULT 0,
    tarif_id {{BIGINT}} REFERENCES tariffs(id) ON DELETE SET NULL,
    tarif_price {{DECIMAL}} NOT NULL DEFAULT 0,
    tarif_duration TEXT NOT NULL DEFAULT '',
    discount_id {{BIGINT}},
    start_at {{TIMESTAMP}},
    end_at {{TIMESTAMP}},
    fact_start_at {{TIMESTAMP}},
    fact_end_at {{TIMESTAMP}},
    exchange_id {{BIGINT}} REFERENCES order_items(id) ON DELETE SET NULL,
    penalty_amount {{DECIMAL}} NOT NULL DEFAULT 0,
    warehouse_id {{BIGINT}},
    counterparty_id {{BIGINT}},
    available_amount {{DECIMAL}},
    -- The line's price and its price after discounts, as last computed with the order's totals.
    price {{DECIMAL}} NOT NULL DEFAULT 0,
    price_discount {{DECIMAL}} NOT NULL DEFAULT 0,
    extra {{JSON}} NOT NULL DEFAULT '{}',
    -- The editor's key of a new line: a repeated create of the same key returns the saved line.
    client_key TEXT,
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
CREATE INDEX order_items_booking ON order_items (tenant_id, inventory_id, start_at, end_at);
-- Bookings of units that end after a moment (the clash check and the schedule): most history ends
-- before the asked period, so it is skipped without reading the lines themselves.
CREATE INDEX order_items_held ON order_items (tenant_id, inventory_id, end_at, start_at, fact_end_at, order_id);
CREATE INDEX order_items_order ON order_items (order_id, id);
CREATE UNIQUE INDEX order_items_client_key ON order_items (order_id, client_key);

CREATE TABLE order_services (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    order_id {{BIGINT}} NOT NULL REFERENCES orders(id) ON DELETE CASCADE,
    service_id {{BIGINT}},
    order_item_id {{BIGINT}} REFERENCES order_items(id) ON DELETE SET NULL,
    tarif_id {{BIGINT}},
    tarif_price {{DECIMAL}} NOT NULL DEFAULT 0,
    tarif_duration TEXT NOT NULL DEFAULT '',
    one_time_payment {{BOOL}} NOT NULL DEFAULT {{FALSE}},
    start_at {{TIMESTAMP}},
    end_at {{TIMESTAMP}},
    worker_id {{BIGINT}} REFERENCES users(id) ON DELETE SET NULL,
    info TEXT NOT NULL DEFAULT '',
    extra {{JSON}} NOT NULL DEFAULT '{}',
    price {{DECIMAL}} NOT NULL DEFAULT 0,
    price_discount {{DECIMAL}} NOT NULL DEFAULT 0,
    client_key TEXT,
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
CREATE INDEX order_services_order ON order_services (order_id, id);
CREATE UNIQUE INDEX order_services_client_key ON order_services (order_id, client_key);

CREATE TABLE order_discounts (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    order_id {{BIGINT}} NOT NULL REFERENCES orders(id) ON DELETE CASCADE,
    -- 0 DISCOUNT (a tenant rule), 1 MANUAL
    type INTEGER NOT NULL DEFAULT 0,
    discount_id {{BIGINT}},
    discount_amount {{DECIMAL}} NOT NULL DEFAULT 0,
    scheduled {{BOOL}} NOT NULL DEFAULT {{FALSE}},
    scheduled_amount {{DECIMAL}} NOT NULL DEFAULT 0,
    start_at TEXT,
    end_at TEXT,
    order_item_id {{BIGINT}} REFERENCES order_items(id) ON DELETE CASCADE,
    order_service_id {{BIGINT}} REFERENCES order_services(id) ON DELETE CASCADE,
    -- 0 REQUEST, 1 INVENTORY, 2 SERVICE
    destination INTEGER NOT NULL DEFAULT 0,
    created_by {{BIGINT}} REFERENCES users(id) ON DELETE SET NULL,
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
CREATE INDEX order_discounts_order ON order_discounts (order_id, id);

-- The history of an order: who did what to it and when.
CREATE TABLE order_actions (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    order_id {{BIGINT}} NOT NULL REFERENCES orders(id) ON DELETE CASCADE,
    -- 0 RESERVATION, 1 ISSUE, 2 RECEIVEMENT, 3 CANCEL, 4 ARCHIVE, 5 COLLECT, 6 CREATION, 7 DELIVERY_PICKUP, 8 DELIVERY_ISSUE
    type INTEGER NOT NULL,
    user_id {{BIGINT}} REFERENCES users(id) ON DELETE SET NULL,
    items {{JSON}} NOT NULL DEFAULT '[]',
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
CREATE INDEX order_actions_order ON order_actions (order_id, id);
