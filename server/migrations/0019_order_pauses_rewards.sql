-- Pauses of orders out on rent, and the share of the staff reward each action of an order earns.
CREATE TABLE order_pauses (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    order_id {{BIGINT}} NOT NULL REFERENCES orders(id) ON DELETE CASCADE,
    created_by {{BIGINT}} REFERENCES users(id) ON DELETE SET NULL,
    start_at {{TIMESTAMP}} NOT NULL,
    -- NULL while the pause runs.
    end_at {{TIMESTAMP}},
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
CREATE INDEX order_pauses_order ON order_pauses (order_id, id);
CREATE INDEX order_pauses_tenant ON order_pauses (tenant_id, order_id);
CREATE INDEX order_pauses_created_by ON order_pauses (created_by);
-- At most one running pause per order, whatever requests race.
CREATE UNIQUE INDEX order_pauses_running ON order_pauses (order_id) WHERE end_at IS NULL;

-- Percent of the reward for creating, booking, collecting, issuing and receiving the order.
CREATE TABLE order_rewards (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    order_id {{BIGINT}} NOT NULL UNIQUE REFERENCES orders(id) ON DELETE CASCADE,
    creation {{DECIMAL}} NOT NULL DEFAULT 0,
    reservation {{DECIMAL}} NOT NULL DEFAULT 0,
    collection {{DECIMAL}} NOT NULL DEFAULT 0,
    issue {{DECIMAL}} NOT NULL DEFAULT 0,
    receivement {{DECIMAL}} NOT NULL DEFAULT 0,
    updated_by {{BIGINT}} REFERENCES users(id) ON DELETE SET NULL,
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
CREATE INDEX order_rewards_tenant ON order_rewards (tenant_id, order_id);
CREATE INDEX order_rewards_updated_by ON order_rewards (updated_by);
