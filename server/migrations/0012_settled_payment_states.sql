-- Stored payment states follow the rule the totals now use: a cancelled order owes nothing,
-- and an order with nothing due and nothing paid awaits payment rather than counting as paid.
UPDATE orders SET debt = 0, payment_status = 1 WHERE status = 3;
UPDATE orders SET payment_status = 0 WHERE status <> 3 AND payment_status = 1 AND paid_amount = 0 AND price_discount = 0;
