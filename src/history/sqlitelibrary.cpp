#include "history/sqlitelibrary.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <mutex>

#include <dlfcn.h>
#include <sqlite3.h>

namespace zam::history::sqlite {

namespace {

// The library Qt's driver linked, once the driver is loaded; null when it is not loaded (or the
// driver has SQLite built in). Nothing is loaded here.
template <typename Function> Function *loaded(const char *name)
{
    void *library = ::dlopen("libsqlite3.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (!library)
        return nullptr;
    void *symbol = ::dlsym(library, name);
    ::dlclose(library); // only drops the reference this call took
    return reinterpret_cast<Function *>(symbol);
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

void leaveJournalAtClose(const QSqlDatabase &db)
{
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return;
    sqlite3 *connection = *static_cast<sqlite3 *const *>(handle.data());
    if (!connection)
        return;
    if (auto *config = loaded<decltype(sqlite3_db_config)>("sqlite3_db_config"))
        config(connection, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

} // namespace zam::history::sqlite
