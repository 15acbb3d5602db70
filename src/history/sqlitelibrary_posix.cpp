#include "history/sqlitelibrary_p.h"

#include <dlfcn.h>

namespace zam::history::sqlite {

void *loadedSymbol(const char *name)
{
    void *library = ::dlopen("libsqlite3.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (!library)
        return nullptr;
    void *symbol = ::dlsym(library, name);
    ::dlclose(library); // only drops the reference this call took
    return symbol;
}

} // namespace zam::history::sqlite
