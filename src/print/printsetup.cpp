/*
 * Makes the printer on first use and, when a job leaves it active, replaces it with a new one
 * carrying the same choices, so a reference from printer() may not outlive a call to
 * recoverPrinter().
 */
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

void PrintSetup::recoverPrinter()
{
    if (!m_printer || m_printer->printerState() != QPrinter::Active)
        return;
    auto fresh = std::make_unique<QPrinter>(QPrinter::HighResolution);
    fresh->setOutputFormat(m_printer->outputFormat());
    // Only native output is tied to a printer's name.
    if (m_printer->outputFormat() == QPrinter::NativeFormat)
        fresh->setPrinterName(m_printer->printerName());
    fresh->setOutputFileName(m_printer->outputFileName());
    fresh->setPageLayout(m_printer->pageLayout());
    fresh->setFullPage(m_printer->fullPage());
    fresh->setColorMode(m_printer->colorMode());
    fresh->setDuplex(m_printer->duplex());
    m_printer = std::move(fresh);
}
