/*
 * Opens the system's libpq with dlopen on the first lookup, then finds each requested function in
 * that one handle by name.
 */
#include "history/libpqruntime_p.h"

#include "history/serveraddress.h"

#include <QString>

#include <dlfcn.h>

namespace zam::history {

namespace {

constexpr auto kLibrary = "libpq.so.5";

void *library()
{
    // A throw leaves the static unset, so the next call runs this again; once set, the handle is
    // never closed, which keeps resolved pointers valid.
    static void *const handle = [] {
        // RTLD_NOW makes unresolved symbols fail here, not during a later call.
        void *h = ::dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
        if (!h) {
            const char *error = ::dlerror();
            throw ServerError(
                QStringLiteral("The PostgreSQL client library cannot be loaded (%1); the team's "
                               "server needs the libpq5 package")
                    .arg(QString::fromLocal8Bit(error ? error : kLibrary)));
        }
        return h;
    }();
    return handle;
}

} // namespace

void *libpqSymbol(const char *name)
{
    // library() throws rather than return null, so dlsym always searches libpq itself.
    void *symbol = ::dlsym(library(), name);
    if (!symbol)
        throw ServerError(QStringLiteral("The PostgreSQL client library %1 has no %2")
                              .arg(QLatin1String(kLibrary), QLatin1String(name)));
    return symbol;
}

} // namespace zam::history
