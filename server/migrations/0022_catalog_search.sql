-- Catalogue search served by an index: units, products and tariffs, the same
-- way as the client search (trigram tables on SQLite, trigram indexes on
-- PostgreSQL).

{{SQLITE}}
CREATE VIRTUAL TABLE inventories_search USING fts5(name, unique_id, car_number, tokenize = 'trigram case_sensitive 0');
INSERT INTO inventories_search (rowid, name, unique_id, car_number)
SELECT id, name, COALESCE(unique_id, ''), COALESCE(car_number, '') FROM inventories;
CREATE TRIGGER inventories_search_insert AFTER INSERT ON inventories BEGIN
    INSERT INTO inventories_search (rowid, name, unique_id, car_number)
    VALUES (new.id, new.name, COALESCE(new.unique_id, ''), COALESCE(new.car_number, ''));
END;
CREATE TRIGGER inventories_search_update AFTER UPDATE OF name, unique_id, car_number ON inventories BEGIN
    UPDATE inventories_search SET name = new.name, unique_id = COALESCE(new.unique_id, ''),
                                  car_number = COALESCE(new.car_number, '')
    WHERE rowid = new.id;
END;
CREATE TRIGGER inventories_search_delete AFTER DELETE ON inventories BEGIN
    DELETE FROM inventories_search WHERE rowid = old.id;
END;

CREATE VIRTUAL TABLE inventory_groups_search USING fts5(name, unique_id, tokenize = 'trigram case_sensitive 0');
INSERT INTO inventory_groups_search (rowid, name, unique_id)
SELECT id, name, COALESCE(unique_id, '') FROM inventory_groups;
CREATE TRIGGER inventory_groups_search_insert AFTER INSERT ON inventory_groups BEGIN
    INSERT INTO inventory_groups_search (rowid, name, unique_id) VALUES (new.id, new.name, COALESCE(new.unique_id, ''));
END;
CREATE TRIGGER inventory_groups_search_update AFTER UPDATE OF name, unique_id ON inventory_groups BEGIN
    UPDATE inventory_groups_search SET name = new.name, unique_id = COALESCE(new.unique_id, '') WHERE rowid = new.id;
END;
CREATE TRIGGER inventory_groups_search_delete AFTER DELETE ON inventory_groups BEGIN
    DELETE FROM inventory_groups_search WHERE rowid = old.id;
END;

CREATE VIRTUAL TABLE tariffs_search USING fts5(name, tokenize = 'trigram case_sensitive 0');
INSERT INTO tariffs_search (rowid, name) SELECT id, name FROM tariffs;
CREATE TRIGGER tariffs_search_insert AFTER INSERT ON tariffs BEGIN
    INSERT INTO tariffs_search (rowid, name) VALUES (new.id, new.name);
END;
CREATE TRIGGER tariffs_search_update AFTER UPDATE OF name ON tariffs BEGIN
    UPDATE tariffs_search SET name = new.name WHERE rowid = new.id;
END;
CREATE TRIGGER tariffs_search_delete AFTER DELETE ON tariffs BEGIN
    DELETE FROM tariffs_search WHERE rowid = old.id;
END;
{{END}}

{{POSTGRES}}
CREATE INDEX inventories_name_trgm ON inventories USING gin (lower(name) gin_trgm_ops);
CREATE INDEX inventories_unique_id_trgm ON inventories USING gin (lower(unique_id) gin_trgm_ops);
CREATE INDEX inventories_car_number_trgm ON inventories USING gin (lower(car_number) gin_trgm_ops);
CREATE INDEX inventory_groups_name_trgm ON inventory_groups USING gin (lower(name) gin_trgm_ops);
CREATE INDEX inventory_groups_unique_id_trgm ON inventory_groups USING gin (lower(unique_id) gin_trgm_ops);
CREATE INDEX tariffs_name_trgm ON tariffs USING gin (lower(name) gin_trgm_ops);
{{END}}

-- Units in order of their ids within the tenant: the default page reads them
-- from the index instead of sorting every unit of the tenant.
CREATE INDEX inventories_tenant_listed ON inventories (tenant_id, removed, id);

-- The unit count of the unfiltered list, kept like the client count.
INSERT INTO list_counts (tenant_id, list, count)
SELECT tenant_id, 'inventories', COUNT(*) FROM inventories WHERE removed = {{FALSE}} GROUP BY tenant_id;

{{SQLITE}}
CREATE TRIGGER inventories_count_insert AFTER INSERT ON inventories WHEN NOT new.removed BEGIN
    INSERT INTO list_counts (tenant_id, list, count) VALUES (new.tenant_id, 'inventories', 1)
    ON CONFLICT (tenant_id, list) DO UPDATE SET count = count + 1;
END;
CREATE TRIGGER inventories_count_delete AFTER DELETE ON inventories WHEN NOT old.removed BEGIN
    UPDATE list_counts SET count = count - 1 WHERE tenant_id = old.tenant_id AND list = 'inventories';
END;
CREATE TRIGGER inventories_count_update AFTER UPDATE OF removed, tenant_id ON inventories BEGIN
    UPDATE list_counts SET count = count - 1 WHERE NOT old.removed AND tenant_id = old.tenant_id AND list = 'inventories';
    INSERT INTO list_counts (tenant_id, list, count) SELECT new.tenant_id, 'inventories', 1 WHERE NOT new.removed
    ON CONFLICT (tenant_id, list) DO UPDATE SET count = count + 1;
END;
{{END}}

{{POSTGRES}}
CREATE FUNCTION inventories_count_change() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP IN ('UPDATE', 'DELETE') AND NOT OLD.removed THEN
        UPDATE list_counts SET count = count - 1 WHERE tenant_id = OLD.tenant_id AND list = 'inventories';
    END IF;
    IF TG_OP IN ('UPDATE', 'INSERT') AND NOT NEW.removed THEN
        INSERT INTO list_counts (tenant_id, list, count) VALUES (NEW.tenant_id, 'inventories', 1)
        ON CONFLICT (tenant_id, list) DO UPDATE SET count = list_counts.count + 1;
    END IF;
    RETURN NULL;
END $$;
CREATE TRIGGER inventories_count AFTER INSERT OR DELETE OR UPDATE OF removed, tenant_id ON inventories
    FOR EACH ROW EXECUTE FUNCTION inventories_count_change();
{{END}}
