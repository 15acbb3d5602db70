// Where a PDF printout goes when the file named for it is a device: on Windows a reserved name,
// NUL or NUL.pdf in any folder, is the device, and the printout goes there, with no file of that
// name made, which Windows' own tools could not remove again. Elsewhere such a name is a file as
// any other. (tst_printout reads the PDFs themselves, with a Linux program.)
#include "print/printout.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>

namespace {

// Every entry of the folder, as Qt lists it: by the names the files have, not as devices.
QStringList entries(const QString &dir)
{
    return QDir(dir).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestPrintTarget : public QObject
{
    Q_OBJECT

private slots:
    void reservedNames_data()
    {
        QTest::addColumn<QString>("name"); // in the test's folder unless it starts with \\ or //
        QTest::addColumn<bool>("device"); // on Windows
        QTest::newRow("NUL.pdf") << "NUL.pdf" << true;
        QTest::newRow("nul") << "nul" << true;
        QTest::newRow("\\\\.\\NUL") << "\\\\.\\NUL" << true;
        QTest::newRow("NULL.pdf") << "NULL.pdf" << false;
    }

    void reservedNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, device);
        const bool absolute = name.startsWith(QLatin1String("\\\\")) || name.startsWith("//");
#ifndef Q_OS_WIN
        if (absolute)
            QSKIP("a Windows device path");
        device = false;
#endif
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = absolute ? name : dir.filePath(name);
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        try {
            printSettingsSheet(printer, QFont(), {}, { "Memory 000 = 5" });
        } catch (const std::runtime_error &e) {
            QFAIL(e.what());
        }
        // The name the user chose is the one the printer keeps.
        QCOMPARE(printer.outputFileName(), path);
        if (device || absolute) {
            QCOMPARE(entries(dir.path()), QStringList());
        } else {
            QCOMPARE(entries(dir.path()), QStringList { name });
            QFile pdf(path);
            QVERIFY(pdf.open(QIODevice::ReadOnly));
            QVERIFY(pdf.readAll().startsWith("%PDF-"));
        }
    }
};

QTEST_MAIN(TestPrintTarget)
#include "tst_printtarget.moc"
