/*
 * Turns the bytes of a labels file into port and label pairs, stopping at the first bad line.
 * readLabelsFile() cuts the bytes into lines, csvFields() splits each one that is not blank, and
 * the history's label rules check and clean the label.
 */
#include "batch/labelsfile.h"

#include "history/modulelabel.h"

#include <QStringList>

namespace zam::batch {

namespace {

// One CSV line's fields: commas split, double quotes quote, "" is a quote.
QStringList csvFields(const QString &line)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one and the second is skipped, so COM3,"a
            // ""b"", c" gives COM3 and a "b", c.
            if (c == QLatin1Char('"') && i + 1 < line.size() && line[i + 1] == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            fields << field;
            field.clear();
        } else {
            field += c;
        }
    }
    // The last field has no comma after it. A line ending in a comma thus still has two fields,
    // the second one empty.
    fields << field;
    return fields;
}

} // namespace

LabelsFile readLabelsFile(const QByteArray &content)
{
    LabelsFile file;
    int number = 0;
    qsizetype start = 0;
    while (start < content.size()) {
        qsizetype end = content.indexOf('\n', start);
        // The last line may lack its LF; start then moves past the end and the loop stops.
        if (end < 0)
            end = content.size();
        qsizetype length = end - start;
        if (length > 0 && content[end - 1] == '\r')
            --length;
        const QString line = QString::fromUtf8(content.constData() + start, length);
        start = end + 1;
        // Blank lines are counted before they are skipped, so problemLine matches the line an
        // editor shows.
        ++number;
        if (line.trimmed().isEmpty())
            continue;
        const QStringList fields = csvFields(line);
        if (number == 1 && fields.size() == 2
            && fields[0].trimmed().compare(QLatin1String("port"), Qt::CaseInsensitive) == 0)
            continue;
        // value() gives an empty string when there is no second field, so a one-field line is
        // reported, not read out of range.
        const QString label = fields.value(1);
        QString problem = fields.size() != 2 ? QStringLiteral("it is not \"port,label\"")
                                             : history::labelProblem(label);
        if (problem.isEmpty() && history::cleanLabel(label).isEmpty())
            problem = QStringLiteral("the label is empty");
        if (problem.isEmpty() && fields[0].trimmed().isEmpty())
            problem = QStringLiteral("the port is empty");
        if (!problem.isEmpty()) {
            file.problemLine = number;
            file.problem = problem;
            // The lines before the problem stay in the result, so a caller must look at
            // problemLine before using them.
            return file;
        }
        file.lines.push_back({ fields[0].trimmed(), history::cleanLabel(label) });
    }
    return file;
}

} // namespace zam::batch
