// The line on the COM port's own handle, opened as \\.\COM3 for any port number. Reads and
// writes are plain blocking calls whose time-outs the driver keeps (COMMTIMEOUTS), as the
// module's programs have always set them: no event loop, no thread and no completion port, which
// QSerialPort's Windows half needs and which Wine's serial driver does not serve.
#include "link/serialport_p.h"

#include "link/portname.h"

#include <windows.h>

#include <mmsystem.h>

namespace {

using Ms = std::chrono::milliseconds;

// The driver's queues, and RTS taken back when the input queue is within a quarter of full.
constexpr DWORD kQueueSize = 1024;
constexpr WORD kFlowThreshold = kQueueSize / 4;

QString systemReason(DWORD error)
{
    return qt_error_string(static_cast<int>(error));
}

DWORD ms(Ms duration)
{
    return static_cast<DWORD>(duration.count());
}

// The module's time-outs in the driver's terms: a read of n bytes ends kReadInterval after a byte
// with no further byte or readTimeout(n) after it began, a write at writeTimeout(n).
COMMTIMEOUTS moduleTimeouts()
{
    COMMTIMEOUTS timeouts {};
    timeouts.ReadIntervalTimeout = ms(zam::kReadInterval);
    timeouts.ReadTotalTimeoutMultiplier = ms(zam::readTimeout(1) - zam::readTimeout(0));
    timeouts.ReadTotalTimeoutConstant = ms(zam::readTimeout(0));
    timeouts.WriteTotalTimeoutMultiplier = ms(zam::writeTimeout(1) - zam::writeTimeout(0));
    timeouts.WriteTotalTimeoutConstant = ms(zam::writeTimeout(0));
    return timeouts;
}

// 9600 8N1; output only while the module asserts CTS, RTS asserted while the input queue has
// room, DTR and DSR left alone, no software flow control, every byte passed as it came.
void setModuleLine(DCB &dcb)
{
    dcb.BaudRate = CBR_9600;
    dcb.ByteSize = 8;
    dcb.Parity = NOPARITY;
    dcb.StopBits = ONESTOPBIT;
    dcb.fBinary = TRUE;
    dcb.fParity = FALSE;
    dcb.fOutxCtsFlow = TRUE;
    dcb.fOutxDsrFlow = FALSE;
    dcb.fDtrControl = DTR_CONTROL_DISABLE;
    dcb.fDsrSensitivity = FALSE;
    dcb.fTXContinueOnXoff = TRUE;
    dcb.fOutX = FALSE;
    dcb.fInX = FALSE;
    dcb.fErrorChar = FALSE;
    dcb.fNull = FALSE;
    dcb.fRtsControl = RTS_CONTROL_HANDSHAKE;
    dcb.fAbortOnError = FALSE;
    dcb.XonLim = kFlowThreshold;
    dcb.XoffLim = kFlowThreshold;
}

class WindowsLine final : public SerialPort::Line
{
public:
    explicit WindowsLine(HANDLE handle)
        : m_handle(handle)
        // The quiet checks between replies sleep for a quarter of a millisecond at a time, and the
        // system's default timer tick would make each of those sleeps last 15.6 ms: the finer
        // tick is asked for while the port is open, and given back at close.
        , m_fineTimer(::timeBeginPeriod(1) == TIMERR_NOERROR)
    {
    }
    ~WindowsLine() override { close(); }

    void close() override
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_handle);
        m_handle = INVALID_HANDLE_VALUE;
        if (m_fineTimer)
            ::timeEndPeriod(1);
        m_fineTimer = false;
    }
    bool isOpen() const override { return m_handle != INVALID_HANDLE_VALUE; }
    // Windows' low-latency layer asks nothing of the port.
    int tuningHandle() const override { return -1; }

    std::optional<bool> clearToSend() override
    {
        DWORD lines = 0;
        if (!::GetCommModemStatus(m_handle, &lines))
            return failed();
        return (lines & MS_CTS_ON) != 0;
    }

    bool setDataTerminalReady(bool on) override
    {
        return ::EscapeCommFunction(m_handle, on ? SETDTR : CLRDTR) != 0;
    }

    std::optional<std::size_t> inputCount() override
    {
        const auto status = queues();
        if (!status)
            return std::nullopt;
        return static_cast<std::size_t>(status->cbInQue);
    }

    std::optional<std::size_t> read(std::uint8_t *buffer, std::size_t count) override
    {
        DWORD got = 0;
        if (!::ReadFile(m_handle, buffer, static_cast<DWORD>(count), &got, nullptr) && !timedOut())
            return failed();
        return static_cast<std::size_t>(got);
    }

    bool write(const std::uint8_t *buffer, std::size_t count) override
    {
        // Returns once the driver has taken every byte, or at the write's time-out with those it
        // took: the module holding CTS off keeps the rest from it.
        DWORD taken = 0;
        if (!::WriteFile(m_handle, buffer, static_cast<DWORD>(count), &taken, nullptr)
            && !timedOut()) {
            failed();
            return false;
        }
        m_untaken = count - static_cast<std::size_t>(taken);
        return true;
    }

    std::optional<std::size_t> unsentCount() override
    {
        const auto status = queues();
        if (!status)
            return std::nullopt;
        return m_untaken + static_cast<std::size_t>(status->cbOutQue);
    }

    std::optional<bool> waitForHanded(zam::Clock::Duration) override
    {
        // The write itself waited for the driver to take the bytes.
        return false;
    }

    bool discardOutput() override
    {
        m_untaken = 0;
        if (::PurgeComm(m_handle, PURGE_TXABORT | PURGE_TXCLEAR))
            return true;
        failed();
        return false;
    }

private:
    std::nullopt_t failed()
    {
        error = systemReason(::GetLastError());
        return std::nullopt;
    }

    // A driver that reports its time-out as an error rather than as a short transfer.
    static bool timedOut()
    {
        const DWORD error = ::GetLastError();
        return error == ERROR_TIMEOUT || error == WAIT_TIMEOUT;
    }

    std::optional<COMSTAT> queues()
    {
        COMSTAT status {};
        DWORD errors = 0;
        if (!::ClearCommError(m_handle, &errors, &status))
            return failed();
        return status;
    }

    HANDLE m_handle;
    bool m_fineTimer;
    std::size_t m_untaken = 0; // bytes of the last write the driver did not take
};

} // namespace

std::unique_ptr<SerialPort::Line> SerialPort::Line::open(
    const QString &location, OpenFailure &failure)
{
    const QString path = PortName::windowsDevicePath(location);
    // No sharing: while another program holds the port, opening it fails, and while we hold
    // it, nobody else opens it.
    const HANDLE handle = ::CreateFileW(reinterpret_cast<const wchar_t *>(path.utf16()),
        GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        failure.refused = error == ERROR_ACCESS_DENIED;
        failure.error = systemReason(error);
        return nullptr;
    }
    auto line = std::make_unique<WindowsLine>(handle);
    DCB dcb {};
    dcb.DCBlength = sizeof dcb;
    COMMTIMEOUTS timeouts = moduleTimeouts();
    // The queues are a request the driver may round or ignore; the settings are not.
    ::SetupComm(handle, kQueueSize, kQueueSize);
    bool set = ::GetCommState(handle, &dcb) != 0;
    if (set) {
        setModuleLine(dcb);
        set = ::SetCommState(handle, &dcb) && ::SetCommTimeouts(handle, &timeouts)
            && ::SetCommMask(handle, 0);
    }
    if (!set) {
        failure.error = systemReason(::GetLastError());
        return nullptr;
    }
    return line;
}
