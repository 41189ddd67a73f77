-- Sets (bundles of products with their own tariffs) and services (anything
-- added to an order besides units). A set tariff's price cells are rows of
-- `tariffs` pointing at the set item (`inventory_set_id`) and the set tariff
-- (`inventory_set_price_id`).
CREATE TABLE inventory_sets (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    category_id {{BIGINT}} REFERENCES inventory_categories(id) ON DELETE SET NULL,
    unique_id TEXT NOT NULL DEFAULT '',
    image TEXT,
    -- "Fixed amount": the set price holds when an item is dropped from an order.
    static {{BOOL}} NOT NULL DEFAULT {{FALSE}},
    extra {{JSON}} NOT NULL DEFAULT '{}',
    -- archived; `removed`: deleted (kept for the orders that name it)
    deleted {{BOOL}} NOT NULL DEFAULT {{FALSE}},
    removed {{BOOL}} NOT NULL DEFAULT {{FALSE}},
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
CREATE INDEX inventory_sets_tenant ON inventory_sets (tenant_id, removed, deleted, id);

-- A product of a set: a main item (`alternative_id` null) or a replacement
-- that can stand in for a main item. A product appears once per set.
CREATE TABLE inventory_set_items (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    set_id {{BIGINT}} NOT NULL REFERENCES inventory_sets(id) ON DELETE CASCADE,
    group_id {{BIGINT}} NOT NULL REFERENCES inventory_groups(id) ON DELETE CASCADE,
    count INTEGER NOT NULL DEFAULT 1,
    required {{BOOL}} NOT NULL DEFAULT {{TRUE}},
    alternative_id {{BIGINT}} REFERENCES inventory_set_items(id) ON DELETE CASCADE,
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}},
    UNIQUE (set_id, group_id)
);
CREATE INDEX inventory_set_items_set ON inventory_set_items (tenant_id, set_id, id);

CREATE TABLE inventory_set_prices (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    set_id {{BIGINT}} NOT NULL REFERENCES inventory_sets(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    time_period_id {{BIGINT}} REFERENCES time_periods(id) ON DELETE SET NULL,
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
CREATE INDEX inventory_set_prices_set ON inventory_set_prices (tenant_id, set_id, id);

CREATE INDEX tariffs_set_item ON tariffs (tenant_id, inventory_set_id);
CREATE INDEX tariffs_set_price ON tariffs (tenant_id, inventory_set_price_id);

CREATE TABLE services (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    type INTEGER NOT NULL DEFAULT 1,
    image TEXT,
    extra {{JSON}} NOT NULL DEFAULT '{}',
    -- deleted; kept for the order lines that name it
    removed {{BOOL}} NOT NULL DEFAULT {{FALSE}},
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
CREATE INDEX services_tenant ON services (tenant_id, removed, id);

-- A service's prices: per period (`time_period_id`) or once per rental.
CREATE TABLE service_tariffs (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    service_id {{BIGINT}} NOT NULL REFERENCES services(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    price {{DECIMAL}} NOT NULL,
    time_period_id {{BIGINT}} REFERENCES time_periods(id) ON DELETE SET NULL,
    one_time_payment {{BOOL}} NOT NULL DEFAULT {{FALSE}},
    sort_order INTEGER NOT NULL DEFAULT 1,
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
CREATE INDEX service_tariffs_service ON service_tariffs (tenant_id, service_id, sort_order);
