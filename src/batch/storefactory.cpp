#include "batch/storefactory.h"

#include "history/sqlitestore.h"

StoreFactory defaultStoreFactory()
{
    const QString path = zam::history::defaultHistoryPath();
    // prepareHistory() has moved a damaged file aside and told the user; a job's thread that did
    // so would tell no one.
    return [path]() -> std::unique_ptr<zam::history::Store> {
        return zam::history::SqliteStore::open(path, zam::history::SqliteStore::Damaged::Refuse);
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
