-- Lists at scale: indexes for the references lists filter by, a page's rows
-- chosen from an index, and substring search served by an index.

CREATE INDEX inventories_state ON inventories (state_id);
CREATE INDEX inventories_category ON inventories (category_id);
CREATE INDEX inventories_rental_point ON inventories (rental_point_id);
CREATE INDEX inventory_groups_category ON inventory_groups (category_id);
CREATE INDEX order_items_set ON order_items (set_id);
CREATE INDEX order_services_service ON order_services (service_id);
-- Live records, newest first: the default page and its count read only the index.
CREATE INDEX clients_tenant_live ON clients (tenant_id, deleted, id);
CREATE INDEX orders_tenant_live ON orders (tenant_id, deleted, id);

-- Live records per tenant and list, kept by triggers: the count that an
-- unfiltered list shows on every page without counting its rows.
CREATE TABLE list_counts (
    tenant_id {{BIGINT}} NOT NULL REFERENCES tenants(id) ON DELETE CASCADE,
    list TEXT NOT NULL,
    count {{BIGINT}} NOT NULL DEFAULT 0,
    PRIMARY KEY (tenant_id, list)
);
INSERT INTO list_counts (tenant_id, list, count)
SELECT tenant_id, 'clients', COUNT(*) FROM clients WHERE deleted = {{FALSE}} GROUP BY tenant_id;

{{SQLITE}}
CREATE TRIGGER clients_count_insert AFTER INSERT ON clients WHEN NOT new.deleted BEGIN
    INSERT INTO list_counts (tenant_id, list, count) VALUES (new.tenant_id, 'clients', 1)
    ON CONFLICT (tenant_id, list) DO UPDATE SET count = count + 1;
END;
CREATE TRIGGER clients_count_delete AFTER DELETE ON clients WHEN NOT old.deleted BEGIN
    UPDATE list_counts SET count = count - 1 WHERE tenant_id = old.tenant_id AND list = 'clients';
END;
CREATE TRIGGER clients_count_update AFTER UPDATE OF deleted, tenant_id ON clients BEGIN
    UPDATE list_counts SET count = count - 1 WHERE NOT old.deleted AND tenant_id = old.tenant_id AND list = 'clients';
    INSERT INTO list_counts (tenant_id, list, count) SELECT new.tenant_id, 'clients', 1 WHERE NOT new.deleted
    ON CONFLICT (tenant_id, list) DO UPDATE SET count = count + 1;
END;

-- Client search: the searched values under the client's id; trigrams find
-- any fragment of three or more characters whatever its case. Kept by the
-- triggers below.
CREATE VIRTUAL TABLE clients_search USING fts5(
    name, email, phone, document_number, iin, bin, tokenize = 'trigram case_sensitive 0');

INSERT INTO clients_search (rowid, name, email, phone, document_number, iin, bin)
SELECT c.id, c.name, c.email, c.phone, ip.document_number, ip.iin,
       lp.bin
FROM clients c LEFT JOIN client_individual_passports ip ON ip.client_id = c.id
LEFT JOIN client_legal_details lp ON lp.client_id = c.id;

CREATE TRIGGER clients_search_insert AFTER INSERT ON clients BEGIN
    INSERT INTO clients_search (rowid, name, email, phone) VALUES (new.id, new.name, new.email,
                                                                   new.phone);
END;
CREATE TRIGGER clients_search_update AFTER UPDATE OF name, email, phone ON clients BEGIN
    UPDATE clients_search SET name = new.name, email = new.email, phone = new.phone
    WHERE rowid = new.id;
END;
CREATE TRIGGER clients_search_delete AFTER DELETE ON clients BEGIN
    DELETE FROM clients_search WHERE rowid = old.id;
END;
CREATE TRIGGER clients_search_passport_insert AFTER INSERT ON client_individual_passports BEGIN
    UPDATE clients_search SET document_number = new.document_number, iin = new.iin
    WHERE rowid = new.client_id;
END;
CREATE TRIGGER clients_search_passport_update AFTER UPDATE ON client_individual_passports BEGIN
    UPDATE clients_search SET document_number = NULL, iin = NULL WHERE rowid = old.client_id;
    UPDATE clients_search SET document_number = new.document_number, iin = new.iin
    WHERE rowid = new.client_id;
END;
CREATE TRIGGER clients_search_passport_delete AFTER DELETE ON client_individual_passports BEGIN
    UPDATE clients_search SET document_number = NULL, iin = NULL WHERE rowid = old.client_id;
END;
CREATE TRIGGER clients_search_legal_insert AFTER INSERT ON client_legal_details BEGIN
    UPDATE clients_search SET bin = new.bin WHERE rowid = new.client_id;
END;
CREATE TRIGGER clients_search_legal_update AFTER UPDATE ON client_legal_details BEGIN
    UPDATE clients_search SET bin = NULL WHERE rowid = old.client_id;
    UPDATE clients_search SET bin = new.bin WHERE rowid = new.client_id;
END;
CREATE TRIGGER clients_search_legal_delete AFTER DELETE ON client_legal_details BEGIN
    UPDATE clients_search SET bin = NULL WHERE rowid = old.client_id;
END;

-- Order search by rental number, the same way.
CREATE VIRTUAL TABLE orders_search USING fts5(unique_id, tokenize = 'trigram case_sensitive 0');
INSERT INTO orders_search (rowid, unique_id) SELECT id, COALESCE(unique_id, '') FROM orders;
CREATE TRIGGER orders_search_insert AFTER INSERT ON orders BEGIN
    INSERT INTO orders_search (rowid, unique_id) VALUES (new.id, COALESCE(new.unique_id, ''));
END;
CREATE TRIGGER orders_search_update AFTER UPDATE OF unique_id ON orders BEGIN
    UPDATE orders_search SET unique_id = COALESCE(new.unique_id, '') WHERE rowid = new.id;
END;
CREATE TRIGGER orders_search_delete AFTER DELETE ON orders BEGIN
    DELETE FROM orders_search WHERE rowid = old.id;
END;
{{END}}

{{POSTGRES}}
CREATE FUNCTION clients_count_change() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF TG_OP IN ('UPDATE', 'DELETE') AND NOT OLD.deleted THEN
        UPDATE list_counts SET count = count - 1 WHERE tenant_id = OLD.tenant_id AND list = 'clients';
    END IF;
    IF TG_OP IN ('UPDATE', 'INSERT') AND NOT NEW.deleted THEN
        INSERT INTO list_counts (tenant_id, list, count) VALUES (NEW.tenant_id, 'clients', 1)
        ON CONFLICT (tenant_id, list) DO UPDATE SET count = list_counts.count + 1;
    END IF;
    RETURN NULL;
END $$;
CREATE TRIGGER clients_count AFTER INSERT OR DELETE OR UPDATE OF deleted, tenant_id ON clients
    FOR EACH ROW EXECUTE FUNCTION clients_count_change();

-- Substring search (LIKE '%…%' on the lower-cased value) served by trigram indexes.
CREATE EXTENSION IF NOT EXISTS pg_trgm;
CREATE INDEX clients_name_trgm ON clients USING gin (lower(name) gin_trgm_ops);
CREATE INDEX clients_email_trgm ON clients USING gin (lower(email) gin_trgm_ops);
CREATE INDEX clients_phone_trgm ON clients USING gin (lower(phone) gin_trgm_ops);
CREATE INDEX client_passports_number_trgm ON client_individual_passports USING gin (lower(document_number) gin_trgm_ops);
CREATE INDEX client_passports_iin_trgm ON client_individual_passports USING gin (lower(iin) gin_trgm_ops);
CREATE INDEX client_legal_bin_trgm ON client_legal_details USING gin (lower(bin) gin_trgm_ops);
CREATE INDEX orders_unique_id_trgm ON orders USING gin (lower(COALESCE(unique_id, '')) gin_trgm_ops);
{{END}}
