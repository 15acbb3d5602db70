// The device commands as a user meets them: buttons and accelerators of the real main window,
// against the virtual module on a pseudo-terminal, or a fake port for what a terminal cannot do.
#include "../app/windowtest.h"
#include "fakeport.h"
#include "simprocess.h"

#include "link/serialport.h"
#include "link/transactions.h"
#include "model/fieldvalue.h"

#include <QClipboard>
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
        bool portOpen; // whether the watched port was open when the box came
        bool hourGlass; // whether the hour-glass was showing then
    };
    QList<Box> boxes;
    const zam::Port *watched = nullptr;

    QMessageBox::StandardButton message(QWidget *, QMessageBox::Icon icon, const QString &title,
        const QString &text, QMessageBox::StandardButtons) override
    {
        boxes.append({ icon, title, text, watched && watched->connected(),
            QApplication::overrideCursor() != nullptr });
        return QMessageBox::Ok;
    }

    // The box of a port that did not open, recorded as any other; its port check not asked for.
    bool portNotOpened(QWidget *parent, const QString &title, const QString &text) override
    {
        message(parent, QMessageBox::Critical, title, text, QMessageBox::Ok);
        return false;
    }
};

void setExtraPorts(const QStringList &paths)
{
    qputenv("ZAMCFG_EXTRA_PORTS", paths.join(QDir::listSeparator()).toLocal8Bit());
}

// Notes the cursor at every request the window sends.
class CursorWatchingPort : public PortHandle
{
public:
    CursorWatchingPort(zam::Port &target, QList<bool> &hourGlass)
        : PortHandle(target)
        , m_hourGlass(hourGlass)
    {
    }
    std::size_t write(const std::uint8_t *b, std::size_t n) override
    {
        const QCursor *cursor = QApplication::overrideCursor();
        m_hourGlass.append(cursor && cursor->shape() == Qt::WaitCursor);
        return PortHandle::write(b, n);
    }

private:
    QList<bool> &m_hourGlass;
};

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
        QTest::newRow("send: write reply ok in lower case")
            << "SendButton" << QStringList { "--fault", "lower@write:010" } << kReadFailed << "2e";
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

    // The hour-glass shows while Get and Send hold the window, not during an identification;
    // the message box comes only once the port is closed and the cursor restored.
    void cursorAndMessageOrder_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("hourGlass");
        QTest::newRow("get") << "GetButton" << true;
        QTest::newRow("send") << "SendButton" << true;
        QTest::newRow("identify") << "GetSeriesButton" << false;
    }

    void cursorAndMessageOrder()
    {
        QFETCH(QString, button);
        QFETCH(bool, hourGlass);

        setExtraPorts({ QStringLiteral("/dev/ttyFAKE0") });
        FakePort port;
        QList<bool> cursorAtWrites;
        ProgramData data;
        RecordingDialogs dialogs;
        dialogs.watched = &port;
        TMain window(data, &dialogs);
        window.setPortFactory([&](const QString &) {
            return std::make_unique<CursorWatchingPort>(port, cursorAtWrites);
        });
        showAndActivate(&window);
        auto *pressed = window.findChild<QPushButton *>(button);

        QTest::mouseClick(pressed, Qt::LeftButton);
        QVERIFY(dialogs.boxes.isEmpty());
        QVERIFY(cursorAtWrites.size() >= 2);
        QCOMPARE(cursorAtWrites, QList<bool>(cursorAtWrites.size(), hourGlass));
        QVERIFY(!QApplication::overrideCursor());

        // A failure: the box comes after the port has closed and the cursor is back.
        port.module.faults.push_back(*parseFault("short@identify"));
        cursorAtWrites.clear();
        QTest::mouseClick(pressed, Qt::LeftButton);
        QCOMPARE(dialogs.boxes.size(), 1);
        QCOMPARE(dialogs.boxes[0].text, kReadFailed);
        QVERIFY(!dialogs.boxes[0].portOpen);
        QVERIFY(!dialogs.boxes[0].hourGlass);
        QCOMPARE(cursorAtWrites, QList<bool>(2, hourGlass));
        // SeriesEdit keeps what the earlier exchange showed.
        QCOMPARE(window.SeriesEdit->text(), QStringLiteral("2e"));
    }

    // Bytes waiting in the input when a command starts are stale and are discarded.
    void waitingInputDiscarded()
    {
        setExtraPorts({ QStringLiteral("/dev/ttyFAKE0") });
        FakePort port;
        port.module.memory = distinctMemory();
        port.addInput({ 'O', 'K', 0x0D, 0x07 });
        ProgramData data;
        RecordingDialogs dialogs;
        TMain window(data, &dialogs);
        window.setPortFactory(
            [&port](const QString &) { return std::make_unique<PortHandle>(port); });
        showAndActivate(&window);
        QTest::mouseClick(window.GetButton, Qt::LeftButton);
        QVERIFY(dialogs.boxes.isEmpty());
        QCOMPARE(data.SettingsImage, port.module.memory);
    }

    // With CTS off a request is not sent: "Could not send request to ZAM." after the request's
    // write time-out, at the probe, the identify request, a read request in the middle of a Get
    // or a write request in the middle of a Send; on a USB adapter that takes the bytes into its
    // chip as on a line whose driver keeps them.
    void ctsOffMidway_data()
    {
        QTest::addColumn<bool>("adapter");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("ctsOffFromWrite");
        QTest::addColumn<QString>("series");
        QTest::addColumn<int>("waited");

        for (bool adapter : { true, false }) {
            const char *kind = adapter ? "adapter" : "pseudo-terminal";
            QTest::addRow("%s: get, probe", kind) << adapter << "GetButton" << 0 << "" << 1400;
            QTest::addRow("%s: identify, identify request", kind)
                << adapter << "GetSeriesButton" << 1 << "" << 1100;
            QTest::addRow("%s: get, read request of 040", kind)
                << adapter << "GetButton" << 2 + 40 << "2e" << 1400;
            // The backup before the Send reads all 100 addresses first.
            QTest::addRow("%s: send, write request of 061", kind)
                << adapter << "SendButton" << 2 + 100 + 61 << "2e" << 1800;
        }
    }

    void ctsOffMidway()
    {
        QFETCH(bool, adapter);
        QFETCH(QString, button);
        QFETCH(int, ctsOffFromWrite);
        QFETCH(QString, series);
        QFETCH(int, waited);

        setExtraPorts({ QStringLiteral("/dev/ttyFAKE0") });
        FakePort port;
        port.adapter = adapter;
        port.ctsOffFromWrite = ctsOffFromWrite;
        port.module.memory = distinctMemory();
        ProgramData data;
        data.SettingsImage[4] = 99;
        RecordingDialogs dialogs;
        dialogs.watched = &port;
        TMain window(data, &dialogs);
        window.setPortFactory(
            [&port](const QString &) { return std::make_unique<PortHandle>(port); });
        showAndActivate(&window);
        const QStringList before = shown(window);
        const zam::Image image = data.SettingsImage;

        QTest::mouseClick(window.findChild<QPushButton *>(button), Qt::LeftButton);

        QCOMPARE(dialogs.boxes.size(), 1);
        QCOMPARE(dialogs.boxes[0].title, QStringLiteral("Error"));
        QCOMPARE(dialogs.boxes[0].text, kSendFailed);
        QVERIFY(!dialogs.boxes[0].portOpen);
        QCOMPARE(port.writes, ctsOffFromWrite + 1);
        QCOMPARE(port.clock.now() - port.writeTimes.back(), std::chrono::milliseconds(waited));
        QCOMPARE(window.SeriesEdit->text(), series);
        QCOMPARE(shown(window), before);
        QCOMPARE(data.SettingsImage, image);
        if (button == "SendButton") {
            // Written and acknowledged up to the failing address; nothing from there on.
            for (int a = 0; a < zam::kAddressCount; ++a)
                QCOMPARE(port.module.memory[a], a < 61 ? image[a] : distinctMemory()[a]);
        }
    }

    // A driver with modem lines that will not drop DTR: the port counts as not opened.
    void dtrRefusedIsAnOpenFailure()
    {
        setExtraPorts({ QStringLiteral("/dev/ttyFAKE0") });
        FakePort port;
        port.adapter = true;
        port.dtrRefused = true;
        ProgramData data;
        RecordingDialogs dialogs;
        TMain window(data, &dialogs);
        window.setPortFactory(
            [&port](const QString &) { return std::make_unique<PortHandle>(port); });
        showAndActivate(&window);
        QTest::mouseClick(window.GetButton, Qt::LeftButton);
        QCOMPARE(dialogs.boxes.size(), 1);
        QCOMPARE(dialogs.boxes[0].title, QStringLiteral("Communications Error"));
        QVERIFY2(dialogs.boxes[0].text.startsWith(QStringLiteral(
                     "Unable to open /dev/ttyFAKE0.\n\nPort may be in use by another program.")),
            qPrintable(dialogs.boxes[0].text));
        QVERIFY2(dialogs.boxes[0].text.contains(QStringLiteral("DTR")),
            qPrintable(dialogs.boxes[0].text));
        QCOMPARE(port.writes, 0);
        QVERIFY(!port.connected());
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

    // An invalid number in the focused box ends the command before anything is sent, whether the
    // command comes from its accelerator or from a mouse click.
    void exitHandlingErrorEndsTheCommand_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("mouse");
        QTest::addColumn<int>("opened"); // Identify moves the focus before it opens the port

        QTest::newRow("Get by Alt+G") << "GetButton" << false << 1;
        QTest::newRow("Send by Alt+S") << "SendButton" << false << 1;
        QTest::newRow("Identify by Alt+E") << "GetSeriesButton" << false << 0;
        QTest::newRow("Get by mouse") << "GetButton" << true << 1;
        QTest::newRow("Send by mouse") << "SendButton" << true << 1;
        QTest::newRow("Identify by mouse") << "GetSeriesButton" << true << 0;
    }

    void exitHandlingErrorEndsTheCommand()
    {
        QFETCH(QString, button);
        QFETCH(bool, mouse);
        QFETCH(int, opened);

        setExtraPorts({ QStringLiteral("/dev/ttyFAKE0") });
        FakePort port;
        ProgramData data;
        RecordingDialogs dialogs;
        TMain window(data, &dialogs);
        window.setPortFactory(
            [&port](const QString &) { return std::make_unique<PortHandle>(port); });
        showAndActivate(&window);
        auto *pressed = window.findChild<QPushButton *>(button);
        const Qt::Key accelerator = button == "GetButton" ? Qt::Key_G
            : button == "SendButton"                      ? Qt::Key_S
                                                          : Qt::Key_E;
        auto *box = control<QLineEdit>(window, "MemEdit004");
        box->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), box);
        QApplication::clipboard()->setText(QStringLiteral("-"));
        box->selectAll();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->text(), QStringLiteral("-"));
        const QStringList before = shown(window);

        if (mouse)
            QTest::mouseClick(pressed, Qt::LeftButton);
        else
            QTest::keyClick(box, accelerator, Qt::AltModifier);
        QTRY_COMPARE(dialogs.boxes.size(), 1);
        QTest::qWait(50);
        QCOMPARE(dialogs.boxes.size(), 1);
        QCOMPARE(dialogs.boxes[0].title, QStringLiteral("ZAM Series 2"));
        QCOMPARE(dialogs.boxes[0].text, QStringLiteral("'-' is not a valid integer value."));
        QCOMPARE(port.opened, opened);
        QCOMPARE(port.writes, 0);
        QVERIFY(!port.connected());
        QVERIFY(!QApplication::overrideCursor());
        QCOMPARE(data.SettingsImage, zam::kDefaultSettings);
        QCOMPARE(window.SeriesEdit->text(), QString());
        QCOMPARE(shown(window), before);
        // The box keeps the focus and its exit handling runs again when it is left.
        QCOMPARE(QApplication::focusWidget(), box);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_5);
        if (mouse)
            QTest::mouseClick(pressed, Qt::LeftButton);
        else
            QTest::keyClick(box, accelerator, Qt::AltModifier);
        QTRY_COMPARE(port.closed, opened + 1);
        QCOMPARE(dialogs.boxes.size(), 1);
        // The box stored its value before the exchange; a Get then brings the module's.
        QCOMPARE(data.SettingsImage[4], button == "GetButton" ? port.module.memory[4] : 5);
        if (button == "SendButton")
            QCOMPARE(port.module.memory[4], 5);
        QCOMPARE(QApplication::focusWidget(), pressed);
    }
};

QTEST_MAIN(TestLinkWindow)
#include "tst_linkwindow.moc"
