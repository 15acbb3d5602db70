#pragma once

// Reads back a printed PDF with poppler's command-line tools.

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>

struct PdfWord
{
    QString text;
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
};

struct PdfPage
{
    double width = 0; // points
    double height = 0;
    QList<PdfWord> words; // in reading order
};

// Runs a tool and returns its standard output; empty (and a failed check) when it did not run.
inline QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(20000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        qWarning() << program << arguments << "failed:" << process.readAllStandardError();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The plain text of every page, one string per page.
inline QStringList pdfPagesText(const QString &pdf)
{
    QStringList pages = runTool(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") })
                            .split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The non-empty lines of the first page.
inline QStringList pdfLines(const QString &pdf)
{
    const QStringList pages = pdfPagesText(pdf);
    if (pages.isEmpty())
        return {};
    QStringList lines;
    for (const QString &line : pages.first().split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    }
    return lines;
}

// Every page with its words and their boxes, in points from the page's top-left corner.
inline QList<PdfPage> pdfWords(const QString &pdf)
{
    const QString html = runTool(
        QStringLiteral("pdftotext"), { QStringLiteral("-bbox"), pdf, QStringLiteral("-") });
    QList<PdfPage> pages;
    static const QRegularExpression page(
        QStringLiteral(R"re(<page width="([\d.]+)" height="([\d.]+)">)re"));
    static const QRegularExpression word(QStringLiteral(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (const QString &line : html.split(QLatin1Char('\n'))) {
        if (const auto m = page.match(line); m.hasMatch()) {
            pages.append(PdfPage { m.captured(1).toDouble(), m.captured(2).toDouble(), {} });
        } else if (const auto w = word.match(line); w.hasMatch() && !pages.isEmpty()) {
            pages.last().words.append(PdfWord { w.captured(5), w.captured(1).toDouble(),
                w.captured(2).toDouble(), w.captured(3).toDouble(), w.captured(4).toDouble() });
        }
    }
    return pages;
}

// The first word of each printed line, top to bottom.
inline QList<PdfWord> lineStarts(const PdfPage &page)
{
    QList<PdfWord> starts;
    for (const PdfWord &w : page.words) {
        if (w.text == QLatin1String("ZAM") || w.text == QLatin1String("Memory"))
            starts.append(w);
    }
    return starts;
}
