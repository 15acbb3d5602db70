/*
 * Probes a PDF output path that may be a FIFO and holds the write end open for the object's
 * lifetime.
 */
#include "print/fifocheck.h"

#include <QFile>
#include <QPrinter>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

FifoCheck::FifoCheck(const QPrinter &printer)
{
    if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
        return;
    const QByteArray name = QFile::encodeName(printer.outputFileName());
    struct stat info
    {
    };
    if (::stat(name.constData(), &info) != 0 || !S_ISFIFO(info.st_mode))
        return;
    m_fd = ::open(name.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    // A missing reader and a denied permission both count as unread.
    m_unread = m_fd < 0;
}

FifoCheck::~FifoCheck()
{
    if (m_fd >= 0)
        ::close(m_fd);
}
