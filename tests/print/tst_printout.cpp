#include "app/windowtest.h"
#include "files/specialfiles.h"
#include "print/pdftext.h"
#include "print/seamdialogs.h"
#include "print/tprintform.h"

#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using zam::ProgramData;

namespace {

// 1200 dots per inch: one point is 1200 / 72 dots.
constexpr double kDotsPerPoint = 1200.0 / 72.0;

const QStringList kBuiltInLines = {
    "Memory 000 = 5",
    "Memory 001 = 2",
    "Memory 002 = 0",
    "Memory 003 = 0",
    "Memory 004 = 2",
    "Memory 005 = 3",
    "Memory 006 = 23",
    "Memory 020-023 = 1",
    "Memory 024 = 8",
    "Memory 025 = 16",
    "Memory 026 = 12",
    "Memory 027 = 12",
    "Memory 028 = 0",
    "Memory 029 = 1",
    "Memory 030 = 1",
    "Memory 031 = 1",
    "Memory 040 = 8",
    "Memory 041 = 1",
    "Memory 042 = 1",
    "Memory 060 = 0",
    "Memory 061 = 32",
    "Memory 062-063 = 0",
    "Memory 064 = 2",
    "Memory 065 = 1",
    "Memory 080 = 2",
    "Memory 081 = 69",
    "Memory 082 = 66",
    "Memory 083 = 0",
    "Memory 084 = 10",
};

} // namespace

class TestPrintout : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<ProgramData> m_data;
    std::unique_ptr<SeamDialogs> m_dialogs;
    std::unique_ptr<TMain> m_window;

    // Prints to a PDF file with margins of 18 pt at the sides and 9 pt at the top: the printable
    // area starts 300 dots from the left edge and 150 from the top.
    QString usePdf(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        QPrinter &printer = m_window->printSetup().printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(path);
        printer.setPageSize(QPageSize(QPageSize::A4));
        printer.setPageOrientation(QPageLayout::Portrait);
        printer.setPageMargins(QMarginsF(18, 9, 18, 18), QPageLayout::Point);
        return path;
    }

    std::unique_ptr<TPrintForm> shownForm() { return showPrintForm(*m_window); }

    static void typeMargin(QLineEdit *box, const QString &text)
    {
        box->selectAll();
        QTest::keyClicks(box, text);
        QCOMPARE(box->text(), text);
    }

    // Prints through the dialog's Print button, as a user does.
    void print(
        const QString &left = QStringLiteral("10"), const QString &top = QStringLiteral("10"))
    {
        auto form = shownForm();
        typeMargin(form->LeftMarginEdit, left);
        typeMargin(form->TopMarginEdit, top);
        QTest::mouseClick(form->PrintButton, Qt::LeftButton);
        QCOMPARE(form->result(), int(QDialog::Accepted));
        QVERIFY(!form->isVisible());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty(),
            "pdftotext is missing: run scripts/install-deps");
    }

    void init()
    {
        portSettings().clear();
        m_data = std::make_unique<ProgramData>();
        m_dialogs = std::make_unique<SeamDialogs>();
        m_window = std::make_unique<TMain>(*m_data, m_dialogs.get());
    }

    void cleanup() { m_window.reset(); }

    void builtInSettingsSheet()
    {
        const QString pdf = usePdf(QStringLiteral("builtin.pdf"));
        m_window->printSetup().printer().setCopyCount(3);
        print();
        QVERIFY(m_dialogs->boxes.isEmpty());

        QCOMPARE(pdfPagesText(pdf).size(), 1);
        QCOMPARE(pdfLines(pdf), QStringList { "ZAM Settings" } + kBuiltInLines);
        const QString info = runTool(QStringLiteral("pdfinfo"), { pdf });
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Title:\\s+ZAM Settings"))),
            qPrintable(info));
        QCOMPARE(m_window->printSetup().printer().copyCount(), 1);
    }

    void printToSpecialTarget_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("after");
        QTest::newRow("device") << "device"
                                << "character device 1,3";
        QTest::newRow("link to device") << "link to device"
                                        << "link to null.zam";
        QTest::newRow("link") << "link"
                              << "link to target.zam";
    }

    // Printing to a file writes it in place: a device named as the output stays a device, and a
    // link stays a link while the file it names gets the printout.
    void printToSpecialTarget()
    {
        QFETCH(QString, target);
        QFETCH(QString, after);
        QTemporaryDir dir;
        const QString named = makeTarget(QDir(dir.path()), target);
        if (named.isEmpty())
            QSKIP("this target cannot be made here (a device node needs root)");
        usePdf(QStringLiteral("unused.pdf"));
        m_window->printSetup().printer().setOutputFileName(named);
        print();
        QVERIFY(m_dialogs->boxes.isEmpty());
        QCOMPARE(pathKind(named), after);
        if (target.contains(QLatin1String("device")))
            QCOMPARE(pathKind(dir.filePath(QStringLiteral("null.zam"))),
                QStringLiteral("character device 1,3"));
        else
            QCOMPARE(pdfLines(dir.filePath(QStringLiteral("target.zam"))),
                QStringList { "ZAM Settings" } + kBuiltInLines);
    }

    // A FIFO named as the PDF file with nobody reading it: the printout says it cannot write
    // there instead of waiting for a reader that may never come, and the FIFO stays a FIFO.
    void printToFifoWithoutReader()
    {
        QTemporaryDir dir;
        const QString named = makeTarget(QDir(dir.path()), QStringLiteral("fifo"));
        QVERIFY(!named.isEmpty());
        usePdf(QStringLiteral("unused.pdf"));
        m_window->printSetup().printer().setOutputFileName(named);

        LateFifoReader rescue(named);
        print();
        QVERIFY2(!rescue.finish(), "the printout waited for a reader");
        QCOMPARE(m_dialogs->boxes.size(), 1);
        QCOMPARE(m_dialogs->boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(m_dialogs->boxes[0].text,
            QStringLiteral("Unable to write the PDF file %1.").arg(named));
        QCOMPARE(pathKind(named), QStringLiteral("fifo"));
        QCOMPARE(
            QDir(dir.path())
                .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList { "pipe.zam" });
    }

    // With a reader there, the whole PDF goes through the FIFO: the check that someone reads it
    // neither takes its place nor ends it early.
    void printToFifoWithAReader()
    {
        QTemporaryDir dir;
        const QString named = makeTarget(QDir(dir.path()), QStringLiteral("fifo"));
        QVERIFY(!named.isEmpty());
        usePdf(QStringLiteral("unused.pdf"));
        m_window->printSetup().printer().setOutputFileName(named);

        FifoReader reader(named);
        QVERIFY(reader.isOpen());
        QByteArray pdf;
        std::atomic<bool> printed { false };
        // Drained while the job writes, so that a PDF larger than the pipe holds never blocks it.
        std::thread drain([&] {
            while (!printed) {
                pdf += reader.readAll();
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
        print();
        printed = true;
        drain.join();
        pdf += reader.readAll();

        QVERIFY2(m_dialogs->boxes.isEmpty(), qPrintable(m_dialogs->boxes.value(0).text));
        QVERIFY2(pdf.startsWith("%PDF-"), pdf.left(20).constData());
        QVERIFY2(pdf.trimmed().endsWith("%%EOF"), pdf.right(20).constData());
        QCOMPARE(pathKind(named), QStringLiteral("fifo"));
    }

    // What the controls show is printed, stored or not.
    void controlsAsTheyStand()
    {
        const QString pdf = usePdf(QStringLiteral("controls.pdf"));
        showAndActivate(m_window.get());
        auto *bits = control<QLineEdit>(*m_window, "MemEdit024");
        QTest::mouseClick(bits, Qt::LeftButton);
        QTRY_VERIFY(bits->hasFocus());
        bits->selectAll();
        QTest::keyClicks(bits, QStringLiteral("12"));
        control<QComboBox>(*m_window, "MemList001")->setCurrentIndex(-1);
        control<QComboBox>(*m_window, "MemList082")->setCurrentIndex(-1);
        control<QComboBox>(*m_window, "MemList081")->setCurrentIndex(8);

        print();
        QCOMPARE(m_data->SettingsImage[24], std::uint8_t { 8 }); // typed, not yet stored
        const QStringList lines = pdfLines(pdf);
        QCOMPARE(lines.size(), 30);
        QCOMPARE(lines[2], QStringLiteral("Memory 001 = -1"));
        QCOMPARE(lines[9], QStringLiteral("Memory 024 = 12"));
        QCOMPARE(lines[26], QStringLiteral("Memory 081 = 68"));
        QCOMPARE(lines[27], QStringLiteral("Memory 082 = -1"));
    }

    // The heading's top-left corner where the margins put it: dots per inch x mm / 25.4,
    // truncated, less the printable area's offset, never before the printable area.
    void margins_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("top");
        QTest::addColumn<int>("x"); // dots from the paper's edge
        QTest::addColumn<int>("y");

        QTest::newRow("10 mm") << "10"
                               << "10" << 472 << 472;
        QTest::newRow("0 mm: the printable edge") << "0"
                                                  << "0" << 300 << 150;
        QTest::newRow("below the offset") << "5"
                                          << "3" << 300 << 150;
        QTest::newRow("truncated, not rounded") << "12.5"
                                                << "25.4" << 590 << 1200;
        QTest::newRow("fraction") << "7.5"
                                  << "50" << 354 << 2362;
    }

    void margins()
    {
        QFETCH(QString, left);
        QFETCH(QString, top);
        QFETCH(int, x);
        QFETCH(int, y);

        const QString pdf = usePdf(QStringLiteral("margins.pdf"));
        print(left, top);
        const auto pages = pdfWords(pdf);
        QCOMPARE(pages.size(), 1);
        const auto starts = lineStarts(pages.first());
        QCOMPARE(starts.size(), 30);

        const PdfWord heading = starts.first();
        QCOMPARE(heading.text, QStringLiteral("ZAM"));
        QVERIFY2(qAbs(heading.xMin * kDotsPerPoint - x) < 0.25,
            qPrintable(QStringLiteral("x %1 dots").arg(heading.xMin * kDotsPerPoint)));
        // The PDF reader places a word's top by the font file's ascent, which differs from Qt's
        // rounded one by a fraction of a dot.
        QVERIFY2(qAbs(heading.yMin * kDotsPerPoint - y) < 2,
            qPrintable(QStringLiteral("y %1 dots").arg(heading.yMin * kDotsPerPoint)));

        // Every line starts at the left margin, one line height below the last; an empty line
        // separates the heading from the first setting.
        const double step = starts[2].yMin - starts[1].yMin;
        QVERIFY(step > 12 * 0.9 && step < 12 * 1.5);
        QVERIFY(qAbs((starts[1].yMin - heading.yMin) - 2 * step) < 0.05);
        for (int i = 1; i < starts.size(); ++i) {
            QVERIFY(qAbs(starts[i].xMin - heading.xMin) < 0.01);
            if (i > 1)
                QVERIFY(qAbs((starts[i].yMin - starts[i - 1].yMin) - step) < 0.05);
        }
    }

    // The margin is read in the user's number format: with a decimal comma, 12,5 mm.
    void decimalCommaMargin()
    {
        const QLocale before;
        QLocale::setDefault(QLocale(QStringLiteral("de_DE")));
        const QString pdf = usePdf(QStringLiteral("comma.pdf"));
        auto form = shownForm();
        form->LeftMarginEdit->selectAll();
        QGuiApplication::clipboard()->setText(QStringLiteral("12,5"));
        QTest::keyClick(form->LeftMarginEdit, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(form->LeftMarginEdit->text(), QStringLiteral("12,5"));
        QTest::mouseClick(form->PrintButton, Qt::LeftButton);
        QLocale::setDefault(before);

        const auto starts = lineStarts(pdfWords(pdf).first());
        QCOMPARE(starts.size(), 30);
        QVERIFY2(qAbs(starts.first().xMin * kDotsPerPoint - 590) < 0.25,
            qPrintable(QString::number(starts.first().xMin * kDotsPerPoint)));
    }

    // A font picked in a cancelled dialog still prints the next sheet.
    void chosenFont()
    {
        m_dialogs->fontToChoose = QFont(QStringLiteral("DejaVu Serif"), 20);
        {
            auto form = shownForm();
            QTest::mouseClick(form->FontButton, Qt::LeftButton);
            QTest::keyClick(form.get(), Qt::Key_Escape);
            QCOMPARE(form->result(), int(QDialog::Rejected));
        }
        const QString pdf = usePdf(QStringLiteral("font.pdf"));
        print();
        const QString fonts = runTool(QStringLiteral("pdffonts"), { pdf });
        QVERIFY2(fonts.contains(QStringLiteral("DejaVuSerif")), qPrintable(fonts));
        const auto starts = lineStarts(pdfWords(pdf).first());
        const double step = starts[2].yMin - starts[1].yMin;
        QVERIFY2(step > 20 * 0.9 && step < 20 * 1.5, qPrintable(QString::number(step)));
    }

    void landscapeFromTheGroup()
    {
        const QString pdf = usePdf(QStringLiteral("landscape.pdf"));
        auto form = shownForm();
        QCOMPARE(form->orientationIndex(), 0);
        QTest::mouseClick(
            form->OrientationRadioGroup->findChildren<QWidget *>().at(1), Qt::LeftButton);
        QCOMPARE(form->orientationIndex(), 1);
        QTest::mouseClick(form->PrintButton, Qt::LeftButton);
        const auto pages = pdfWords(pdf);
        QCOMPARE(pages.size(), 1);
        QVERIFY(pages.first().width > pages.first().height);
        QCOMPARE(lineStarts(pages.first()).size(), 30);
    }

    // Lines below the paper are not printed, and there is never a second page.
    void onePageOnly()
    {
        const QString pdf = usePdf(QStringLiteral("onepage.pdf"));
        print(QStringLiteral("10"), QStringLiteral("250"));
        QCOMPARE(pdfPagesText(pdf).size(), 1);
        const QStringList lines = pdfLines(pdf);
        QVERIFY(lines.size() > 3 && lines.size() < 30);
        QCOMPARE(lines.first(), QStringLiteral("ZAM Settings"));
        QCOMPARE(lines.mid(1), kBuiltInLines.mid(0, lines.size() - 1));
    }

    // A printer that cannot be opened: an error box, the dialog closes, the program goes on.
    void printerError()
    {
        QPrinter &printer = m_window->printSetup().printer();
        usePdf(QStringLiteral("unused.pdf"));
        const QString bad = m_dir.filePath(QStringLiteral("no-such-folder/sheet.pdf"));
        printer.setOutputFileName(bad);
        print();
        QCOMPARE(m_dialogs->boxes.size(), 1);
        QCOMPARE(m_dialogs->boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(m_dialogs->boxes[0].title, QStringLiteral("ZAM Series 2"));
        QCOMPARE(
            m_dialogs->boxes[0].text, QStringLiteral("Unable to write the PDF file %1.").arg(bad));

        const QString pdf = usePdf(QStringLiteral("after-error.pdf"));
        print();
        QCOMPARE(m_dialogs->boxes.size(), 1);
        QCOMPARE(pdfLines(pdf).size(), 30);
    }

    // No printer installed: Qt's printer is a PDF printer with no file. The user is told what to
    // do, and choosing a PDF file afterwards works (Qt would otherwise keep the failed printer
    // "active" and refuse the file name).
    void noPrinterYet()
    {
        QPrinter &before = m_window->printSetup().printer();
        before.setOutputFormat(QPrinter::PdfFormat);
        before.setOutputFileName(QString());
        before.setPageOrientation(QPageLayout::Landscape);
        print();
        QCOMPARE(m_dialogs->boxes.size(), 1);
        QCOMPARE(m_dialogs->boxes[0].text,
            QStringLiteral("No printer is available. Use Select Printer to choose one, or to "
                           "print to a PDF file."));

        const QString pdf = m_dir.filePath(QStringLiteral("chosen-later.pdf"));
        m_dialogs->onPrinterSetup = [&pdf](QPrinter &printer) {
            printer.setOutputFileName(pdf);
            return printer.outputFileName() == pdf;
        };
        auto form = shownForm();
        QCOMPARE(form->orientationIndex(), 1); // the choices survive
        QTest::mouseClick(form->SelectPrinterButton, Qt::LeftButton);
        QTest::mouseClick(form->PrintButton, Qt::LeftButton);
        QCOMPARE(m_dialogs->boxes.size(), 1);
        QCOMPARE(pdfLines(pdf).size(), 30);
    }
};

QTEST_MAIN(TestPrintout)
#include "tst_printout.moc"
