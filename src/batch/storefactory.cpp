#include "batch/storefactory.h"

#include "history/sqlitestore.h"

StoreFactory defaultStoreFactory()
{
    const QString path = zam::history::defaultHistoryPath();
    return [path]() -> std::unique_ptr<zam::history::Store> {
        return zam::history::SqliteStore::open(path);
    };
}

HistoryCheck prepareHistory()
{
    try {
        return { true,
            zam::history::SqliteStore::open(zam::history::defaultHistoryPath())->warning() };
    } catch (const zam::history::HistoryError &e) {
        return { false, QString::fromUtf8(e.what()) };
    }
}
