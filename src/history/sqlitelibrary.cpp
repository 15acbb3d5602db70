#include "history/sqlitelibrary.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <mutex>

#include "history/sqlitelibrary_p.h"

#include <sqlite3.h>

namespace zam::history::sqlite {

namespace {

template <typename Function> Function *loaded(const char *name)
{
    return reinterpret_cast<Function *>(loadedSymbol(name));
}

} // namespace

void tuneLibrary()
{
    // The library's settings may change only before it starts; a later call is refused
    // (SQLITE_MISUSE) and changes nothing.
    static std::once_flag once;
    std::call_once(once, [] {
        if (auto *config = loaded<decltype(sqlite3_config)>("sqlite3_config"))
            config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
    });
}

namespace {

// The driver's handle of the open connection; null when it has none.
sqlite3 *handleOf(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.data());
}

void setOption(const QSqlDatabase &db, int option, int value)
{
    sqlite3 *connection = handleOf(db);
    if (!connection)
        return;
    if (auto *config = loaded<decltype(sqlite3_db_config)>("sqlite3_db_config"))
        config(connection, option, value, nullptr);
}

} // namespace

void leaveJournalAtClose(const QSqlDatabase &db)
{
    setOption(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1);
}

void guardConnection(const QSqlDatabase &db)
{
    setOption(db, SQLITE_DBCONFIG_DEFENSIVE, 1);
    setOption(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0); // also said by PRAGMA, whatever the library
}

} // namespace zam::history::sqlite
