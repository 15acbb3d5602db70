#include "history/sqlitelibrary_p.h"

#include <dlfcn.h>

namespace zam::history::sqlite {

namespace {

constexpr char kLibrary[] = "libsqlite3.so.0";

} // namespace

void *loadedSymbol(const char *name)
{
    void *library = ::dlopen(kLibrary, RTLD_LAZY | RTLD_NOLOAD);
    if (!library)
        return nullptr;
    void *symbol = ::dlsym(library, name);
    ::dlclose(library); // only drops the reference this call took
    return symbol;
}

void *librarySymbol(const char *name)
{
    // Kept loaded for good, as the driver keeps it: the driver links it by the same name and
    // finds this one.
    static void *const library = ::dlopen(kLibrary, RTLD_LAZY);
    return library ? ::dlsym(library, name) : nullptr;
}

} // namespace zam::history::sqlite
