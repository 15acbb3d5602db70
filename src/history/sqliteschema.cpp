#include "history/sqliteschema.h"

#include "history/historystore.h"
#include "history/sqlitesql.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <iterator>
#include <map>
#include <mutex>
#include <optional>

namespace zam::history::sqlite {

namespace {

// Each version's steps, applied in order inside one transaction: a new file runs them all, so
// every file, old or new, reaches the current layout by the same path. Entries are never changed
// or deleted; the triggers make the database itself refuse it.
const char *const kVersion1[] = {
    "CREATE TABLE entry ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " uuid TEXT NOT NULL UNIQUE,"
    " time TEXT NOT NULL," // UTC, ISO 8601 with milliseconds
    " program TEXT NOT NULL,"
    " user TEXT NOT NULL,"
    " host TEXT NOT NULL,"
    " port TEXT NOT NULL,"
    " series TEXT NOT NULL," // one character, empty when never identified
    " revision TEXT NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('Get', 'Send', 'Backup', 'Verify', 'Restore')),"
    " status INTEGER NOT NULL CHECK (status IN (0, 1, 2, 7)),"
    " failed_address INTEGER CHECK (failed_address BETWEEN 0 AND 99),"
    " received BLOB CHECK (received IS NULL OR length(received) = 100),"
    " image BLOB CHECK (image IS NULL OR length(image) = 100),"
    " mismatches TEXT NOT NULL DEFAULT ''," // addresses, comma-separated
    " restored_from INTEGER)",
    "CREATE INDEX entry_port ON entry (port, id)",
    "CREATE INDEX entry_kind ON entry (kind, id)",
    "CREATE TRIGGER entry_kept BEFORE DELETE ON entry"
    " BEGIN SELECT RAISE(ABORT, 'history entries are never deleted'); END",
    "CREATE TRIGGER entry_unchanged BEFORE UPDATE OF id, uuid, time, program, user, host, port,"
    " series, revision, kind, status, failed_address, received, image, mismatches,"
    " restored_from ON entry"
    " BEGIN SELECT RAISE(ABORT, 'history entries are never changed'); END",
};

// The site where the work was done, and whether the team's server has the entry.
const char *const kVersion2[] = {
    "ALTER TABLE entry ADD COLUMN site TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE entry ADD COLUMN uploaded INTEGER NOT NULL DEFAULT 0",
    "CREATE INDEX entry_pending ON entry (id) WHERE uploaded = 0",
    "DROP TRIGGER entry_unchanged",
    "CREATE TRIGGER entry_unchanged BEFORE UPDATE OF id, uuid, time, program, user, host, port,"
    " site, series, revision, kind, status, failed_address, received, image, mismatches,"
    " restored_from ON entry"
    " BEGIN SELECT RAISE(ABORT, 'history entries are never changed'); END",
};

// Uploads are kept per server, by the server's identity: a server named later still gets every
// entry it lacks. Entries go up oldest first and each batch is marked once the server committed
// it, so one number per server says it all: every entry up to it is there. What version 2 marked
// uploaded went to the server named then, whose identity it never learnt: its mark is kept under
// the empty name until a server shows it holds those entries (the uploader asks).
const char *const kVersion3[] = {
    "CREATE TABLE upload_mark (server TEXT PRIMARY KEY, through INTEGER NOT NULL)",
    "INSERT INTO upload_mark (server, through) SELECT '', coalesce("
    " (SELECT min(id) FROM entry WHERE uploaded = 0) - 1, (SELECT max(id) FROM entry))"
    " WHERE EXISTS (SELECT 1 FROM entry WHERE uploaded = 1)",
    "DROP INDEX entry_pending",
    "ALTER TABLE entry DROP COLUMN uploaded",
};

// A Send recorded as begun before its first write and ended once its transfer ends, so that a
// program killed in between leaves a visible sign; a step that a stop cut short; the backup a
// Send followed. A begun entry may be ended once; every other entry stays as recorded.
const char *const kVersion4[] = {
    "ALTER TABLE entry ADD COLUMN state TEXT NOT NULL DEFAULT ''"
    " CHECK (state IN ('', 'begun', 'stopped'))",
    "ALTER TABLE entry ADD COLUMN writer INTEGER", // the process writing a begun Send
    "ALTER TABLE entry ADD COLUMN backup INTEGER", // Send, Restore: the backup before it
    "DROP TRIGGER entry_unchanged",
    "CREATE TRIGGER entry_unchanged BEFORE UPDATE OF id, uuid, time, program, user, host, port,"
    " site, series, revision, kind, status, failed_address, received, image, mismatches,"
    " restored_from, state, writer, backup ON entry WHEN OLD.state <> 'begun'"
    " BEGIN SELECT RAISE(ABORT, 'history entries are never changed'); END",
    "CREATE TRIGGER entry_ended BEFORE UPDATE OF id, uuid, time, program, user, host, port, site,"
    " series, revision, kind, received, image, mismatches, restored_from, backup ON entry"
    " WHEN OLD.state = 'begun'"
    " BEGIN SELECT RAISE(ABORT, 'history entries are never changed'); END",
};

// The module's label, as given, and the key labels are compared by (modulelabel.h), which
// the program computes so that the file compares exactly as the program does; one module's
// entries and the latest of each module are found by the key.
const char *const kVersion5[] = {
    "ALTER TABLE entry ADD COLUMN label TEXT NOT NULL DEFAULT ''",
    "ALTER TABLE entry ADD COLUMN label_key TEXT NOT NULL DEFAULT ''",
    "CREATE INDEX entry_label ON entry (label_key, id) WHERE label_key <> ''",
    "DROP TRIGGER entry_unchanged",
    "CREATE TRIGGER entry_unchanged BEFORE UPDATE OF id, uuid, time, program, user, host, port,"
    " site, series, revision, kind, status, failed_address, received, image, mismatches,"
    " restored_from, state, writer, backup, label, label_key ON entry WHEN OLD.state <> 'begun'"
    " BEGIN SELECT RAISE(ABORT, 'history entries are never changed'); END",
    "DROP TRIGGER entry_ended",
    "CREATE TRIGGER entry_ended BEFORE UPDATE OF id, uuid, time, program, user, host, port, site,"
    " series, revision, kind, received, image, mismatches, restored_from, backup, label,"
    " label_key ON entry WHEN OLD.state = 'begun'"
    " BEGIN SELECT RAISE(ABORT, 'history entries are never changed'); END",
};

// A module relabelled or retired is an entry of its own; a relabelled one names its other label.
// SQLite cannot widen a CHECK in place: the table is made again, every entry as it was, by the
// steps SQLite gives for changing a table, and its indexes and triggers with it (dropping the old
// table fires no trigger).
const char *const kVersion6[] = {
    "CREATE TABLE entry_v6 ("
    " id INTEGER PRIMARY KEY AUTOINCREMENT,"
    " uuid TEXT NOT NULL UNIQUE,"
    " time TEXT NOT NULL,"
    " program TEXT NOT NULL,"
    " user TEXT NOT NULL,"
    " host TEXT NOT NULL,"
    " port TEXT NOT NULL,"
    " series TEXT NOT NULL,"
    " revision TEXT NOT NULL,"
    " kind TEXT NOT NULL"
    "  CHECK (kind IN ('Get', 'Send', 'Backup', 'Verify', 'Restore', 'Relabel', 'Retire')),"
    " status INTEGER NOT NULL CHECK (status IN (0, 1, 2, 7)),"
    " failed_address INTEGER CHECK (failed_address BETWEEN 0 AND 99),"
    " received BLOB CHECK (received IS NULL OR length(received) = 100),"
    " image BLOB CHECK (image IS NULL OR length(image) = 100),"
    " mismatches TEXT NOT NULL DEFAULT '',"
    " restored_from INTEGER,"
    " site TEXT NOT NULL DEFAULT '',"
    " state TEXT NOT NULL DEFAULT '' CHECK (state IN ('', 'begun', 'stopped')),"
    " writer INTEGER,"
    " backup INTEGER,"
    " label TEXT NOT NULL DEFAULT '',"
    " label_key TEXT NOT NULL DEFAULT '',"
    " other_label TEXT NOT NULL DEFAULT '')",
    "INSERT INTO entry_v6 (id, uuid, time, program, user, host, port, series, revision, kind,"
    " status, failed_address, received, image, mismatches, restored_from, site, state, writer,"
    " backup, label, label_key) SELECT id, uuid, time, program, user, host, port, series,"
    " revision, kind, status, failed_address, received, image, mismatches, restored_from, site,"
    " state, writer, backup, label, label_key FROM entry",
    "DROP TABLE entry",
    "ALTER TABLE entry_v6 RENAME TO entry",
    "CREATE INDEX entry_port ON entry (port, id)",
    "CREATE INDEX entry_kind ON entry (kind, id)",
    "CREATE INDEX entry_label ON entry (label_key, id) WHERE label_key <> ''",
    "CREATE TRIGGER entry_kept BEFORE DELETE ON entry"
    " BEGIN SELECT RAISE(ABORT, 'history entries are never deleted'); END",
    "CREATE TRIGGER entry_unchanged BEFORE UPDATE OF id, uuid, time, program, user, host, port,"
    " site, series, revision, kind, status, failed_address, received, image, mismatches,"
    " restored_from, state, writer, backup, label, label_key, other_label ON entry"
    " WHEN OLD.state <> 'begun'"
    " BEGIN SELECT RAISE(ABORT, 'history entries are never changed'); END",
    "CREATE TRIGGER entry_ended BEFORE UPDATE OF id, uuid, time, program, user, host, port, site,"
    " series, revision, kind, received, image, mismatches, restored_from, backup, label,"
    " label_key, other_label ON entry WHEN OLD.state = 'begun'"
    " BEGIN SELECT RAISE(ABORT, 'history entries are never changed'); END",
};

// A Send that wrote only the addresses whose byte its backup found otherwise names them; NULL for
// one that wrote every address the module has.
const char *const kVersion7[] = {
    "ALTER TABLE entry ADD COLUMN written TEXT", // addresses, comma-separated
    "DROP TRIGGER entry_unchanged",
    "CREATE TRIGGER entry_unchanged BEFORE UPDATE OF id, uuid, time, program, user, host, port,"
    " site, series, revision, kind, status, failed_address, received, image, mismatches,"
    " restored_from, state, writer, backup, label, label_key, other_label, written ON entry"
    " WHEN OLD.state <> 'begun'"
    " BEGIN SELECT RAISE(ABORT, 'history entries are never changed'); END",
    "DROP TRIGGER entry_ended",
    "CREATE TRIGGER entry_ended BEFORE UPDATE OF id, uuid, time, program, user, host, port, site,"
    " series, revision, kind, received, image, mismatches, restored_from, backup, label,"
    " label_key, other_label, written ON entry WHEN OLD.state = 'begun'"
    " BEGIN SELECT RAISE(ABORT, 'history entries are never changed'); END",
};

struct Migration
{
    const char *const *begin;
    const char *const *end;
};

const Migration kMigrations[] = {
    { std::begin(kVersion1), std::end(kVersion1) },
    { std::begin(kVersion2), std::end(kVersion2) },
    { std::begin(kVersion3), std::end(kVersion3) },
    { std::begin(kVersion4), std::end(kVersion4) },
    { std::begin(kVersion5), std::end(kVersion5) },
    { std::begin(kVersion6), std::end(kVersion6) },
    { std::begin(kVersion7), std::end(kVersion7) },
};
static_assert(std::size(kMigrations) == kSchemaVersion);

// The statement as SQLite keeps it, without the blanks in which versions of the program worded
// their steps differently.
QString withoutLayout(const QString &sql)
{
    static const QRegularExpression blanksAround(QStringLiteral("\\s*([(),;=])\\s*"));
    return sql.simplified().replace(blanksAround, QStringLiteral("\\1"));
}

// Every object of the schema as "type name on table: sql", in a fixed order.
QStringList schemaObjects(const QString &connection, const QString &path)
{
    Statement select(connection, path,
        QStringLiteral("SELECT type, name, tbl_name, coalesce(sql, '') FROM sqlite_schema "
                       "ORDER BY type, name"));
    select.query().setForwardOnly(true);
    select.exec();
    QStringList objects;
    while (select.query().next()) {
        const QSqlQuery &q = select.query();
        objects << QStringLiteral("%1 %2 on %3: %4")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                           withoutLayout(q.value(3).toString()));
    }
    select.checkRows();
    return objects;
}

// The schema the steps up to the version make, made once per process in a database in memory by
// this very SQLite, which words the changes of ALTER TABLE in the file the same way.
QStringList expectedSchema(int version)
{
    static std::mutex mutex;
    static std::map<int, QStringList> made;
    const std::lock_guard lock(mutex);
    if (const auto found = made.find(version); found != made.end())
        return found->second;
    const QString name = QStringLiteral("zam-history-schema-%1").arg(version);
    const QString where = QStringLiteral(":memory:");
    QStringList objects;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(where);
        if (!db.open())
            throw HistoryError(
                QStringLiteral("The history's layout could not be made in memory: %1")
                    .arg(errorText(db.lastError()))
                    .toStdString());
        try {
            for (int v = 0; v < version; ++v) {
                for (auto step = kMigrations[v].begin; step != kMigrations[v].end; ++step)
                    Statement(name, where, QString::fromLatin1(*step)).exec();
            }
            objects = schemaObjects(name, where);
        } catch (...) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            throw;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    made[version] = objects;
    return objects;
}

// "trigger sneaky" from "trigger sneaky on entry: CREATE ...".
QString objectName(const QString &object)
{
    return object.section(QLatin1Char(' '), 0, 1);
}

} // namespace

void checkSchema(const QString &connection, const QString &path, int version)
{
    const QStringList found = schemaObjects(connection, path);
    const QStringList expected = expectedSchema(version);
    if (found == expected)
        return;
    QStringList foundNames;
    for (const QString &object : found)
        foundNames << objectName(object);
    QStringList expectedNames;
    for (const QString &object : expected)
        expectedNames << objectName(object);
    QStringList foreign, changed, missing;
    for (const QString &object : found) {
        if (expected.contains(object))
            continue;
        (expectedNames.contains(objectName(object)) ? changed : foreign) << objectName(object);
    }
    for (const QString &name : expectedNames) {
        if (!foundNames.contains(name))
            missing << name;
    }
    QStringList why;
    if (!foreign.isEmpty())
        why << QStringLiteral("it holds %1 that this program does not make")
                   .arg(foreign.join(QStringLiteral(", ")));
    if (!changed.isEmpty())
        why << QStringLiteral("its %1 differs from this program's")
                   .arg(changed.join(QStringLiteral(", ")));
    if (!missing.isEmpty())
        why << QStringLiteral("it lacks %1").arg(missing.join(QStringLiteral(", ")));
    throw HistoryError(
        QStringLiteral("The history %1 was changed by another program: %2. It is not "
                       "used and is left as it is.")
            .arg(path, why.join(QStringLiteral("; ")))
            .toStdString());
}

void migrate(const QString &connection, const QString &path)
{
    auto number = [&](const char *sql) {
        Statement pragma(connection, path, QString::fromLatin1(sql));
        pragma.exec();
        return pragma.query().next() ? pragma.query().value(0).toInt() : 0;
    };
    // Another program may be bringing the same file up to date: look again under the lock.
    WriteTransaction transaction(connection, path);
    const int version = number("PRAGMA user_version");
    if (version > kSchemaVersion)
        throw HistoryError(QStringLiteral("The history %1 was made by a newer version of the "
                                          "program (schema %2); it is left as it is.")
                               .arg(path)
                               .arg(version)
                               .toStdString());
    if (version == kSchemaVersion && number("PRAGMA application_id") == kApplicationId)
        return;
    for (int v = version; v < kSchemaVersion; ++v) {
        for (auto step = kMigrations[v].begin; step != kMigrations[v].end; ++step)
            Statement(connection, path, QString::fromLatin1(*step)).exec();
    }
    // PRAGMA takes no bound values; the numbers are the program's own constants.
    Statement(connection, path, QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion))
        .exec();
    Statement(connection, path, QStringLiteral("PRAGMA application_id = %1").arg(kApplicationId))
        .exec();
    transaction.commit();
}

} // namespace zam::history::sqlite
