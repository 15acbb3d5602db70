#pragma once

#include <QByteArray>

class QSqlDatabase;
class QString;

// What Qt's driver does not offer, done through the SQLite library that driver loaded. Where the
// driver brings its own SQLite, or none is loaded yet, the settings do nothing: each only saves
// time.
namespace zam::history::sqlite {

// Before the process's first connection: a page cache takes memory as it fills, not twenty pages
// at once. An insert into the entry table builds three small caches for its CHECK lists, and on a
// fresh heap every one of those pages costs a page fault.
void tuneLibrary();

// The connection leaves its write-ahead journal beside the file when it closes, instead of
// folding it into the file with two more disk syncs; the commits in it are already on disk. The
// next program to open the history reads it from there, and folds it in when it closes.
void leaveJournalAtClose(const QSqlDatabase &db);

// The connection refuses what would damage the file on purpose (writing the schema by hand, the
// journal switched off), and runs no function a file's schema names unless SQLite deems it
// harmless: a history may come from someone else.
void guardConnection(const QSqlDatabase &db);

// The first `size` bytes of the file at the path, fewer when it is shorter; empty when there is no
// file or it cannot be read. Read through SQLite's own file layer: on POSIX, closing any
// descriptor of a file drops every lock the program holds on it, those of its open connections
// included, and only SQLite knows to keep its descriptor open until they are let go. The library
// is loaded for it when the driver has yet to load it. Where it cannot be had, the file is read
// directly: then no connection of the driver's can be open, or its SQLite is built in and beyond
// this program's reach.
QByteArray readFileStart(const QString &path, int size);

} // namespace zam::history::sqlite
