#pragma once

#include "history/historystore.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <mutex>

class QSqlError;

// The pieces the SQLite store's statements are made of, on one named connection that belongs to
// the thread that opened it.
namespace zam::history::sqlite {

// The file is damaged: no database at all, or a page or record SQLite finds corrupt.
bool isDamage(const QSqlError &error);
// SQLite's own words for what failed.
QString errorText(const QSqlError &error);

// A statement met damage in the file: SQLite reported it corrupt, or no database at all.
class DamageError : public HistoryError
{
public:
    DamageError(const QString &path, const QString &reason);
    QString reason() const { return m_reason; } // SQLite's own words

private:
    QString m_reason;
};

// One statement on the connection, prepared and bound; a failure throws HistoryError naming the
// history's path, DamageError when the failure is damage.
class Statement
{
public:
    Statement(const QString &connection, const QString &path, const QString &sql);

    QSqlQuery &query() { return m_query; }
    void bind(const QString &name, const QVariant &value) { m_query.bindValue(name, value); }
    void exec();
    // After next() returned false: a row SQLite could not read ends the rows early, and that is a
    // failure, not their end.
    void checkRows();
    [[noreturn]] void fail();

private:
    QSqlQuery m_query;
    QString m_path;
};

// A write transaction that takes the write lock at once, so a busy database is waited for at the
// start instead of failing halfway; rolled back unless committed. The threads of one program
// that write the same file take turns on a lock of its own first: SQLite lets a waiting writer
// sleep in steps of up to 100 ms, so thirty-two jobs ending their backups at once would leave the
// file idle between commits while they slept, and the last would wait a quarter of a second.
// Other programs are still waited for by SQLite's busy time-out.
class WriteTransaction
{
public:
    WriteTransaction(const QString &connection, const QString &path);
    ~WriteTransaction();
    WriteTransaction(const WriteTransaction &) = delete;
    WriteTransaction &operator=(const WriteTransaction &) = delete;
    void commit();

private:
    std::unique_lock<std::mutex> m_turn;
    QString m_connection;
    QString m_path;
    bool m_committed = false;
};

} // namespace zam::history::sqlite
