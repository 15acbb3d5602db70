#pragma once

namespace zam::history::sqlite {

// A function of the SQLite library Qt's driver linked, once the driver is loaded; null when it is
// not loaded (or the driver has SQLite built in). Nothing is loaded here.
void *loadedSymbol(const char *name);
// The same, loading the library first where the driver has yet to: what must go through the very
// library the driver's connections use then finds it even before the first connection.
void *librarySymbol(const char *name);

} // namespace zam::history::sqlite
