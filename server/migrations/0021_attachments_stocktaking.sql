-- Photos and files attached to any record (addressed by its kind and id), web links,
-- comments, and the condition checks of units (stock-taking).
CREATE TABLE attachments (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    -- "image" or "file"
    kind TEXT NOT NULL,
    content_type TEXT NOT NULL,
    object_id {{BIGINT}} NOT NULL,
    type TEXT,
    name TEXT NOT NULL DEFAULT '',
    -- Where the bytes are kept in the media store; generated, never taken from the upload.
    storage_key TEXT NOT NULL,
    extension TEXT NOT NULL DEFAULT '',
    mime TEXT NOT NULL DEFAULT 'application/octet-stream',
    size {{BIGINT}} NOT NULL DEFAULT 0,
    created_by {{BIGINT}} REFERENCES users(id) ON DELETE SET NULL,
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
CREATE INDEX attachments_object ON attachments (tenant_id, content_type, object_id, kind, id);
CREATE INDEX attachments_tenant ON attachments (tenant_id, kind, id);
CREATE INDEX attachments_storage ON attachments (storage_key);
CREATE INDEX attachments_created_by ON attachments (created_by);

CREATE TABLE attachment_links (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    content_type TEXT NOT NULL,
    object_id {{BIGINT}} NOT NULL,
    type TEXT,
    name TEXT NOT NULL DEFAULT '',
    link TEXT NOT NULL,
    created_by {{BIGINT}} REFERENCES users(id) ON DELETE SET NULL,
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
CREATE INDEX attachment_links_object ON attachment_links (tenant_id, content_type, object_id, id);
CREATE INDEX attachment_links_tenant ON attachment_links (tenant_id, id);
CREATE INDEX attachment_links_created_by ON attachment_links (created_by);

CREATE TABLE comments (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    content_type TEXT NOT NULL,
    object_id {{BIGINT}} NOT NULL,
    body TEXT NOT NULL DEFAULT '',
    -- [{content_type, object_id}] as sent; labels and addresses are looked up when read.
    links {{JSON}} NOT NULL DEFAULT '[]',
    context {{JSON}} NOT NULL DEFAULT '{}',
    created_by {{BIGINT}} REFERENCES users(id) ON DELETE SET NULL,
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}},
    updated_at {{TIMESTAMP}}
);
CREATE INDEX comments_object ON comments (tenant_id, content_type, object_id, id);
CREATE INDEX comments_tenant ON comments (tenant_id, id);
CREATE INDEX comments_created_by ON comments (created_by);

-- Condition checks: the condition before and after, the note, and the order the check was
-- made for (hand-over and return).
CREATE TABLE inventorizations (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    inventory_id {{BIGINT}} NOT NULL REFERENCES inventories(id) ON DELETE CASCADE,
    state_id {{BIGINT}} REFERENCES inventory_states(id) ON DELETE SET NULL,
    prev_id {{BIGINT}} REFERENCES inventory_states(id) ON DELETE SET NULL,
    inventory_status INTEGER NOT NULL DEFAULT 0,
    status INTEGER NOT NULL DEFAULT 0,
    body TEXT NOT NULL DEFAULT '',
    order_id {{BIGINT}} REFERENCES orders(id) ON DELETE SET NULL,
    order_item_id {{BIGINT}} REFERENCES order_items(id) ON DELETE SET NULL,
    extra {{JSON}} NOT NULL DEFAULT '{}',
    created_by {{BIGINT}} REFERENCES users(id) ON DELETE SET NULL,
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
CREATE INDEX inventorizations_tenant ON inventorizations (tenant_id, id);
CREATE INDEX inventorizations_unit ON inventorizations (tenant_id, inventory_id, id);
CREATE INDEX inventorizations_created_at ON inventorizations (tenant_id, created_at);
CREATE INDEX inventorizations_state ON inventorizations (tenant_id, state_id);
CREATE INDEX inventorizations_prev ON inventorizations (tenant_id, prev_id);
CREATE INDEX inventorizations_order ON inventorizations (tenant_id, order_id);
CREATE INDEX inventorizations_order_item ON inventorizations (order_item_id);
CREATE INDEX inventorizations_created_by ON inventorizations (tenant_id, created_by);
CREATE INDEX inventorizations_state_ref ON inventorizations (state_id);
CREATE INDEX inventorizations_prev_ref ON inventorizations (prev_id);
CREATE INDEX inventorizations_inventory_ref ON inventorizations (inventory_id);
CREATE INDEX inventories_tenant_state ON inventories (tenant_id, state_id);
