-- An invitation that brings an existing account into a company carries the terms it was offered
-- on (staff flag and pay), so that nothing typed by the administrator is lost before it is accepted.
ALTER TABLE invites ADD COLUMN is_staff {{BOOL}};
ALTER TABLE invites ADD COLUMN salary_amount {{DECIMAL}};
