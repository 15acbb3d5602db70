// Feeds arbitrary bytes to a station's labels file reader: every line it takes is a label the
// label rule accepts for a port that is named, and what it took, written back as a labels file,
// reads back the same.
#include "batch/labelsfile.h"
#include "history/modulelabel.h"

#include <cstdint>
#include <cstdlib>

namespace {

[[gnu::noinline]] void check(bool condition)
{
    if (!condition)
        std::abort();
}

QByteArray quoted(const QString &field)
{
    QString text = field;
    text.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return '"' + text.toUtf8() + '"';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray content(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const zam::batch::LabelsFile file = zam::batch::readLabelsFile(content);

    check((file.problemLine == 0) == file.problem.isEmpty());
    check(file.problemLine <= content.count('\n') + 1);
    for (const zam::batch::LabelLine &line : file.lines) {
        check(!line.port.isEmpty() && line.port == line.port.trimmed());
        check(!line.label.isEmpty() && line.label == zam::history::cleanLabel(line.label));
        check(zam::history::labelProblem(line.label).isEmpty());
        check(!line.port.contains(QLatin1Char('\n')));
    }

    QByteArray written("port,label\r\n");
    for (const zam::batch::LabelLine &line : file.lines)
        written += quoted(line.port) + ',' + quoted(line.label) + '\n';
    const zam::batch::LabelsFile again = zam::batch::readLabelsFile(written);
    check(again.problemLine == 0);
    check(again.lines.size() == file.lines.size());
    for (std::size_t i = 0; i < file.lines.size(); ++i) {
        check(again.lines[i].port == file.lines[i].port);
        check(again.lines[i].label == file.lines[i].label);
    }
    return 0;
}
