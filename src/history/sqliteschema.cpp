#include "history/sqliteschema.h"

#include "history/historystore.h"
#include "history/sqlitesql.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <iterator>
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

// A Send recorded as begun before its first write and ended once its transfer ends, so that a
// program killed in between leaves a visible sign; a step that a stop cut short; the backup a
// Send followed. A begun entry may be ended once; every other entry stays as recorded.
const char *const kVersion3[] = {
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

struct Migration
{
    const char *const *begin;
    const char *const *end;
};

const Migration kMigrations[] = {
    { std::begin(kVersion1), std::end(kVersion1) },
    { std::begin(kVersion2), std::end(kVersion2) },
    { std::begin(kVersion3), std::end(kVersion3) },
};
static_assert(std::size(kMigrations) == kSchemaVersion);

} // namespace

bool checkAndMigrate(const QString &connection, const QString &path, QString &damage)
{
    QSqlQuery q(QSqlDatabase::database(connection, false));
    auto run = [&](const QString &sql) {
        if (q.exec(sql))
            return true;
        if (isDamage(q.lastError())) {
            damage = errorText(q.lastError());
            return false;
        }
        throw HistoryError(QStringLiteral("The history %1 could not be used: %2")
                               .arg(path, errorText(q.lastError()))
                               .toStdString());
    };

    // The quick form of the integrity check: every page and record, without comparing each index
    // with its table, which would cost a second or more on a history of years at every start.
    if (!run(QStringLiteral("PRAGMA quick_check")))
        return false;
    if (q.next() && q.value(0).toString() != QLatin1String("ok")) {
        damage = q.value(0).toString();
        return false;
    }
    q.finish();

    auto readVersion = [&]() -> std::optional<int> {
        if (!run(QStringLiteral("PRAGMA user_version")))
            return std::nullopt;
        const int v = q.next() ? q.value(0).toInt() : 0;
        q.finish();
        return v;
    };
    auto current = readVersion();
    if (!current)
        return false;
    // A newer program's history or another program's database is not ours to change: look
    // before anything is written, the journal mode included.
    if (*current > kSchemaVersion)
        throw HistoryError(QStringLiteral("The history %1 was made by a newer version of the "
                                          "program (schema %2); it is left as it is.")
                               .arg(path)
                               .arg(*current)
                               .toStdString());
    if (*current == 0) {
        if (!run(QStringLiteral("SELECT count(*) FROM sqlite_schema")))
            return false;
        const int objects = q.next() ? q.value(0).toInt() : 0;
        q.finish();
        if (objects != 0)
            throw HistoryError(
                QStringLiteral("%1 is a database but no history of this program; it is left as "
                               "it is.")
                    .arg(path)
                    .toStdString());
    }
    if (!run(QStringLiteral("PRAGMA journal_mode = WAL")))
        return false;
    q.finish();
    if (*current == kSchemaVersion)
        return true;

    // Another program may be bringing the same file up to date: look again under the lock.
    WriteTransaction transaction(connection, path);
    current = readVersion();
    if (!current)
        return false;
    const int version = *current;
    if (version == kSchemaVersion)
        return true;
    for (int v = version; v < kSchemaVersion; ++v) {
        for (auto step = kMigrations[v].begin; step != kMigrations[v].end; ++step) {
            if (!run(QString::fromLatin1(*step)))
                return false;
        }
    }
    // PRAGMA takes no bound values; the number is the program's own constant.
    if (!run(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion)))
        return false;
    transaction.commit();
    return true;
}

} // namespace zam::history::sqlite
