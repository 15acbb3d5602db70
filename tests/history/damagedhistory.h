#pragma once

// A history of this program with a page overwritten: damaged, yet marked as ours, so that an
// opener that may move it aside does. A file of other bytes is no history and is left alone.

#include "history/sqlitestore.h"

#include <QFile>
#include <QTemporaryDir>

inline QByteArray damagedHistoryBytes()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.sqlite"));
    {
        auto store = zam::history::SqliteStore::open(path);
        zam::history::Entry e;
        e.program = QString::fromLatin1(zam::history::kProgramCli);
        e.port = QStringLiteral("/dev/ttyUSB0");
        e.kind = zam::history::Kind::Get;
        e.received = zam::Image {};
        for (int i = 0; i < 200; ++i)
            store->record(e);
    } // the last connection folds its journal into the file
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    if (bytes.size() > 8192)
        bytes.replace(4096, 4096, QByteArray(4096, '\x5a'));
    return bytes;
}
