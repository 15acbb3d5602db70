#include "print/printsetup.h"

#include <QPrinter>

PrintSetup::PrintSetup()
    : font(QStringLiteral("Arial"), 12)
{
}

PrintSetup::~PrintSetup() = default;

QPrinter &PrintSetup::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}
