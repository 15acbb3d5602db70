/*
 * Lets the Qt event loop watch standard input and passes what each read yields to arrived.
 */
#include "cli/standardinput.h"

#include <QSocketNotifier>

#include <cerrno>
#include <unistd.h>

struct StandardInput::Reader
{
    QSocketNotifier *notifier = nullptr;
};

StandardInput::StandardInput(
    std::function<void(const QByteArray &)> data, std::function<void()> ended, QObject *parent)
    : QObject(parent)
    , m_reader(std::make_unique<Reader>())
    , m_data(std::move(data))
    , m_ended(std::move(ended))
{
    m_reader->notifier = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    m_reader->notifier->setEnabled(false);
    connect(m_reader->notifier, &QSocketNotifier::activated, this, [this] {
        char buffer[512];
        // One read of at most 512 bytes for each activation; if more is waiting, the notifier
        // fires again.
        const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (got > 0)
            arrived(QByteArray(buffer, got), false);
        else if (got == 0 || (errno != EINTR && errno != EAGAIN))
            arrived({}, true);
    });
}

StandardInput::~StandardInput() = default;

void StandardInput::setReading(bool on)
{
    // After the end the notifier stays off, since a descriptor at end of file is always readable.
    m_reader->notifier->setEnabled(on && !m_end);
}
