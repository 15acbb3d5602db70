// The port check and the ports' stable names in the windows, driven as a person drives them: the
// Help menu's item, the button in the box of a port that will not open, the COM Port list's
// tooltips and remembered adapter, and the Batch window's sockets.
#include "app/windowtest.h"
#include "batch/batchwindow.h"
#include "fixturesystem.h"
#include "ports/portcheckdialog.h"
#include "ports/portmemory.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>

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
        firstReport = dialog->ReportText->toPlainText();
        firstSummary = dialog->SummaryLabel->text();
        if (m_between) {
            m_between();
            QTest::mouseClick(dialog->AgainButton, Qt::LeftButton);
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
                                << "usb-FTDI_FT232R_USB_UART_A12345-if00-port0 (absent)" << ftdi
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
            if (window.ComPortComboBox->currentText().endsWith(QLatin1String("(absent)"))) {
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
