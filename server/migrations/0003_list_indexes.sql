-- Default list order (newest id first) of the larger tenant lists without a sort.
CREATE INDEX rental_points_tenant_id ON rental_points (tenant_id, id);
CREATE INDEX memberships_tenant_user ON memberships (tenant_id, user_id, is_active);
