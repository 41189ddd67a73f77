-- Daily orders: the work pattern of an order and its payment schedule, one rent row per
-- calendar day of the order (penalty shares get rows of their own later).
CREATE TABLE order_weekdays (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    order_id {{BIGINT}} NOT NULL UNIQUE REFERENCES orders(id) ON DELETE CASCADE,
    work_days INTEGER NOT NULL DEFAULT 7,
    rest_days INTEGER NOT NULL DEFAULT 0,
    -- A JSON list of weekday numbers, Monday = 0 … Sunday = 6.
    rest_weekdays {{JSON}} NOT NULL DEFAULT '[]',
    custom {{BOOL}} NOT NULL DEFAULT {{TRUE}},
    exclude_rest {{BOOL}} NOT NULL DEFAULT {{TRUE}},
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
CREATE INDEX order_weekdays_tenant ON order_weekdays (tenant_id, order_id);

CREATE TABLE payment_schedule_days (
    id {{PK}},
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    order_id {{BIGINT}} NOT NULL REFERENCES orders(id) ON DELETE CASCADE,
    -- "YYYY-MM-DD" in the tenant's zone.
    date TEXT NOT NULL,
    amount {{DECIMAL}} NOT NULL DEFAULT 0,
    amount_transaction {{DECIMAL}} NOT NULL DEFAULT 0,
    weekend {{BOOL}} NOT NULL DEFAULT {{FALSE}},
    -- Set by the user on this row: kept over the pattern while the date stays in the order.
    explicit {{BOOL}} NOT NULL DEFAULT {{FALSE}},
    request_penalty_id {{BIGINT}},
    created_at {{TIMESTAMP}} NOT NULL DEFAULT {{NOW}}
);
CREATE INDEX payment_schedule_days_order ON payment_schedule_days (tenant_id, order_id, date);
CREATE UNIQUE INDEX payment_schedule_days_rent_date ON payment_schedule_days (order_id, date)
    WHERE request_penalty_id IS NULL;
