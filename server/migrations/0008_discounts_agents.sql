-- Discount rules of a tenant, agents who bring orders and their shares of an order.
-- A deleted rule stays (deleted = true) so the orders that used it keep its name.
CREATE TABLE discounts (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    discount {{DECIMAL}} NOT NULL DEFAULT 0,
    -- 0 PERCENTAGE, 1 PRICE (a fixed amount)
    discount_type INTEGER NOT NULL DEFAULT 0,
    -- 0 ARBITRARY, 1 PROMOTION
    type INTEGER NOT NULL DEFAULT 0,
    deleted {{BOOL}} NOT NULL DEFAULT {{FALSE}},
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
CREATE INDEX discounts_tenant ON discounts (tenant_id, deleted, id);

CREATE TABLE agents (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    name TEXT NOT NULL,
    phone TEXT,
    comment TEXT,
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
CREATE INDEX agents_tenant ON agents (tenant_id, id);

-- An agent's share of one order: at most one per order.
CREATE TABLE order_referrals (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    order_id {{BIGINT}} NOT NULL UNIQUE REFERENCES orders(id) ON DELETE CASCADE,
    agent_id {{BIGINT}} NOT NULL REFERENCES agents(id),
    amount {{DECIMAL}} NOT NULL DEFAULT 0,
    paid_amount {{DECIMAL}} NOT NULL DEFAULT 0,
    -- 0 PAID, 1 PENDING
    status INTEGER NOT NULL DEFAULT 1,
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
CREATE INDEX order_referrals_agent ON order_referrals (tenant_id, agent_id);
