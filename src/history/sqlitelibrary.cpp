#include "history/sqlitelibrary.h"

#include <QFile>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QString>
#include <QVariant>

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <vector>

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

QByteArray readFileStart(const QString &path, int size)
{
    auto *find = reinterpret_cast<decltype(sqlite3_vfs_find) *>(librarySymbol("sqlite3_vfs_find"));
    if (!find) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.read(size) : QByteArray();
    }
    // Finding the file layer starts the library: its settings come first.
    tuneLibrary();
    sqlite3_vfs *vfs = find(nullptr);
    if (!vfs)
        return {};
    // In UTF-8, as the driver names the file. The layer keeps the name for as long as the file is
    // open, and reads parameters after its closing zero up to a second one.
    const QByteArray name = path.toUtf8() + QByteArray(2, '\0');
    std::vector<std::max_align_t> space(
        (vfs->szOsFile + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t));
    auto *file = reinterpret_cast<sqlite3_file *>(space.data());
    const int opened = vfs->xOpen(
        vfs, name.constData(), file, SQLITE_OPEN_MAIN_DB | SQLITE_OPEN_READONLY, nullptr);
    // An open that failed may have left methods too, and then wants its close.
    const auto close = qScopeGuard([file] {
        if (file->pMethods)
            file->pMethods->xClose(file);
    });
    sqlite3_int64 length = 0;
    if (opened != SQLITE_OK || file->pMethods->xFileSize(file, &length) != SQLITE_OK)
        return {};
    QByteArray start(int(std::min<sqlite3_int64>(length, size)), Qt::Uninitialized);
    if (start.isEmpty()
        || file->pMethods->xRead(file, start.data(), int(start.size()), 0) != SQLITE_OK)
        return {};
    return start;
}

} // namespace zam::history::sqlite
