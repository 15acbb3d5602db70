#include "history/sqlitefile.h"

#include "history/historystore.h"
#include "history/sqlitelibrary.h"
#include "history/sqliteschema.h"
#include "history/sqlitesql.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>

namespace zam::history::sqlite {

namespace {

int number(const QString &connection, const QString &path, const QString &sql)
{
    Statement pragma(connection, path, sql);
    pragma.exec();
    return pragma.query().next() ? pragma.query().value(0).toInt() : 0;
}

// The first bytes of every SQLite database, and where its header keeps the application's mark.
constexpr char kSqliteMagic[] = "SQLite format 3";
constexpr int kApplicationIdOffset = 68;
constexpr int kHeaderSize = 100;

[[noreturn]] void notOurs(const QString &path)
{
    throw HistoryError(
        notAHistory(path, QStringLiteral("a database of another program")).toStdString());
}

} // namespace

QString notAHistory(const QString &path, const QString &why)
{
    return QStringLiteral("%1 is not a zamcfg history (%2); it is left as it is.").arg(path, why);
}

FileKind fileKind(const QString &path)
{
    // Not read by a descriptor of its own: this program's connections to the file may hold locks.
    const QByteArray header = readFileStart(path, kHeaderSize);
    if (header.isEmpty())
        return FileKind::Empty; // nothing there yet, or opening the database tells why
    // The magic text with its closing zero byte.
    if (!header.startsWith(QByteArray(kSqliteMagic, sizeof kSqliteMagic)))
        return FileKind::Foreign;
    if (header.size() < kApplicationIdOffset + 4)
        return FileKind::Database;
    const auto byte = [&](int i) { return quint32(quint8(header[kApplicationIdOffset + i])); };
    const quint32 id = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
    return id == quint32(kApplicationId) ? FileKind::Ours : FileKind::Database;
}

void refuseForeignFile(const QString &path)
{
    if (fileKind(path) == FileKind::Foreign)
        throw HistoryError(notAHistory(path, QStringLiteral("no SQLite database")).toStdString());
}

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
    // Functions of this program's own statements only, never ones a file's schema names: what
    // the file holds was checked only when it was last written by this program, if ever.
    Statement(connection, path, QStringLiteral("PRAGMA trusted_schema = OFF")).exec();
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
    // Before anything is written: a trigger of another program would act on every entry.
    checkSchema(connection, path, version);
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
