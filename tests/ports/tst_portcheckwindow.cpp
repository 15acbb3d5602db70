// The port check and the ports' stable names in the windows, driven as a person drives them: the
// Help menu's item, the button in the box of a port that will not open, the COM Port list's
// tooltips and remembered adapter, and the Batch window's sockets.
#include "app/windowtest.h"
#include "batch/batchwindow.h"
#include "fixturesystem.h"
#include "ports/portcheckdialog.h"
#include "ports/portmemory.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMutex>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStyleOptionComboBox>
#include <QThread>
#include <QWaitCondition>

namespace {

QList<PortEntry> g_ports;

QList<PortEntry> fixturePorts()
{
    return g_ports;
}

// Answers the port check when it appears: records what it showed, optionally clicks Check Again
// after changing the machine, then closes it with its Close button.
class CheckAnswer : public QObject
{
public:
    explicit CheckAnswer(std::function<void()> betweenChecks = {})
        : m_between(std::move(betweenChecks))
    {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] { poll(); });
        m_timer.start();
    }

    bool seen = false;
    QString title;
    QString chosenPort;
    QString firstReport;
    QString firstSummary;
    QString secondReport;
    QString secondSummary;

private:
    void poll()
    {
        auto *dialog = qobject_cast<PortCheckDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        m_timer.stop();
        seen = true;
        title = dialog->windowTitle();
        chosenPort = dialog->PortComboBox->currentText();
        // The check runs on a thread of its own; its reports arrive while the window goes on.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->checking(), 20000);
        firstReport = dialog->ReportText->toPlainText();
        firstSummary = dialog->SummaryLabel->text();
        if (m_between) {
            m_between();
            QTest::mouseClick(dialog->AgainButton, Qt::LeftButton);
            QVERIFY(dialog->checking());
            QTRY_VERIFY_WITH_TIMEOUT(!dialog->checking(), 20000);
            secondReport = dialog->ReportText->toPlainText();
            secondSummary = dialog->SummaryLabel->text();
        }
        QTest::mouseClick(dialog->CloseButton, Qt::LeftButton);
    }

    std::function<void()> m_between;
    QTimer m_timer;
};

// Says yes to the port check the box of status 7 offers, and records the box.
class CheckingDialogs : public Dialogs
{
public:
    QStringList boxes;
    bool check = true; // the answer to the box's offer
    bool portNotOpened(QWidget *, const QString &title, const QString &text) override
    {
        boxes << title + QLatin1Char('|') + text;
        return check;
    }
    QMessageBox::StandardButton message(QWidget *, QMessageBox::Icon, const QString &title,
        const QString &text, QMessageBox::StandardButtons) override
    {
        boxes << title + QLatin1Char('|') + text;
        return QMessageBox::Ok;
    }
};

// The absent adapter's item as the window lays the list out: its mark lies within what the
// closed list shows of its text, and the tooltip and the accessible texts say it too.
void verifyMarkShown(QComboBox *list, const QString &adapter)
{
    QWidget *window = list->window();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QStyleOptionComboBox option;
    option.initFrom(list);
    option.currentText = list->currentText();
    option.editable = list->isEditable();
    option.frame = list->hasFrame();
    option.subControls = QStyle::SC_All;
    const QRect field = list->style()->subControlRect(
        QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
    const QString text = list->currentText();
    const QString mark = QStringLiteral("(absent)");
    const qsizetype end = text.indexOf(mark) + mark.size();
    QVERIFY(end >= mark.size());
    const int needed = list->fontMetrics().horizontalAdvance(text.left(end));
    QVERIFY2(needed <= field.width(),
        qPrintable(QStringLiteral("%1 px of \"%2\" needed up to the mark, %3 px shown")
                       .arg(needed)
                       .arg(text)
                       .arg(field.width())));
    const int item = list->currentIndex();
    QVERIFY(
        list->itemData(item, Qt::ToolTipRole).toString().contains(QLatin1String("not plugged in")));
    QVERIFY(list->itemData(item, Qt::ToolTipRole).toString().contains(adapter));
    QCOMPARE(list->itemData(item, Qt::AccessibleTextRole).toString(),
        QStringLiteral("Absent adapter: ") + QFileInfo(adapter).fileName());
    QVERIFY(list->itemData(item, Qt::AccessibleDescriptionRole)
                .toString()
                .contains(QLatin1String("not plugged in")));
}

} // namespace

class TestPortCheckWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { setSystemPortSource(fixturePorts); }

    void init()
    {
        portSettings().clear();
        qputenv("ZAMCFG_EXTRA_PORTS", QByteArray());
        g_ports.clear();
    }

    // Help > Check Serial Ports... on a laptop whose FT232R has the 16 ms timer; set to 1 ms by a
    // udev rule meanwhile, Check Again shows it fine.
    void fromTheHelpMenu()
    {
        FixtureSystem system;
        // An adapter whose driver keeps its timer: only a rule brings it to 1 ms.
        UsbAdapter adapter = FixtureSystem::ft232r();
        adapter.driver = QStringLiteral("usbserial_generic");
        system.addUsb(adapter);
        g_ports = { { QStringLiteral("ttyUSB0"), QStringLiteral("/dev/ttyUSB0") } };
        zam::ProgramData data;
        TMain window(data, QStringList(), nullptr, nullptr, TMain::PortListing::AfterFirstPaint);
        window.setDoctorContext({ system.roots(),
            FixtureSystem::tech({ FixtureSystem::kTechGid, FixtureSystem::nodeGroup() }),
            [](const QString &) {
                return CtsReading { CtsState::On, {} };
            } });
        showAndActivate(&window);

        QCOMPARE(window.CheckPortsMenuItem->text(), QStringLiteral("Check Serial &Ports..."));
        auto *help = window.menuBar()->findChild<QMenu *>(QStringLiteral("HelpMenu"));
        QVERIFY(help->actions().contains(window.CheckPortsMenuItem));

        CheckAnswer answer([&] {
            system.write(QStringLiteral("sys/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/"
                                        "ttyUSB0/latency_timer"),
                QStringLiteral("1\n"));
        });
        // Opened as a person opens it: Alt+H, then the item's accelerator.
        QTest::keyClick(&window, Qt::Key_H, Qt::AltModifier);
        QTRY_VERIFY(help->isVisible());
        QTest::keyClick(help, Qt::Key_P);
        QTRY_VERIFY(answer.seen);
        QCOMPARE(answer.title, QStringLiteral("Check Serial Ports"));
        QCOMPARE(answer.chosenPort, QStringLiteral("ttyUSB0"));
        QVERIFY2(answer.firstReport.contains(QLatin1String("PROBLEM latency: latency timer 16 ms")),
            qPrintable(answer.firstReport));
        QVERIFY(answer.firstReport.contains(QLatin1String("ATTR{latency_timer}=\"1\"")));
        QVERIFY(answer.firstSummary.startsWith(QLatin1String("Problems found on 1 port")));
        QVERIFY2(answer.secondReport.contains(QLatin1String("ok      latency: latency timer 1 ms")),
            qPrintable(answer.secondReport));
        QCOMPARE(answer.secondSummary, QStringLiteral("All fine."));
    }

    // The check runs off the window's thread: while a port is being checked the window answers,
    // says which port of how many it is at, and the reports come in as each port is done.
    void checksOffTheWindowsThread()
    {
        FixtureSystem system;
        system.addUsb(FixtureSystem::ft232r());
        system.addUsb(FixtureSystem::ch340());
        const QList<PortEntry> ports { { QStringLiteral("ttyUSB0"),
                                           QStringLiteral("/dev/ttyUSB0") },
            { QStringLiteral("ttyUSB1"), QStringLiteral("/dev/ttyUSB1") } };
        // Each port's CTS reading waits for the test's word (or gives up after a while, so that
        // a check run on the window's thread fails the test rather than hanging it).
        QMutex mutex;
        QWaitCondition word;
        int allowed = 0;
        int reading = 0;
        QList<QThread *> threads;
        const DoctorContext context { system.roots(),
            FixtureSystem::tech({ FixtureSystem::kTechGid, FixtureSystem::nodeGroup() }),
            [&](const QString &) {
                QMutexLocker lock(&mutex);
                threads << QThread::currentThread();
                ++reading;
                QDeadlineTimer deadline(5000);
                while (allowed < reading && !deadline.hasExpired())
                    word.wait(&mutex, deadline);
                return CtsReading { CtsState::On, {} };
            } };
        const auto allow = [&] {
            QMutexLocker lock(&mutex);
            ++allowed;
            word.wakeAll();
        };
        const auto readingNow = [&] {
            QMutexLocker lock(&mutex);
            return reading;
        };
        PortCheckDialog dialog(context, ports, QString());
        dialog.show();
        QVERIFY(dialog.checking());
        QTRY_COMPARE(readingNow(), 1);
        QTRY_COMPARE(dialog.SummaryLabel->text(), QStringLiteral("Checking ttyUSB0 (1 of 2)..."));
        QVERIFY(dialog.CheckProgress->isVisible());
        QCOMPARE(dialog.CheckProgress->maximum(), 2);
        QCOMPARE(dialog.CheckProgress->value(), 0);
        QVERIFY(!dialog.AgainButton->isEnabled());
        QVERIFY(dialog.ReportText->toPlainText().isEmpty());
        allow();
        QTRY_COMPARE(readingNow(), 2);
        QTRY_COMPARE(dialog.SummaryLabel->text(), QStringLiteral("Checking ttyUSB1 (2 of 2)..."));
        QCOMPARE(dialog.CheckProgress->value(), 1);
        QVERIFY(dialog.ReportText->toPlainText().startsWith(QLatin1String("/dev/ttyUSB0\n")));
        QVERIFY(!dialog.ReportText->toPlainText().contains(QLatin1String("/dev/ttyUSB1")));
        allow();
        QTRY_VERIFY(!dialog.checking());
        QVERIFY(!dialog.CheckProgress->isVisible());
        QVERIFY(dialog.AgainButton->isEnabled());
        QVERIFY(dialog.ReportText->toPlainText().contains(QLatin1String("\n/dev/ttyUSB1\n")));
        QCOMPARE(dialog.SummaryLabel->text(), QStringLiteral("All fine."));
        for (QThread *thread : threads)
            QVERIFY(thread != dialog.thread());

        // Another port chosen while a check runs: that one is given up, and the chosen port's
        // report is what stays.
        dialog.PortComboBox->setCurrentIndex(1);
        QTRY_COMPARE(readingNow(), 3);
        dialog.PortComboBox->setCurrentIndex(2);
        allow();
        QTRY_COMPARE(readingNow(), 4);
        allow();
        QTRY_VERIFY(!dialog.checking());
        QVERIFY2(dialog.ReportText->toPlainText().startsWith(QLatin1String("/dev/ttyUSB1\n")),
            qPrintable(dialog.ReportText->toPlainText()));
        QVERIFY(!dialog.ReportText->toPlainText().contains(QLatin1String("/dev/ttyUSB0")));
    }

    // The real box of a port that will not open, with its button: the check opens on that port.
    void fromTheBoxOfStatus7()
    {
        FixtureSystem system;
        system.addUsb(FixtureSystem::pl2303());
        QTemporaryDir dir;
        const QString gone = dir.filePath(QStringLiteral("ttyUSB9"));
        g_ports = { { QStringLiteral("ttyUSB9"), gone } };
        zam::ProgramData data;
        TMain window(data);
        window.setDoctorContext({ system.roots(), FixtureSystem::tech({}), [](const QString &) {
                                     return CtsReading { CtsState::On, {} };
                                 } });
        showAndActivate(&window);

        CheckAnswer check;
        QString boxText;
        QTimer pressCheck;
        pressCheck.setInterval(10);
        connect(&pressCheck, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            pressCheck.stop();
            boxText = box->text();
            auto *button = box->findChild<QPushButton *>(QStringLiteral("CheckPortsButton"));
            QVERIFY(button);
            QCOMPARE(button->text(), QStringLiteral("Check Serial &Ports..."));
            QTest::mouseClick(button, Qt::LeftButton);
        });
        pressCheck.start();
        QTest::mouseClick(window.GetButton, Qt::LeftButton);
        QTRY_VERIFY(check.seen);
        QVERIFY(
            boxText.startsWith(QStringLiteral("Unable to open ttyUSB9.\n\nPort may be in use")));
        QCOMPARE(check.chosenPort, QStringLiteral("ttyUSB9"));
        QVERIFY2(check.firstReport.contains(gone + QStringLiteral(" does not exist.")),
            qPrintable(check.firstReport));
    }

    // The same box by keyboard: Escape closes it as OK does, and the button's accelerator opens
    // the check.
    void boxOfStatus7ByKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("checks");
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false;
        QTest::newRow("Alt+P") << int(Qt::Key_P) << int(Qt::AltModifier) << true;
    }
    void boxOfStatus7ByKeys()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, checks);
        FixtureSystem system;
        QTemporaryDir dir;
        g_ports = { { QStringLiteral("ttyUSB9"), dir.filePath(QStringLiteral("ttyUSB9")) } };
        zam::ProgramData data;
        TMain window(data);
        window.setDoctorContext({ system.roots(), FixtureSystem::tech({}), readCts });
        showAndActivate(&window);

        CheckAnswer check;
        bool pressed = false;
        bool leftOpen = false;
        QTimer press;
        press.setInterval(10);
        connect(&press, &QTimer::timeout, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            press.stop();
            pressed = true;
            QTest::keyClick(box, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            // A box the key left open is closed here, so that the test can say so.
            QTimer::singleShot(2000, box, [&leftOpen, box] {
                leftOpen = true;
                box->reject();
            });
        });
        press.start();
        QTest::mouseClick(window.GetButton, Qt::LeftButton);
        QTRY_VERIFY(pressed);
        QVERIFY(!leftOpen);
        if (checks) {
            QTRY_VERIFY(check.seen);
            QCOMPARE(check.chosenPort, QStringLiteral("ttyUSB9"));
        } else {
            QTRY_VERIFY(!QApplication::activeModalWidget());
            QTest::qWait(100);
            QVERIFY(!check.seen);
        }
    }

    // Through the seam: the window asks the Dialogs, and opens the check only on a yes.
    void statusBoxThroughTheSeam()
    {
        FixtureSystem system;
        QTemporaryDir dir;
        g_ports = { { QStringLiteral("ttyUSB9"), dir.filePath(QStringLiteral("ttyUSB9")) } };
        CheckingDialogs dialogs;
        zam::ProgramData data;
        TMain window(data, &dialogs);
        window.setDoctorContext({ system.roots(), FixtureSystem::tech({}), readCts });
        showAndActivate(&window);
        CheckAnswer check;
        window.GetSeriesButtonClick();
        QTRY_VERIFY(check.seen);
        QCOMPARE(dialogs.boxes.size(), 1);
        QVERIFY(dialogs.boxes[0].startsWith(
            QLatin1String("Communications Error|Unable to open ttyUSB9.")));
    }

    // The COM Port list: each port's adapter in its tooltip; the adapter remembered beside the
    // port is chosen again under its new name; absent, it shows as absent.
    void rememberedAdapter_data()
    {
        QTest::addColumn<QStringList>("plugged"); // which adapters are listed now
        QTest::addColumn<QString>("storedPort");
        QTest::addColumn<QString>("storedAdapter");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("portName");
        QTest::addColumn<QString>("storedAfter");

        const QString ftdi
            = QStringLiteral("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A12345-if00-port0");
        // Last run the FT232R was ttyUSB0; now the CH340 came first and has that name.
        QTest::newRow("back as ttyUSB1")
            << QStringList { "ch340", "ftdi" } << "ttyUSB0" << ftdi << "ttyUSB1"
            << "ttyUSB1"
            << "ttyUSB1";
        QTest::newRow("same name as before")
            << QStringList { "ftdi" } << "TTYUSB1" << ftdi << "ttyUSB1"
            << "TTYUSB1"
            << "TTYUSB1";
        // Not silently replaced by the CH340 that has its old name.
        QTest::newRow("absent") << QStringList { "ch340" } << "ttyUSB0" << ftdi
                                << "(absent) usb-FTDI_FT232R_USB_UART_A12345-if00-port0" << ftdi
                                << "ttyUSB0";
        // No adapter remembered: the stored name chooses as it always did.
        QTest::newRow("no adapter stored") << QStringList { "ch340", "ftdi" } << "ttyUSB1"
                                           << ""
                                           << "ttyUSB1"
                                           << "ttyUSB1"
                                           << "ttyUSB1";
        // A stored by-id name chooses the port it leads to and is what the window opens.
        QTest::newRow("by-id name stored") << QStringList { "ch340", "ftdi" } << ftdi << ""
                                           << "ttyUSB1" << ftdi << ftdi;
    }
    void rememberedAdapter()
    {
        QFETCH(QStringList, plugged);
        QFETCH(QString, storedPort);
        QFETCH(QString, storedAdapter);
        FixtureSystem system;
        UsbAdapter ch340 = FixtureSystem::ch340();
        ch340.tty = QStringLiteral("ttyUSB0");
        ch340.devNumbers = QStringLiteral("188:0");
        UsbAdapter ftdi = FixtureSystem::ft232r();
        ftdi.tty = QStringLiteral("ttyUSB1");
        ftdi.devNumbers = QStringLiteral("188:1");
        for (const QString &which : plugged) {
            const UsbAdapter &a = which == QLatin1String("ftdi") ? ftdi : ch340;
            system.addUsb(a);
            g_ports.append({ a.tty, QStringLiteral("/dev/") + a.tty });
        }
        qputenv("ZAMCFG_ROOT", system.root.toLocal8Bit());
        portSettings().setValue("ComPort", storedPort);
        if (!storedAdapter.isEmpty())
            portSettings().setValue("ComPortAdapter", storedAdapter);

        CheckingDialogs dialogs;
        dialogs.check = false;
        {
            zam::ProgramData data;
            TMain window(data, &dialogs);
            QTEST(window.ComPortComboBox->currentText(), "chosen");
            QTEST(window.portName(), "portName");
            QTEST(portSettings().value("ComPort").toString(), "storedAfter");
            const int ftdiItem = window.ComPortComboBox->findText(QStringLiteral("ttyUSB1"));
            if (ftdiItem >= 0) {
                const QString tip
                    = window.ComPortComboBox->itemData(ftdiItem, Qt::ToolTipRole).toString();
                QVERIFY2(tip.contains(QLatin1String("USB ids: 0403:6001")), qPrintable(tip));
                QVERIFY(tip.contains(QLatin1String("by-path: /dev/serial/by-path/")));
            }
            if (window.ComPortComboBox->currentText().startsWith(QLatin1String("(absent)"))) {
                verifyMarkShown(window.ComPortComboBox, storedAdapter);
                // A Get says the adapter is not there, naming it.
                QVERIFY(window.GetButton->isEnabled());
                window.GetButtonClick();
                QCOMPARE(dialogs.boxes.size(), 1);
                QVERIFY2(
                    dialogs.boxes[0].contains(storedAdapter + QStringLiteral(" does not exist")),
                    qPrintable(dialogs.boxes[0]));
                window.close();
                // Still waited for after closing.
                QCOMPARE(portSettings().value("ComPortAdapter").toString(), storedAdapter);
                QCOMPARE(portSettings().value("ComPort").toString(), storedPort);
            } else {
                window.close();
                QCOMPARE(portSettings().value("ComPortAdapter").toString(),
                    window.ComPortComboBox->currentText() == QLatin1String("ttyUSB1")
                        ? QStringLiteral(
                            "/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A12345-if00-port0")
                        : QStringLiteral("/dev/serial/by-id/usb-1a86_USB_Serial-if00-port0"));
            }
        }
        qunsetenv("ZAMCFG_ROOT");
    }

    // Two CH340 without serial numbers share one by-id name, whose link leads to the one plugged
    // in last: the window remembers the socket (by-path) instead, says so in the tooltip, and a
    // shared name stored before chooses nothing. After a replug in the other order the adapter
    // in the remembered socket is chosen under its new name.
    void sharedByIdName_data()
    {
        QTest::addColumn<bool>("swapped"); // the socket-3 adapter came up as ttyUSB1 this time
        QTest::addColumn<QString>("storedPort");
        QTest::addColumn<QString>("storedAdapter");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("rememberedSocket");
        const QString socket3 = QStringLiteral("/dev/serial/by-path/") + FixtureSystem::byPath(3);
        const QString shared = QStringLiteral("/dev/serial/by-id/usb-1a86_USB_Serial-if00-port0");
        // The link leads to the adapter in socket 4, plugged in last.
        QTest::newRow("the one without the link") << false << "ttyUSB0"
                                                  << ""
                                                  << "ttyUSB0" << 3;
        QTest::newRow("the one the link leads to") << false << "ttyUSB1"
                                                   << ""
                                                   << "ttyUSB1" << 4;
        QTest::newRow("back in its socket under the other name")
            << true << "ttyUSB0" << socket3 << "ttyUSB1" << 3;
        // The stored name is ttyUSB0's.
        QTest::newRow("a shared by-id name stored before")
            << false << "ttyUSB0" << shared << "ttyUSB0" << 3;
    }
    void sharedByIdName()
    {
        QFETCH(bool, swapped);
        QFETCH(QString, storedPort);
        QFETCH(QString, storedAdapter);
        FixtureSystem system;
        for (int socket : { 3, 4 }) {
            UsbAdapter a = FixtureSystem::ch340();
            const int n = (socket == 3) != swapped ? 0 : 1;
            a.tty = QStringLiteral("ttyUSB%1").arg(n);
            a.busPort = socket;
            a.devNumbers = QStringLiteral("188:%1").arg(n);
            system.addUsb(a);
        }
        g_ports = { { QStringLiteral("ttyUSB0"), QStringLiteral("/dev/ttyUSB0") },
            { QStringLiteral("ttyUSB1"), QStringLiteral("/dev/ttyUSB1") } };
        qputenv("ZAMCFG_ROOT", system.root.toLocal8Bit());
        portSettings().setValue("ComPort", storedPort);
        if (!storedAdapter.isEmpty())
            portSettings().setValue("ComPortAdapter", storedAdapter);
        {
            CheckingDialogs dialogs;
            zam::ProgramData data;
            TMain window(data, &dialogs);
            QTEST(window.ComPortComboBox->currentText(), "chosen");
            for (int i = 0; i < 2; ++i) {
                const QString tip = window.ComPortComboBox->itemData(i, Qt::ToolTipRole).toString();
                QVERIFY2(tip.contains(QLatin1String("a shared name")), qPrintable(tip));
            }
            // The Batch window's list says it too.
            window.BatchProgrammingClick();
            BatchWindow *batch = window.batchWindow();
            QVERIFY(batch);
            auto *list = batch->findChild<QListWidget *>(QStringLiteral("PortList"));
            QVERIFY(list);
            for (const QString &port : { QStringLiteral("ttyUSB0"), QStringLiteral("ttyUSB1") }) {
                const QList<QListWidgetItem *> items = list->findItems(port, Qt::MatchExactly);
                QCOMPARE(items.size(), 1);
                QVERIFY2(items[0]->toolTip().contains(QLatin1String("a shared name")),
                    qPrintable(items[0]->toolTip()));
            }
            batch->close();
            window.close();
        }
        // Remembered by its socket, whatever its tty.
        QFETCH(int, rememberedSocket);
        QCOMPARE(portSettings().value("ComPortAdapter").toString(),
            QStringLiteral("/dev/serial/by-path/") + FixtureSystem::byPath(rememberedSocket));
        qunsetenv("ZAMCFG_ROOT");
    }

    // The Batch window offers each adapter's USB socket by its by-path name.
    void batchWindowOffersSockets()
    {
        FixtureSystem system;
        system.addUsb(FixtureSystem::ft232r());
        g_ports = { { QStringLiteral("ttyUSB0"), QStringLiteral("/dev/ttyUSB0") } };
        qputenv("ZAMCFG_ROOT", system.root.toLocal8Bit());
        CheckingDialogs dialogs;
        zam::ProgramData data;
        TMain window(data, &dialogs);
        window.BatchProgrammingClick();
        BatchWindow *batch = window.batchWindow();
        QVERIFY(batch);
        auto *list = batch->findChild<QListWidget *>(QStringLiteral("PortList"));
        QVERIFY(list);
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->item(i)->text();
        QCOMPARE(items,
            QStringList({ QStringLiteral("ttyUSB0"),
                QStringLiteral("/dev/serial/by-path/pci-0000:00:14.0-usb-0:2:1.0-port0") }));
        batch->close();
        qunsetenv("ZAMCFG_ROOT");
    }
};

QTEST_MAIN(TestPortCheckWindow)
#include "tst_portcheckwindow.moc"
