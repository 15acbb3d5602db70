#include "history/libpqruntime_p.h"

#include "history/serveraddress.h"

#include <QCoreApplication>
#include <QDir>
#include <QString>

#include <windows.h>

namespace zam::history {

namespace {

constexpr auto kLibrary = "libpq.dll";

QString systemError(DWORD code)
{
    wchar_t *text = nullptr;
    FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    const QString message
        = text ? QString::fromWCharArray(text).trimmed() : QStringLiteral("error %1").arg(code);
    LocalFree(text);
    return message;
}

// Only the copy installed beside the program, and the TLS libraries it needs only from there too
// (or Windows' own): never a copy that the search path would find in the working folder, on PATH
// or with another program, of another version or planted there.
HMODULE library()
{
    static const HMODULE handle = [] {
        const QString path = QDir::toNativeSeparators(
            QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(kLibrary)));
        const HMODULE h = LoadLibraryExW(reinterpret_cast<const wchar_t *>(path.utf16()), nullptr,
            LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (!h) {
            throw ServerError(QStringLiteral("The PostgreSQL client library %1 cannot be loaded "
                                             "(%2); installing zamcfg again puts it back")
                                  .arg(path, systemError(GetLastError())));
        }
        return h;
    }();
    return handle;
}

} // namespace

void *libpqSymbol(const char *name)
{
    void *symbol = reinterpret_cast<void *>(GetProcAddress(library(), name));
    if (!symbol)
        throw ServerError(QStringLiteral("The PostgreSQL client library %1 has no %2")
                              .arg(QLatin1String(kLibrary), QLatin1String(name)));
    return symbol;
}

} // namespace zam::history
