#include "print/printout.h"

#include "files/safesave.h"
#include "print/fifocheck.h"
#include "print/printlines.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include <stdexcept>

namespace {

// Any mixed-case line will do: the height of a line does not depend on its letters.
constexpr auto kSampleLine = "The quick brown fox Jumps";

QString qs(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string openFailure(const QPrinter &printer)
{
    // With no printer installed Qt starts with a PDF printer that has no file to write.
    const bool nowhere = printer.outputFormat() == QPrinter::PdfFormat
        ? printer.outputFileName().isEmpty()
        : printer.printerName().isEmpty();
    QString text;
    if (printer.outputFormat() == QPrinter::PdfFormat && !nowhere)
        text = QCoreApplication::translate("Printout", "Unable to write the PDF file %1.")
                   .arg(printer.outputFileName());
    else if (nowhere)
        text = QCoreApplication::translate("Printout",
            "No printer is available. Use Select Printer to choose one, or to print to a PDF "
            "file.");
    else
        text = QCoreApplication::translate("Printout", "Unable to print on %1.")
                   .arg(printer.printerName());
    return text.toStdString();
}

// The sheet speaks the window's language: its heading and the word before each address. The
// addresses and values are the core's, as they are.
QString heading()
{
    return QCoreApplication::translate("Printout", "ZAM Settings");
}

QString sheetLine(const std::string &line)
{
    constexpr std::string_view kWord = "Memory";
    if (!std::string_view(line).starts_with(kWord))
        return qs(line);
    return QCoreApplication::translate("Printout", "Memory")
        + qs(std::string_view(line).substr(kWord.size()));
}

} // namespace

void printSettingsSheet(QPrinter &printer, const QFont &font, PrintMargins margins,
    const std::vector<std::string> &lines)
{
    // Distances are measured from the printable area's corner, where the painter's origin is.
    const QRect printable = printer.pageLayout().paintRectPixels(printer.resolution());
    const int top
        = zam::marginDistance(printer.logicalDpiY(), margins.topMillimetres, printable.top());
    const int left
        = zam::marginDistance(printer.logicalDpiX(), margins.leftMillimetres, printable.left());

    const QFontMetrics metrics(font, &printer);
    const int lineHeight
        = metrics.size(Qt::TextSingleLine, QString::fromLatin1(kSampleLine)).height();

    printer.setDocName(heading());
    printer.setCopyCount(1);

    // The printer opens the PDF file itself: a Windows device name is handed to it as the device,
    // and the name the user chose is put back for the messages and the next printout.
    const QString named = printer.outputFileName();
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat && !named.isEmpty();
    const auto putBack = [&] {
        if (printer.outputFileName() != named)
            printer.setOutputFileName(named);
    };
    QPainter painter;
    {
        const FifoCheck fifo(printer);
        if (fifo.unread())
            throw std::runtime_error(openFailure(printer));
        if (toFile && qtOpenName(named) != named)
            printer.setOutputFileName(qtOpenName(named));
        if (!painter.begin(&printer)) {
            putBack();
            throw std::runtime_error(openFailure(printer));
        }
    }
    painter.setFont(font);
    // A line's top-left corner stands at its point, so the baseline lies one ascent below it.
    // Lines that start beyond the printable area would not show; skipping them keeps a huge margin
    // from reaching the painter as an overflowing coordinate.
    const qint64 ascent = painter.fontMetrics().ascent();
    auto drawLine = [&](qint64 y, const QString &text) {
        if (left >= printable.width() || y >= printable.height())
            return;
        painter.drawText(left, static_cast<int>(y + ascent), text);
    };
    drawLine(top, heading());
    for (std::size_t n = 0; n < lines.size(); ++n)
        drawLine(top + qint64 { lineHeight } * static_cast<qint64>(n + 2), sheetLine(lines[n]));
    const bool ended = painter.end() && printer.printerState() != QPrinter::Error;
    putBack();
    if (!ended)
        throw std::runtime_error(openFailure(printer));
}
