/*
 * Runs SQL on a named Qt connection and turns failures into exceptions. A Statement prepares on
 * construction, then exec() runs it, and checkRows() belongs after the last row is read; a failure
 * in any of them ends in fail(), which picks DamageError or HistoryError by SQLite's result code.
 * WriteTransaction first takes the file's mutex, then SQLite's write lock, and rolls back unless
 * commit() succeeded.
 */
#include "history/sqlitesql.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>

#include <map>

namespace zam::history::sqlite {

namespace {

// SQLite's primary result codes that tell a damaged file from a busy or unwritable one.
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADatabase = 26;

// The lock the writers of this program take turns on, one for each file; never freed, as a
// program writes few files.
std::mutex &writeTurn(const QString &path)
{
    static std::mutex guard;
    // Map nodes never move, so the returned reference stays good after guard is released and other
    // paths are added.
    static std::map<QString, std::mutex> turns;
    const std::lock_guard lock(guard);
    return turns[QFileInfo(path).absoluteFilePath()];
}

int sqliteCode(const QSqlError &error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    // Extended codes keep the primary one in the low byte: 267 & 0xff gives 11, damage. Text that
    // is no number gives -1, which matches neither damage code.
    return ok ? (code & 0xff) : -1;
}

} // namespace

bool isDamage(const QSqlError &error)
{
    const int code = sqliteCode(error);
    return code == kSqliteCorrupt || code == kSqliteNotADatabase;
}

QString errorText(const QSqlError &error)
{
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.trimmed();
}

DamageError::DamageError(const QString &path, const QString &reason)
    : HistoryError(
        QStringLiteral("The history %1 could not be used: %2").arg(path, reason).toStdString())
    , m_reason(reason)
{
}

Statement::Statement(const QString &connection, const QString &path, const QString &sql)
    : m_query(QSqlDatabase::database(connection, false))
    , m_path(path)
{
    if (!m_query.prepare(sql))
        fail();
}

void Statement::exec()
{
    if (!m_query.exec())
        fail();
}

void Statement::checkRows()
{
    // next() returns false at the end of the rows and on an error alike; only lastError() tells
    // them apart.
    if (m_query.lastError().isValid())
        fail();
}

void Statement::fail()
{
    if (isDamage(m_query.lastError()))
        throw DamageError(m_path, errorText(m_query.lastError()));
    throw HistoryError(QStringLiteral("The history %1 could not be used: %2")
                           .arg(m_path, errorText(m_query.lastError()))
                           .toStdString());
}

WriteTransaction::WriteTransaction(const QString &connection, const QString &path)
    : m_turn(writeTurn(path))
    , m_connection(connection)
    , m_path(path)
{
    Statement(connection, path, QStringLiteral("BEGIN IMMEDIATE")).exec();
}

WriteTransaction::~WriteTransaction()
{
    // A plain QSqlQuery, as Statement would throw out of a destructor. A COMMIT that threw leaves
    // m_committed false and so is rolled back here, before m_turn is destroyed.
    if (!m_committed)
        QSqlQuery(QSqlDatabase::database(m_connection, false)).exec(QStringLiteral("ROLLBACK"));
}

void WriteTransaction::commit()
{
    Statement(m_connection, m_path, QStringLiteral("COMMIT")).exec();
    m_committed = true;
    m_turn.unlock();
}

} // namespace zam::history::sqlite
