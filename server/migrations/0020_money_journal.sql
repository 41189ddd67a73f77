-- The money journal: every movement of money is one row, and the money figures of an order
-- (paid, deposits held and due) are derived from it. Accounts and categories come with the
-- finance screens; their columns are here already so that rows booked now keep their place.
CREATE TABLE money_journal (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    order_id {{BIGINT}} REFERENCES orders(id) ON DELETE SET NULL,
    deposit_id {{BIGINT}},
    penalty_id {{BIGINT}},
    -- payment, refund, deposit_in, deposit_out, deposit_charge
    kind TEXT NOT NULL,
    -- Signed: money in is positive, money out negative; a charge moves held money to the order.
    amount {{DECIMAL}} NOT NULL,
    payment_type_id {{BIGINT}},
    account_id {{BIGINT}},
    category_id {{BIGINT}},
    comment TEXT NOT NULL DEFAULT '',
    created_by {{BIGINT}} REFERENCES users(id) ON DELETE SET NULL,
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
CREATE INDEX money_journal_tenant ON money_journal (tenant_id, created_at);
CREATE INDEX money_journal_order ON money_journal (order_id);
CREATE INDEX money_journal_deposit ON money_journal (deposit_id);
CREATE INDEX money_journal_penalty ON money_journal (penalty_id);
CREATE INDEX money_journal_payment_type ON money_journal (payment_type_id);
CREATE INDEX money_journal_created_by ON money_journal (created_by);

-- What orders were paid before the journal existed becomes its first row.
INSERT INTO money_journal (tenant_id, order_id, kind, amount, created_at)
SELECT tenant_id, id, 'payment', paid_amount, created_at FROM orders WHERE CAST(paid_amount AS REAL) <> 0;

CREATE TABLE order_deposits (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    order_id {{BIGINT}} NOT NULL REFERENCES orders(id) ON DELETE CASCADE,
    -- 0 STRING (a thing or document left as security), 1 AMOUNT (money)
    type INTEGER NOT NULL DEFAULT 1,
    deposit TEXT NOT NULL DEFAULT '',
    amount {{DECIMAL}} NOT NULL DEFAULT 0,
    -- 0 PENDING, 1 RECEIVED, 2 RETURNED
    status INTEGER NOT NULL DEFAULT 0,
    payment_type_id {{BIGINT}},
    -- Held apart from the rent payments (otherwise the money pays the order).
    deposit_finance {{BOOL}} NOT NULL DEFAULT {{TRUE}},
    created_by {{BIGINT}} REFERENCES users(id) ON DELETE SET NULL,
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
CREATE INDEX order_deposits_order ON order_deposits (tenant_id, order_id, id);
CREATE INDEX order_deposits_order_fk ON order_deposits (order_id);
CREATE INDEX order_deposits_status ON order_deposits (tenant_id, status);

CREATE TABLE order_penalties (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    order_id {{BIGINT}} NOT NULL REFERENCES orders(id) ON DELETE CASCADE,
    order_item_id {{BIGINT}} REFERENCES order_items(id) ON DELETE CASCADE,
    amount {{DECIMAL}} NOT NULL DEFAULT 0,
    reason TEXT NOT NULL DEFAULT '',
    -- The late-return penalty the service accrues by itself (one per order).
    automatic {{BOOL}} NOT NULL DEFAULT {{FALSE}},
    created_by {{BIGINT}} REFERENCES users(id) ON DELETE SET NULL,
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
CREATE INDEX order_penalties_order ON order_penalties (tenant_id, order_id, id);
CREATE INDEX order_penalties_order_fk ON order_penalties (order_id);
CREATE INDEX order_penalties_item ON order_penalties (order_item_id);
CREATE UNIQUE INDEX order_penalties_automatic ON order_penalties (order_id) WHERE automatic = {{TRUE}};
CREATE INDEX payment_schedule_days_penalty ON payment_schedule_days (request_penalty_id);

-- Whole steps of the late-return penalty accrued so far: a repeated pass adds only new steps.
ALTER TABLE orders ADD COLUMN penalty_steps INTEGER NOT NULL DEFAULT 0;
