-- Product and unit lists page newest first among a tenant's rows: walked in id order through
-- these instead of sorting every row of the tenant (and computing its unit counts) per page.
CREATE INDEX inventory_groups_tenant_order ON inventory_groups (tenant_id, id);
CREATE INDEX inventories_tenant_order ON inventories (tenant_id, id);
