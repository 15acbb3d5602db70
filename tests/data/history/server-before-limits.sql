-- packaging/server/history.sql as an earlier version installed it: pg_trgm in public, no limits
-- on the texts, a label key taken as the client gave it.
-- The team's module history on a PostgreSQL server (15 or later).
--
-- Run once as a superuser in the database the laptops will name, for example:
--     sudo -u postgres createdb zamcfg
--     sudo -u postgres psql -d zamcfg -f history.sql
-- Running it again changes nothing that is there.
--
-- Two roles, neither of which can log in; give them to people's own login roles:
--     zam_technician  reads the trail and adds to it; cannot change or delete a line of it
--     zam_admin       owns the trail (keeping, archiving, correcting it is an administrator's act)

\set ON_ERROR_STOP on

BEGIN;

DO $$
BEGIN
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'zam_admin') THEN
        CREATE ROLE zam_admin NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'zam_technician') THEN
        CREATE ROLE zam_technician NOLOGIN;
    END IF;
END
$$;

-- Trigram indexes make the History window's free-text filter an index search, not a scan of
-- years of entries.
CREATE EXTENSION IF NOT EXISTS pg_trgm;

CREATE SCHEMA IF NOT EXISTS zam_history AUTHORIZATION zam_admin;

CREATE TABLE IF NOT EXISTS zam_history.entries (
    -- Made by the laptop when it recorded the entry; a repeated upload meets its own key.
    uuid            uuid PRIMARY KEY,
    -- The team's number for the entry, in the order the server received them.
    seq             bigint GENERATED ALWAYS AS IDENTITY UNIQUE,
    recorded_at     timestamptz NOT NULL,
    program         text NOT NULL,
    user_name       text NOT NULL,
    host            text NOT NULL,
    port            text NOT NULL,
    site            text NOT NULL DEFAULT '',
    series          text NOT NULL DEFAULT '' CHECK (length(series) <= 1),
    revision        text NOT NULL DEFAULT '' CHECK (length(revision) <= 1),
    kind            text NOT NULL CHECK (kind IN ('Get', 'Send', 'Backup', 'Verify', 'Restore')),
    status          smallint NOT NULL,
    failed_address  smallint,
    received        bytea CHECK (octet_length(received) = 100),
    image           bytea CHECK (octet_length(image) = 100),
    mismatches      smallint[] NOT NULL DEFAULT '{}',
    restored_from   uuid,
    -- The server's own account of who sent the line and when, which a laptop cannot set.
    uploaded_by     name NOT NULL DEFAULT session_user,
    uploaded_at     timestamptz NOT NULL DEFAULT now()
);
ALTER TABLE zam_history.entries OWNER TO zam_admin;

-- The module's label as the technician gave it, and the key labels are compared by (without
-- regard to case or surrounding blanks), computed by the program. Added to a trail made by an
-- earlier version; its entries keep an empty label.
ALTER TABLE zam_history.entries ADD COLUMN IF NOT EXISTS label text NOT NULL DEFAULT '';
ALTER TABLE zam_history.entries ADD COLUMN IF NOT EXISTS label_key text NOT NULL DEFAULT '';

-- The History window asks for the newest entries, optionally of one port, kind or module label,
-- optionally matching a text in port, user, host, site, label or program.
CREATE INDEX IF NOT EXISTS entries_newest ON zam_history.entries (recorded_at DESC, seq DESC);
CREATE INDEX IF NOT EXISTS entries_port ON zam_history.entries (port, recorded_at DESC);
CREATE INDEX IF NOT EXISTS entries_kind ON zam_history.entries (kind, recorded_at DESC);
-- The team's order is the server's order of receipt.
CREATE INDEX IF NOT EXISTS entries_port_received ON zam_history.entries (port, seq DESC);
CREATE INDEX IF NOT EXISTS entries_kind_received ON zam_history.entries (kind, seq DESC);
-- One module's entries, and the latest of every module (a walk over the labels, then the
-- newest entry of each).
CREATE INDEX IF NOT EXISTS entries_label ON zam_history.entries (label_key, seq DESC)
    WHERE label_key <> '';
-- The text as the program searches it; the earlier index without the label is no longer used.
DROP INDEX IF EXISTS zam_history.entries_text;
CREATE INDEX IF NOT EXISTS entries_search ON zam_history.entries USING gin (
    (port || ' ' || user_name || ' ' || host || ' ' || site || ' ' || label || ' ' || program)
    gin_trgm_ops);

REVOKE ALL ON SCHEMA zam_history FROM PUBLIC;
GRANT USAGE ON SCHEMA zam_history TO zam_technician;
REVOKE ALL ON zam_history.entries FROM PUBLIC;
GRANT SELECT ON zam_history.entries TO zam_technician;
-- Not uploaded_by or uploaded_at: those are the server's.
GRANT INSERT (uuid, recorded_at, program, user_name, host, port, site, series, revision, kind,
              status, failed_address, received, image, mismatches, restored_from, label,
              label_key)
    ON zam_history.entries TO zam_technician;

COMMIT;
