// The device commands as a user meets them: buttons and accelerators of the real main window,
// against the virtual module on a pseudo-terminal, or a fake port for what a terminal cannot do.
#include "../app/windowtest.h"
#include "fakeport.h"
#include "simprocess.h"

#include "link/serialport.h"
#include "link/transactions.h"
#include "model/fieldvalue.h"

#include <QComboBox>
#include <QDir>
#include <QPushButton>

using zam::ProgramData;

namespace {

const QString kAdvice = QStringLiteral(
    "Ensure Link 1 is off, ZAM is in program mode and correct COM port is selected.");
const QString kSendFailed = QStringLiteral("Could not send request to ZAM.\r\r") + kAdvice;
const QString kReadFailed = QStringLiteral("Could not read data from ZAM.\r\r") + kAdvice;

class RecordingDialogs : public Dialogs
{
public:
    struct Box
    {
        QMessageBox::Icon icon;
        QString title;
        QString text;
    };
    QList<Box> boxes;

    QMessageBox::StandardButton message(QWidget *, QMessageBox::Icon icon, const QString &title,
        const QString &text, QMessageBox::StandardButtons) override
    {
        boxes.append({ icon, title, text });
        return QMessageBox::Ok;
    }
};

void setExtraPorts(const QStringList &paths)
{
    qputenv("ZAMCFG_EXTRA_PORTS", paths.join(QDir::listSeparator()).toLocal8Bit());
}

// What each control shows, in component order.
QStringList shown(TMain &window)
{
    QStringList values;
    for (const auto &c : window.settingControls())
        values << (c.edit ? c.edit->text() : QString::number(c.list->currentIndex()));
    return values;
}

// The controls as a successful Get must leave them for this image.
void verifyControlsShow(TMain &window, const zam::Image &image)
{
    for (const auto &c : window.settingControls()) {
        const int first = c.address.first;
        if (c.edit) {
            QCOMPARE(
                c.edit->text(), QString::number(zam::fieldValue(image, first, c.address.count)));
        } else if (c.field->kind == zam::ControlKind::ToneList) {
            QCOMPARE(c.list->currentIndex(), zam::toneIndex(image[first]));
        } else {
            QCOMPARE(c.list->currentIndex(), std::min<int>(image[first], c.list->count() - 1));
        }
    }
}

} // namespace

class TestLinkWindow : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        portSettings().clear();
        setExtraPorts({});
    }

    void getShowsTheModule()
    {
        zam::Image memory = distinctMemory();
        memory[1] = 9; // beyond the three parity items: the last item
        memory[20] = 0;
        memory[21] = 1;
        memory[22] = 0;
        memory[23] = 0;
        memory[24] = 200; // beyond the field's maximum of 32: shown as it is
        memory[81] = 'Z'; // no tone code: the last item
        memory[82] = 'A';
        SimProcess sim({}, &memory);
        setExtraPorts({ sim.path });
        ProgramData data;
        RecordingDialogs dialogs;
        TMain window(data, &dialogs);
        showAndActivate(&window);

        QTest::mouseClick(window.GetButton, Qt::LeftButton);

        QVERIFY(dialogs.boxes.isEmpty());
        QCOMPARE(window.SeriesEdit->text(), QStringLiteral("2e"));
        QCOMPARE(data.SettingsImage, memory);
        QCOMPARE(data.ReceivedImage, memory);
        verifyControlsShow(window, memory);
        QCOMPARE(control<QComboBox>(window, "MemList001")->currentIndex(), 2);
        QCOMPARE(control<QLineEdit>(window, "MemEdit020_023")->text(), QStringLiteral("65536"));
        QCOMPARE(control<QLineEdit>(window, "MemEdit024")->text(), QStringLiteral("200"));
        QCOMPARE(control<QComboBox>(window, "MemList081")->currentIndex(), 12);
        QCOMPARE(control<QComboBox>(window, "MemList082")->currentIndex(), 1);
        QCOMPARE(QApplication::focusWidget(), window.GetButton);
        QVERIFY(!QApplication::overrideCursor());
    }

    // Send by its accelerator while a box holds a value just typed: the value is sent.
    void sendByAcceleratorSendsTheTypedValue()
    {
        SimProcess sim;
        setExtraPorts({ sim.path });
        ProgramData data;
        RecordingDialogs dialogs;
        TMain window(data, &dialogs);
        showAndActivate(&window);

        auto *box = control<QLineEdit>(window, "MemEdit005");
        box->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), box);
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("77"));
        // A button's accelerator clicks it after a short press animation.
        QTest::keyClick(box, Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(QApplication::focusWidget(), window.SendButton);

        QVERIFY(dialogs.boxes.isEmpty());
        QCOMPARE(data.SettingsImage[5], 77);
        QCOMPARE(window.SeriesEdit->text(), QStringLiteral("2e"));
        QCOMPARE(QApplication::focusWidget(), window.SendButton);
        // The backup before the Send reads every address first.
        QStringList expected = { "?000", "R" };
        for (int a = 0; a < zam::kAddressCount; ++a)
            expected << QString::asprintf("?%03d", a);
        for (int a = 0; a < zam::kAddressCount; ++a)
            expected << QString::asprintf("*%03d%03d\\x0D", a, data.SettingsImage[a]);
        QCOMPARE(sim.requests(), expected);
        QCOMPARE(sim.memory(), data.SettingsImage);
    }

    void identifyShowsSeriesAndRevision()
    {
        SimProcess sim({ "--series", "3", "--revision", "b" });
        setExtraPorts({ sim.path });
        ProgramData data;
        RecordingDialogs dialogs;
        TMain window(data, &dialogs);
        showAndActivate(&window);
        QTest::keyClick(&window, Qt::Key_E, Qt::AltModifier);
        QTRY_COMPARE(window.SeriesEdit->text(), QStringLiteral("3b"));
        QVERIFY(dialogs.boxes.isEmpty());
        QCOMPARE(data.DeviceRevision, 'b');
        QCOMPARE(sim.requests(), (QStringList { "?000", "R" }));
    }

    void failures_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("series");

        QTest::newRow("get: no probe reply")
            << "GetButton" << QStringList { "--silent" } << kReadFailed << "";
        QTest::newRow("get: read reply missing midway")
            << "GetButton" << QStringList { "--fault", "silent@read:050" } << kReadFailed << "2e";
        QTest::newRow("get: identify reply of 3 bytes")
            << "GetButton" << QStringList { "--fault", "short@identify" } << kReadFailed << "";
        QTest::newRow("send: write reply in lower case")
            << "SendButton" << QStringList { "--fault", "garbage@write:010" } << kReadFailed
            << "2e";
        QTest::newRow("send: no probe reply")
            << "SendButton" << QStringList { "--fault", "terminator@probe" } << kReadFailed << "";
        QTest::newRow("identify: bad identify reply")
            << "GetSeriesButton" << QStringList { "--fault", "terminator@identify" } << kReadFailed
            << "";
    }

    // A failure shows one box; the controls and the image stay as they were.
    void failures()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, arguments);
        QFETCH(QString, text);
        QFETCH(QString, series);

        SimProcess sim(arguments, nullptr);
        setExtraPorts({ sim.path });
        ProgramData data;
        data.SettingsImage[4] = 99;
        RecordingDialogs dialogs;
        TMain window(data, &dialogs);
        showAndActivate(&window);
        const QStringList before = shown(window);
        const zam::Image image = data.SettingsImage;

        QTest::mouseClick(window.findChild<QPushButton *>(button), Qt::LeftButton);

        QCOMPARE(dialogs.boxes.size(), 1);
        QCOMPARE(dialogs.boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(dialogs.boxes[0].title, QStringLiteral("Error"));
        QCOMPARE(dialogs.boxes[0].text, text);
        QCOMPARE(window.SeriesEdit->text(), series);
        QCOMPARE(shown(window), before);
        QCOMPARE(data.SettingsImage, image);
        QVERIFY(!QApplication::overrideCursor());
        // The port was closed: it opens again at once.
        SerialPort again(sim.path);
        again.open();
        QVERIFY(again.connected());
    }

    // A failed Get from one module, then a successful Get from an older one: the addresses the
    // older one lacks keep their values, not the bytes the failed Get had read there.
    void addressesLeftOutKeepTheirValues()
    {
        zam::Image newer = distinctMemory();
        newer[31] = 0;
        newer[42] = 0;
        newer[84] = 77;
        SimProcess first({ "--fault", "silent@read:090" }, &newer);
        zam::Image older = zam::kDefaultSettings;
        older[4] = 44;
        older[31] = 0;
        older[42] = 0;
        older[84] = 66; // the module has no such address; its byte is never asked for
        SimProcess second({ "--silent-identify" }, &older);
        setExtraPorts({ first.path });
        ProgramData data;
        RecordingDialogs dialogs;
        TMain window(data, &dialogs);
        showAndActivate(&window);
        control<QComboBox>(window, "MemList031")->setCurrentIndex(1);

        QTest::mouseClick(window.GetButton, Qt::LeftButton);
        QCOMPARE(dialogs.boxes.size(), 1);
        QCOMPARE(data.ReceivedImage[84], 77);
        QCOMPARE(data.SettingsImage, zam::kDefaultSettings);

        window.setPortFactory(
            [&second](const QString &) { return std::make_unique<SerialPort>(second.path); });
        QTest::mouseClick(window.GetButton, Qt::LeftButton);
        QCOMPARE(dialogs.boxes.size(), 1);
        QCOMPARE(window.SeriesEdit->text(), QStringLiteral("2a"));
        zam::Image expected = older;
        expected[31] = zam::kDefaultSettings[31];
        expected[42] = zam::kDefaultSettings[42];
        expected[84] = zam::kDefaultSettings[84];
        QCOMPARE(data.SettingsImage, expected);
        verifyControlsShow(window, expected);
        QCOMPARE(control<QLineEdit>(window, "MemEdit084")->text(), QStringLiteral("10"));
        QVERIFY(!second.requests().contains(QStringLiteral("?084")));
    }

    // With no module to raise CTS the probe's write ends after 1.4 s with nothing sent. Shown in
    // the real message box.
    void noCtsGivesSendFailure()
    {
        setExtraPorts({ QStringLiteral("/dev/ttyFAKE0") });
        FakePort port;
        port.cts = false;
        ProgramData data;
        TMain window(data);
        window.setPortFactory([&port](const QString &location) {
            [&] { QCOMPARE(location, QStringLiteral("/dev/ttyFAKE0")); }();
            return std::make_unique<PortHandle>(port);
        });
        showAndActivate(&window);

        ModalAnswer answer;
        QTest::mouseClick(window.GetButton, Qt::LeftButton);
        QVERIFY(answer.wait());
        QCOMPARE(answer.title, QStringLiteral("Error"));
        QCOMPARE(answer.text, kSendFailed);
        QCOMPARE(answer.icon, QMessageBox::Critical);
        QCOMPARE(port.clock.now(), std::chrono::milliseconds(1400));
        QCOMPARE(port.opened, 1);
        QCOMPARE(port.closed, 1);
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(data.SettingsImage, zam::kDefaultSettings);
        QCOMPARE(window.SeriesEdit->text(), QString());
    }

    void openFailure_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("focusMoves");

        QTest::newRow("get") << "GetButton" << false;
        QTest::newRow("send") << "SendButton" << false;
        QTest::newRow("identify") << "GetSeriesButton" << true;
    }

    void openFailure()
    {
        QFETCH(QString, button);
        QFETCH(bool, focusMoves);

        setExtraPorts({ QStringLiteral("/dev/ttyFAKE0") });
        FakePort port;
        port.opens = false;
        port.openReason = "The device /dev/ttyFAKE0 is busy.";
        ProgramData data;
        RecordingDialogs dialogs;
        TMain window(data, &dialogs);
        window.setPortFactory(
            [&port](const QString &) { return std::make_unique<PortHandle>(port); });
        showAndActivate(&window);
        auto *box = control<QLineEdit>(window, "MemEdit004");
        box->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), box);

        // A click would take the focus itself; the accelerator-free way is the button's click().
        window.findChild<QPushButton *>(button)->click();

        QCOMPARE(dialogs.boxes.size(), 1);
        QCOMPARE(dialogs.boxes[0].title, QStringLiteral("Communications Error"));
        QString text = QStringLiteral(
            "Unable to open /dev/ttyFAKE0.\n\nPort may be in use by another program.");
#ifdef Q_OS_LINUX
        text += QStringLiteral("\n\nThe device /dev/ttyFAKE0 is busy.");
#endif
        QCOMPARE(dialogs.boxes[0].text, text);
        QCOMPARE(QApplication::focusWidget() != box, focusMoves);
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(port.writes, 0);
    }

    void openFailureOfAMissingDevice()
    {
        setExtraPorts({ QStringLiteral("/dev/ttyZAMNONE") });
        ProgramData data;
        RecordingDialogs dialogs;
        TMain window(data, &dialogs);
        window.GetButton->click();
        QCOMPARE(dialogs.boxes.size(), 1);
        QCOMPARE(dialogs.boxes[0].title, QStringLiteral("Communications Error"));
        const QString text = dialogs.boxes[0].text;
        QVERIFY2(text.startsWith(QStringLiteral(
                     "Unable to open /dev/ttyZAMNONE.\n\nPort may be in use by another program.")),
            qPrintable(text));
#ifdef Q_OS_LINUX
        QVERIFY2(text.contains(QStringLiteral("\n\nThe device /dev/ttyZAMNONE does not exist")),
            qPrintable(text));
#endif
    }

    // The adapter fails midway: the command ends with the port's own message; the port is closed,
    // the cursor restored, nothing changed, and the next command works.
    void portErrorMidTransfer()
    {
        setExtraPorts({ QStringLiteral("/dev/ttyFAKE0") });
        FakePort port;
        port.module.memory = distinctMemory();
        port.failAtWrite = 20;
        ProgramData data;
        RecordingDialogs dialogs;
        TMain window(data, &dialogs);
        window.setPortFactory(
            [&port](const QString &) { return std::make_unique<PortHandle>(port); });
        showAndActivate(&window);

        QTest::mouseClick(window.GetButton, Qt::LeftButton);
        QCOMPARE(dialogs.boxes.size(), 1);
        QCOMPARE(dialogs.boxes[0].title, QStringLiteral("ZAM Series 2"));
        QVERIFY(dialogs.boxes[0].text.contains(QStringLiteral("device unplugged")));
        QVERIFY(!port.connected());
        QCOMPARE(port.closed, 1);
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(data.SettingsImage, zam::kDefaultSettings);

        QTest::mouseClick(window.GetButton, Qt::LeftButton);
        QCOMPARE(dialogs.boxes.size(), 1);
        QCOMPARE(data.SettingsImage, port.module.memory);
        QCOMPARE(port.closed, 2);
    }

    // An invalid number in the focused box ends the command before anything is sent.
    void exitHandlingErrorEndsTheCommand()
    {
        setExtraPorts({ QStringLiteral("/dev/ttyFAKE0") });
        FakePort port;
        ProgramData data;
        RecordingDialogs dialogs;
        TMain window(data, &dialogs);
        window.setPortFactory(
            [&port](const QString &) { return std::make_unique<PortHandle>(port); });
        showAndActivate(&window);
        auto *box = control<QLineEdit>(window, "MemEdit004");
        box->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), box);
        window.suspendChangeCheck(box);
        box->setText(QStringLiteral("-"));
        window.resumeChangeCheck(box);

        QTest::keyClick(box, Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(dialogs.boxes.size(), 1);
        QCOMPARE(dialogs.boxes[0].title, QStringLiteral("ZAM Series 2"));
        QCOMPARE(dialogs.boxes[0].text, QStringLiteral("'-' is not a valid integer value."));
        QCOMPARE(port.opened, 1);
        QCOMPARE(port.writes, 0);
        QVERIFY(!port.connected());
        QVERIFY(!QApplication::overrideCursor());
        // The box keeps the focus and its exit handling runs again when it is left.
        QCOMPARE(QApplication::focusWidget(), box);
        window.suspendChangeCheck(box);
        box->setText(QStringLiteral("5"));
        window.resumeChangeCheck(box);
        QTest::keyClick(box, Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(port.closed, 2);
        QCOMPARE(dialogs.boxes.size(), 1);
        QCOMPARE(data.SettingsImage[4], 5);
        QCOMPARE(port.module.memory[4], 5);
    }
};

QTEST_MAIN(TestLinkWindow)
#include "tst_linkwindow.moc"
