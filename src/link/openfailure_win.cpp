// A COM port that did not open, tried once more as QSerialPort opens it, for the system's exact
// answer: QSerialPort keeps only its own kind of error.
#include "link/openfailure.h"

#include "link/portname.h"

#include <windows.h>

PortExamination examinePort(const QString &location)
{
    using Finding = PortExamination::Finding;
    PortExamination port;
    port.comPort = true;
    port.name = PortName::windowsPortName(location);
    const QString path = PortName::windowsDevicePath(location);
    const HANDLE handle = ::CreateFileW(reinterpret_cast<const wchar_t *>(path.utf16()),
        GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_FLAG_OVERLAPPED, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
        // Free now: whatever stopped the port layer is its own to tell.
        ::CloseHandle(handle);
        return port;
    }
    const DWORD error = ::GetLastError();
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
        port.finding = Finding::Missing;
        break;
    // A COM port opens for one program at a time; the driver refuses the next with access
    // denied, and a device shared through a file system with a sharing violation.
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_BUSY:
        port.finding = Finding::Held;
        break;
    default:
        port.finding = Finding::Failed;
        port.detail = qt_error_string(static_cast<int>(error));
        break;
    }
    return port;
}
