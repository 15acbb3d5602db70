#include "history/sqlitefile.h"

#include "history/historystore.h"
#include "history/sqliteschema.h"
#include "history/sqlitesql.h"

#include <QSqlDatabase>
#include <QVariant>

namespace zam::history::sqlite {

namespace {

int number(const QString &connection, const QString &path, const QString &sql)
{
    Statement pragma(connection, path, sql);
    pragma.exec();
    return pragma.query().next() ? pragma.query().value(0).toInt() : 0;
}

[[noreturn]] void notOurs(const QString &path)
{
    throw HistoryError(
        QStringLiteral("%1 is a database but no history of this program; it is left as it is.")
            .arg(path)
            .toStdString());
}

} // namespace

QString quickCheck(const QString &connection, const QString &path)
{
    // The quick form of the integrity check: every page and record, without comparing each index
    // with its table, which would cost seconds on a history of years.
    Statement check(connection, path, QStringLiteral("PRAGMA quick_check"));
    check.exec();
    const QString result = check.query().next() ? check.query().value(0).toString() : QString();
    return result == QLatin1String("ok") ? QString() : result;
}

void prepare(const QString &connection, const QString &path, bool check)
{
    // These two read the file's header alone.
    const int id = number(connection, path, QStringLiteral("PRAGMA application_id"));
    const int version = number(connection, path, QStringLiteral("PRAGMA user_version"));
    if (id != 0 && id != kApplicationId)
        notOurs(path);
    // A newer program's history is not this one's to change, nor to judge by a schema it may not
    // be able to read: look before anything is written, the journal mode included.
    if (version > kSchemaVersion)
        throw HistoryError(QStringLiteral("The history %1 was made by a newer version of the "
                                          "program (schema %2); it is left as it is.")
                               .arg(path)
                               .arg(version)
                               .toStdString());
    if (id == 0 && version == 0) {
        // A new file is empty. Every version of this program made its layout and its version
        // number in one transaction, so a database with no number but with tables, or with
        // tables this SQLite cannot read, was made by another program.
        try {
            if (number(connection, path, QStringLiteral("SELECT count(*) FROM sqlite_schema")) != 0)
                notOurs(path);
        } catch (const DamageError &) {
            notOurs(path);
        }
    }
    if (check) {
        const QString found = quickCheck(connection, path);
        if (!found.isEmpty())
            throw DamageError(path, found);
    }
    Statement(connection, path, QStringLiteral("PRAGMA journal_mode = WAL")).exec();
    // Each commit reaches the disk before record() returns, whatever SQLite's build defaults to.
    Statement(connection, path, QStringLiteral("PRAGMA synchronous = FULL")).exec();
    if (id == kApplicationId && version == kSchemaVersion)
        return;
    if (id == 0 && version == kSchemaVersion) {
        // An earlier version's file of today's layout only lacks the mark; a file that cannot be
        // written now (locked, read-only) is marked another time.
        try {
            migrate(connection, path);
        } catch (const DamageError &) {
            throw;
        } catch (const HistoryError &) {
        }
        return;
    }
    migrate(connection, path);
}

} // namespace zam::history::sqlite
