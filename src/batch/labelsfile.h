#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// A station's labels file: "port,label" lines, the labels of a port going to its modules in the
// file's order. The rule alone, on the file's bytes, so that it can be tried on any input; the
// command reads the file and keys the ports.
namespace zam::batch {

struct LabelLine
{
    QString port; // as written, without its surrounding blanks
    QString label; // as kept
};

struct LabelsFile
{
    std::vector<LabelLine> lines;
    int problemLine = 0; // the line (from 1) of the first problem; 0: none
    QString problem; // what is wrong with it, for a person
};

// Reads every line; a first line "port,label" is a header. A line that is not "port,label", an
// empty port, an empty label or one the label rule refuses stops the reading there. A line ends
// at LF, or CR LF; a CR anywhere else is part of the line.
LabelsFile readLabelsFile(const QByteArray &content);

} // namespace zam::batch
