#pragma once

#include <string>
#include <vector>

class QFont;
class QPrinter;

struct PrintMargins
{
    double leftMillimetres = 10;
    double topMillimetres = 10;
};

// Prints the heading, an empty line and the given lines on one page, in the font, with the
// margins measured from the paper's edge but never closer than the printable area allows.
// Throws std::runtime_error when the printer cannot be opened or the job fails.
void printSettingsSheet(QPrinter &printer, const QFont &font, PrintMargins margins,
    const std::vector<std::string> &lines);
