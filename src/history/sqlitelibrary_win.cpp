#include "history/sqlitelibrary_p.h"

#include <windows.h>

namespace zam::history::sqlite {

void *loadedSymbol(const char *name)
{
    // The driver's sqlite3.dll beside the program; a handle that takes no reference of its own.
    const HMODULE library = GetModuleHandleW(L"sqlite3.dll");
    if (!library)
        return nullptr;
    return reinterpret_cast<void *>(GetProcAddress(library, name));
}

void *librarySymbol(const char *name)
{
    // Closing a handle drops the locks of that handle alone: until the driver loads the library,
    // nothing needs it.
    return loadedSymbol(name);
}

} // namespace zam::history::sqlite
