// Windows has nothing the event loop could watch standard input with: a thread of its own reads
// it, one piece at a time and only while reading is wanted, and hands each piece to the loop. A
// console is read as the characters typed (UTF-16, made UTF-8), whatever its code page; a file
// or pipe as its bytes, as on Linux.
#include "cli/standardinput.h"

#include <QString>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <windows.h>

namespace {

// What the thread and the object share; the thread may outlive the object, blocked in a read.
struct Shared
{
    std::mutex lock;
    std::condition_variable wake;
    bool wanted = false;
    StandardInput *owner = nullptr; // null once the object is gone
};

} // namespace

namespace {

// One piece of standard input; end: nothing more will come.
QByteArray readPiece(HANDLE input, bool console, bool &end)
{
    if (console) {
        wchar_t buffer[256];
        DWORD got = 0;
        if (!::ReadConsoleW(input, buffer, 256, &got, nullptr)) {
            // Ctrl+C breaks off the line being typed; it is the interrupt's business, not the end.
            end = ::GetLastError() != ERROR_OPERATION_ABORTED;
            return {};
        }
        const QString text = QString::fromWCharArray(buffer, static_cast<int>(got));
        // Ctrl+Z at the start of a line ends a console's input, as Ctrl+D does a terminal's.
        if (text.startsWith(QChar(0x1a))) {
            end = true;
            return {};
        }
        return text.toUtf8();
    }
    char buffer[512];
    DWORD got = 0;
    if (!::ReadFile(input, buffer, sizeof buffer, &got, nullptr) || got == 0) {
        end = true;
        return {};
    }
    return QByteArray(buffer, static_cast<int>(got));
}

} // namespace

struct StandardInput::Reader
{
    static void readAll(std::shared_ptr<Shared> shared);

    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
};

void StandardInput::Reader::readAll(std::shared_ptr<Shared> shared)
{
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    DWORD mode = 0;
    const bool console = ::GetConsoleMode(input, &mode) != 0;
    for (bool end = false; !end;) {
        {
            std::unique_lock<std::mutex> hold(shared->lock);
            shared->wake.wait(hold, [&] { return shared->wanted || !shared->owner; });
            if (!shared->owner)
                return;
        }
        const QByteArray piece = input && input != INVALID_HANDLE_VALUE
            ? readPiece(input, console, end)
            : (end = true, QByteArray());
        std::lock_guard<std::mutex> hold(shared->lock);
        if (StandardInput *owner = shared->owner) {
            QMetaObject::invokeMethod(
                owner, [owner, piece, end] { owner->arrived(piece, end); }, Qt::QueuedConnection);
        }
    }
}

StandardInput::StandardInput(
    std::function<void(const QByteArray &)> data, std::function<void()> ended, QObject *parent)
    : QObject(parent)
    , m_reader(std::make_unique<Reader>())
    , m_data(std::move(data))
    , m_ended(std::move(ended))
{
    m_reader->shared->owner = this;
    std::thread(Reader::readAll, m_reader->shared).detach();
}

StandardInput::~StandardInput()
{
    std::lock_guard<std::mutex> hold(m_reader->shared->lock);
    m_reader->shared->owner = nullptr;
    m_reader->shared->wake.notify_all();
}

void StandardInput::setReading(bool on)
{
    std::lock_guard<std::mutex> hold(m_reader->shared->lock);
    m_reader->shared->wanted = on && !m_end;
    m_reader->shared->wake.notify_all();
}
