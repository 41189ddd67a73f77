-- The catalogue: categories, unit conditions, products, units, tariffs,
-- archive / write-off records and the saved filter store.
CREATE TABLE inventory_categories (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    comment TEXT,
    parent_id {{BIGINT}} REFERENCES inventory_categories(id) ON DELETE SET NULL,
    sort_order INTEGER NOT NULL DEFAULT 0,
    slug TEXT,
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
CREATE INDEX inventory_categories_tenant ON inventory_categories (tenant_id, sort_order);

CREATE TABLE inventory_states (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    comment TEXT NOT NULL DEFAULT '',
    color TEXT NOT NULL DEFAULT '#000000',
    disable {{BOOL}} NOT NULL DEFAULT {{FALSE}},
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
CREATE INDEX inventory_states_tenant ON inventory_states (tenant_id, id);

-- Products. `removed` marks records deleted for good: kept only for the
-- history of orders that point at them.
CREATE TABLE inventory_groups (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    type INTEGER NOT NULL DEFAULT 0,
    category_id {{BIGINT}} REFERENCES inventory_categories(id) ON DELETE SET NULL,
    unique_id TEXT,
    comment TEXT NOT NULL DEFAULT '',
    lifetime INTEGER,
    image TEXT,
    barcode TEXT,
    extra {{JSON}} NOT NULL DEFAULT '{}',
    disabled {{BOOL}} NOT NULL DEFAULT {{FALSE}},
    removed {{BOOL}} NOT NULL DEFAULT {{FALSE}},
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
CREATE INDEX inventory_groups_tenant ON inventory_groups (tenant_id, removed, disabled, id);

-- Units. `car_number` repeats car.number so lists can sort and search by plate.
CREATE TABLE inventories (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    group_id {{BIGINT}} REFERENCES inventory_groups(id) ON DELETE SET NULL,
    unique_id TEXT NOT NULL DEFAULT '',
    rental_point_id {{BIGINT}} REFERENCES rental_points(id) ON DELETE SET NULL,
    category_id {{BIGINT}} REFERENCES inventory_categories(id) ON DELETE SET NULL,
    comment TEXT NOT NULL DEFAULT '',
    status INTEGER NOT NULL DEFAULT 0,
    state_id {{BIGINT}} REFERENCES inventory_states(id) ON DELETE SET NULL,
    buy_price {{DECIMAL}},
    buy_date TEXT,
    lifetime INTEGER,
    stock_price {{DECIMAL}},
    image TEXT,
    extra {{JSON}} NOT NULL DEFAULT '{}',
    car {{JSON}},
    car_number TEXT,
    deleted {{BOOL}} NOT NULL DEFAULT {{FALSE}},
    removed {{BOOL}} NOT NULL DEFAULT {{FALSE}},
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
CREATE INDEX inventories_tenant ON inventories (tenant_id, removed, deleted, id);
CREATE INDEX inventories_group ON inventories (tenant_id, group_id, status);

-- Tariffs of a product, of one unit or of a set item; `sort_order` is the
-- 1-based position among the owner's tariffs (the first is the standard one).
CREATE TABLE tariffs (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    name TEXT NOT NULL DEFAULT '',
    price {{DECIMAL}} NOT NULL,
    time_period_id {{BIGINT}} REFERENCES time_periods(id) ON DELETE SET NULL,
    inventory_group_id {{BIGINT}} REFERENCES inventory_groups(id) ON DELETE CASCADE,
    inventory_id {{BIGINT}} REFERENCES inventories(id) ON DELETE CASCADE,
    inventory_set_id {{BIGINT}},
    inventory_set_price_id {{BIGINT}},
    sort_order INTEGER NOT NULL DEFAULT 1,
    weekdays {{JSON}} NOT NULL DEFAULT '[0,1,2,3,4,5,6]',
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
CREATE INDEX tariffs_group ON tariffs (tenant_id, inventory_group_id, sort_order);
CREATE INDEX tariffs_inventory ON tariffs (tenant_id, inventory_id, sort_order);

-- Archive, delete and write-off requests; `affected` keeps the unit ids each
-- request changed so that restoring undoes exactly that.
CREATE TABLE disable_requests (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    method INTEGER NOT NULL,
    group_ids {{JSON}} NOT NULL DEFAULT '[]',
    inventory_ids {{JSON}} NOT NULL DEFAULT '[]',
    set_ids {{JSON}} NOT NULL DEFAULT '[]',
    service_ids {{JSON}} NOT NULL DEFAULT '[]',
    affected {{JSON}} NOT NULL DEFAULT '[]',
    comment TEXT,
    extra {{JSON}} NOT NULL DEFAULT '{}',
    user_id {{BIGINT}} REFERENCES users(id) ON DELETE SET NULL,
    restored {{BOOL}} NOT NULL DEFAULT {{FALSE}},
    restored_at {{TIMESTAMP}},
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
CREATE INDEX disable_requests_tenant ON disable_requests (tenant_id, id);

-- Long id lists the client stores under a key instead of sending them in a query string.
CREATE TABLE saved_filters (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    user_id {{BIGINT}} NOT NULL REFERENCES users(id) ON DELETE CASCADE,
    filter_key TEXT NOT NULL,
    filter_data {{JSON}} NOT NULL DEFAULT '{}',
    updated_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}},
    UNIQUE (tenant_id, user_id, filter_key)
);

INSERT INTO permissions (codename, name, model, app_label, type) VALUES
    ('add_inventorystate', 'Can add inventorystate', 'inventorystate', 'crm', 'product'),
    ('change_inventorystate', 'Can change inventorystate', 'inventorystate', 'crm', 'product'),
    ('delete_inventorystate', 'Can delete inventorystate', 'inventorystate', 'crm', 'product'),
    ('view_inventorystate', 'Can view inventorystate', 'inventorystate', 'crm', 'product');

-- Conditions and categories used to live among the plain reference lists.
INSERT INTO inventory_states (tenant_id, name, color, disable)
    SELECT tenant_id, name,
           CASE name WHEN 'Новое' THEN '#52c41a' WHEN 'Хорошее' THEN '#1677ff' ELSE '#fa8c16' END,
           CASE name WHEN 'Требует ремонта' THEN {{TRUE}} ELSE {{FALSE}} END
    FROM constant_items WHERE kind = 'INVENTORY_STATE_STATUS' AND NOT deleted ORDER BY id;
INSERT INTO inventory_categories (tenant_id, name, sort_order)
    SELECT tenant_id, name, sort_order FROM constant_items WHERE kind = 'INVENTORY_CATEGORIES' AND NOT deleted ORDER BY id;
UPDATE constant_items SET deleted = {{TRUE}} WHERE kind IN ('INVENTORY_STATE_STATUS', 'INVENTORY_CATEGORIES');
