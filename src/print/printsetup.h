#pragma once

#include <QFont>

#include <memory>

class QPrinter;

// What every printout of the run uses: the printer with the paper and orientation the user chose,
// and the print font. Both outlive the print dialog, also a cancelled one, and are forgotten when
// the program ends.
class PrintSetup
{
public:
    PrintSetup();
    ~PrintSetup();
    PrintSetup(const PrintSetup &) = delete;
    PrintSetup &operator=(const PrintSetup &) = delete;

    // Made on first use: finding the default printer asks the print system, which a window that
    // never prints should not wait for.
    QPrinter &printer();

    // After a job that failed to start, Qt may leave the printer "active" for good, refusing every
    // later change (another printer, a PDF file name). This swaps in a fresh printer with the same
    // choices, so the user can pick another printer and try again.
    void recoverPrinter();

    QFont font;

private:
    std::unique_ptr<QPrinter> m_printer;
};
