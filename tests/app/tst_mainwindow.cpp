/*
 * Drives a real TMain over a ProgramData and checks what its controls show, when they store into
 * SettingsImage, how the window is laid out and which serial port it picks and remembers. Ports
 * come from two places under the tests' control: the system source, replaced by an empty one for
 * the run, and ZAMCFG_EXTRA_PORTS, set by a case. A window lists its ports while it is built
 * unless told to wait for the first paint, so a case must set the ports and the stored name before
 * it makes the window.
 */
#include "windowtest.h"

#include "model/fieldvalue.h"
#include "ports/portlist.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>

using zam::ProgramData;

class TestMainWindow : public QObject
{
    Q_OBJECT

private:
    static void setExtraPorts(const QStringList &names)
    {
        // The list separator is ':' on Unix and ';' on Windows, so a name may not contain it. An
        // empty list gives an empty value, which stands for no extra ports.
        qputenv("ZAMCFG_EXTRA_PORTS", names.join(QDir::listSeparator()).toUtf8());
    }

private slots:
    void initTestCase()
    {
        // A machine of its own: no serial ports but those a case names.
        setSystemPortSource([] { return QList<PortEntry> {}; });
    }

    void init()
    {
        // Runs before each data row as well, since a window writes its port to the settings and
        // the next row would find it there.
        portSettings().clear();
        setExtraPorts({});
    }

    void builtInWindowShowsDefaults()
    {
        ProgramData data;
        TMain window(data);
        QCOMPARE(window.windowTitle(), QStringLiteral("ZAM Series 2"));
        QCOMPARE(control<QComboBox>(window, "MemList000")->currentText(), QStringLiteral("9600"));
        QCOMPARE(control<QComboBox>(window, "MemList001")->currentText(), QStringLiteral("None"));
        QCOMPARE(control<QComboBox>(window, "MemList002")->currentText(), QStringLiteral("None"));
        QCOMPARE(
            control<QComboBox>(window, "MemList003")->currentText(), QStringLiteral("Code Only"));
        QCOMPARE(control<QLineEdit>(window, "MemEdit004")->text(), QStringLiteral("2"));
        QCOMPARE(control<QLineEdit>(window, "MemEdit005")->text(), QStringLiteral("3"));
        QCOMPARE(control<QLineEdit>(window, "MemEdit006")->text(), QStringLiteral("23"));
        QCOMPARE(control<QLineEdit>(window, "MemEdit020_023")->text(), QStringLiteral("1"));
        QCOMPARE(control<QComboBox>(window, "MemList081")->currentText(), QStringLiteral("1 Beep"));
        QCOMPARE(control<QComboBox>(window, "MemList082")->currentText(), QStringLiteral("Blarp"));
        QCOMPARE(control<QLineEdit>(window, "MemEdit084")->text(), QStringLiteral("10"));
        // Building the window and filling its controls must leave the image as it was.
        QCOMPARE(data.SettingsImage, zam::kDefaultSettings);
        QCOMPARE(window.settingControls().size(), 29u);
    }

    void imageShownInControls()
    {
        ProgramData data;
        // Four bytes of 255 make 4294967295, the largest value of 32 bits, so the number must not
        // pass through a signed int.
        data.SettingsImage[20] = data.SettingsImage[21] = data.SettingsImage[22]
            = data.SettingsImage[23] = 255;
        // The high byte stands at the lower address: 1 * 256 + 0 is 256.
        data.SettingsImage[62] = 1;
        data.SettingsImage[63] = 0;
        data.SettingsImage[81] = 0;
        data.SettingsImage[82] = 'A';
        TMain window(data);
        QCOMPARE(
            control<QLineEdit>(window, "MemEdit020_023")->text(), QStringLiteral("4294967295"));
        QCOMPARE(control<QLineEdit>(window, "MemEdit062_063")->text(), QStringLiteral("256"));
        QCOMPARE(control<QComboBox>(window, "MemList081")->currentText(), QStringLiteral("Blarp"));
        QCOMPARE(
            control<QComboBox>(window, "MemList082")->currentText(), QStringLiteral("2 Beeps"));
    }

    void layoutAndComponents()
    {
        ProgramData data;
        TMain window(data);
        // Titles are compared as stored, with their markers: a single '&' marks the accelerator,
        // while '&&' is how Qt writes one visible ampersand.
        const char *groups[][2] = { { "RS232GroupBox", "&RS232 Settings" },
            { "WiegandGroupBox", "&Wiegand Settings" },
            { "ClockDataGroupBox", "&Clock && Data Settings" },
            { "iButtonGroupBox", "&iButton Settings" }, { "TarvikGroupBox", "&Tarvik Settings" } };
        for (auto &g : groups)
            QCOMPARE(control<QGroupBox>(window, g[0])->title(), QString::fromLatin1(g[1]));
        QCOMPARE(control<QLabel>(window, "Label040")->text(),
            QStringLiteral("No. Characters to Read  (mem 040)"));
        QCOMPARE(
            control<QLabel>(window, "Label084b")->text(), QStringLiteral("(revision 2e onwards)"));
        QCOMPARE(window.GetSeriesButton->text(), QStringLiteral("G&et Series && Revision"));
        // Shown, never typed in: read-only, and a Tab stop, so that a screen reader reaches it.
        QVERIFY(window.SeriesEdit->isEnabled());
        QVERIFY(window.SeriesEdit->isReadOnly());
        QVERIFY(window.SeriesEdit->focusPolicy() & Qt::TabFocus);
        QCOMPARE(window.SeriesEdit->accessibleName(), QStringLiteral("Current Series"));
        QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!window.windowIcon().pixmap(32, 32).isNull());

        // Every caption gets at least the room its text needs, under whatever font is in use.
        window.show();
        // Widths are settled by the layout once the window is shown; before that they say nothing
        // about the captions.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (QLabel *label : window.findChildren<QLabel *>()) {
            // A hidden label gets no room from the layout, so its width is no measure.
            if (!label->isVisible())
                continue;
            QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->objectName()));
        }
        for (const auto &c : window.settingControls())
            QVERIFY2(c.widget->width() >= c.widget->sizeHint().width(), c.field->name.data());
        // Near the designed 713 x 579; wider where the font needs room for the list items.
        QVERIFY(window.width() >= 690 && window.width() < 1000);
        QVERIFY(window.height() >= 520 && window.height() < 760);
    }

    void menuShortcuts()
    {
        ProgramData data;
        TMain window(data);
        QCOMPARE(window.LoadSettings->text(), QStringLiteral("&Load Settings"));
        QCOMPARE(window.LoadSettings->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
        QCOMPARE(window.SaveSettings->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
        QCOMPARE(window.PrintSettings->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
        QCOMPARE(window.Exit->text(), QStringLiteral("E&xit"));
        QCOMPARE(window.Exit->shortcut(), QKeySequence(QStringLiteral("Alt+F4")));
        QCOMPARE(window.HelpContentsMenuItem->shortcut(), QKeySequence(Qt::Key_F1));
        QCOMPARE(window.AboutMenuItem->text(), QStringLiteral("&About"));
        const auto menus = window.menuBar()->actions();
        QCOMPARE(menus.size(), 2);
        QCOMPARE(menus[0]->text(), QStringLiteral("&File"));
        QCOMPARE(menus[1]->text(), QStringLiteral("&Help"));
    }

    // A list stores its choice only when it loses the focus, and stores on every focus loss.
    void listStoresOnLeaving()
    {
        ProgramData data;
        TMain window(data);
        showAndActivate(&window);
        auto *baud = control<QComboBox>(window, "MemList000");
        baud->setFocus();
        QTRY_VERIFY(baud->hasFocus());
        // End picks the last entry. The list shows it at once, but the image keeps 5, the index of
        // 9600, until Tab takes the focus away and 7, the index of 38400, is stored.
        QTest::keyClick(baud, Qt::Key_End);
        QCOMPARE(baud->currentText(), QStringLiteral("38400"));
        QCOMPARE(data.SettingsImage[0], std::uint8_t(5));
        QTest::keyClick(baud, Qt::Key_Tab);
        QCOMPARE(data.SettingsImage[0], std::uint8_t(7));

        // Leaving again stores again, even when nothing changed.
        data.SettingsImage[0] = 99;
        // The 99 planted above is no index of this list, so a 7 afterwards can come from nothing
        // but a second store.
        baud->setFocus();
        QTest::keyClick(baud, Qt::Key_Tab);
        QCOMPARE(data.SettingsImage[0], std::uint8_t(7));
    }

    void listStoresSpecialValues()
    {
        ProgramData data;
        data.SettingsImage[81] = 0; // no code: shows "Blarp"
        TMain window(data);
        showAndActivate(&window);
        // Blarp stands in the list as an entry with the code 'B', so passing through the control
        // turns the byte 0 into 'B' although the user chose nothing.
        auto *good = control<QComboBox>(window, "MemList081");
        good->setFocus();
        QTest::keyClick(good, Qt::Key_Tab);
        QCOMPARE(data.SettingsImage[81], std::uint8_t('B'));

        // A list without a choice stores 255.
        auto *parity = control<QComboBox>(window, "MemList001");
        // The index -1 means no choice, and -1 cut to one byte is 255.
        parity->setCurrentIndex(-1);
        parity->setFocus();
        QTest::keyClick(parity, Qt::Key_Tab);
        QCOMPARE(data.SettingsImage[1], std::uint8_t(255));
    }

    void wheelOverUnfocusedListChangesNothing()
    {
        ProgramData data;
        TMain window(data);
        showAndActivate(&window);
        auto *baud = control<QComboBox>(window, "MemList000");
        // The case is about a list without the focus, so another control takes it first.
        control(window, "MemEdit004")->setFocus();
        QTRY_VERIFY(!baud->hasFocus());
        // An angle of -120 is one notch of the wheel downward, which would take a plain QComboBox
        // from entry 5 to entry 6.
        QWheelEvent wheel(QPointF(5, 5), baud->mapToGlobal(QPointF(5, 5)), QPoint(),
            QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        // sendEvent() delivers the wheel straight to the list and returns when it has been
        // handled, so the index can be compared at once.
        QApplication::sendEvent(baud, &wheel);
        QCOMPARE(baud->currentIndex(), 5);
    }

    void ports_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QVariant>("stored");
        // The entry shown and the name used are separate columns because they may differ in case:
        // the list keeps its own spelling, the name the remembered one.
        QTest::addColumn<QString>("chosenItem");
        QTest::addColumn<QString>("portName");

        QTest::newRow("remembered in other case")
            << QStringList { "COM1", "COM3" } << QVariant("com3") << "COM3"
            << "com3";
        QTest::newRow("nothing remembered")
            << QStringList { "COM3", "COM1" } << QVariant() << "COM1"
            << "COM1";
        // The fallback is the first entry of the sorted list, not an empty choice.
        QTest::newRow("remembered port gone")
            << QStringList { "COM1", "COM3" } << QVariant("COM9") << "COM1"
            << "COM1";
        // A value of the wrong type, here a list of two strings, is treated as nothing remembered.
        QTest::newRow("damaged value")
            << QStringList { "COM1", "COM3" } << QVariant(QStringList { "COM3", "x" }) << "COM1"
            << "COM1";
        QTest::newRow("a path") << QStringList { "/tmp/zam-pty" } << QVariant("/tmp/zam-pty")
                                << "/tmp/zam-pty"
                                << "/tmp/zam-pty";
    }

    void ports()
    {
        QFETCH(QStringList, extra);
        QFETCH(QVariant, stored);
        QFETCH(QString, chosenItem);
        QFETCH(QString, portName);
        setExtraPorts(extra);
        // An invalid variant leaves the key out altogether, so that row covers a first start.
        if (stored.isValid())
            portSettings().setValue("ComPort", stored);

        ProgramData data;
        TMain window(data);
        QCOMPARE(window.ComPortComboBox->currentText(), chosenItem);
        QCOMPARE(window.portName(), portName);
        // Written back at once, before the user does anything.
        QCOMPARE(portSettings().value("ComPort").toString(), portName);
        QVERIFY(window.GetButton->isEnabled());
    }

    // The program lists the ports right after the window first paints (with the window's icon
    // and the label field's clear button); the list and the stored name are then as if listed at
    // construction. Anything that needs the port before then lists them on the spot.
    void portsListedAfterFirstPaint()
    {
        setExtraPorts({ "COM3", "COM1" });
        portSettings().setValue("ComPort", "com3");
        {
            // This window is gone before the stored name is removed below, so nothing it writes
            // can put the name back.
            ProgramData data;
            TMain window(data, {}, nullptr, nullptr, TMain::PortListing::AfterFirstPaint);
            // Still empty after construction, unlike the windows of the other cases; the clear
            // button waits too.
            QCOMPARE(window.ComPortComboBox->count(), 0);
            QVERIFY(!window.ModuleLabelEdit->isClearButtonEnabled());
            window.show();
            QTRY_COMPARE(window.ComPortComboBox->count(), 2);
            QVERIFY(!window.windowIcon().pixmap(32, 32).isNull());
            QVERIFY(window.ModuleLabelEdit->isClearButtonEnabled());
            QCOMPARE(window.ComPortComboBox->currentText(), QStringLiteral("COM3"));
            QCOMPARE(window.portName(), QStringLiteral("com3"));
            QVERIFY(window.GetButton->isEnabled());
        }
        portSettings().remove("ComPort");
        ProgramData data;
        TMain window(data, {}, nullptr, nullptr, TMain::PortListing::AfterFirstPaint);
        // This window is not shown, so no paint comes: asking for the name has to list the ports
        // itself, and it stores the choice as well.
        QCOMPARE(window.portName(), QStringLiteral("COM1"));
        QCOMPARE(window.ComPortComboBox->currentText(), QStringLiteral("COM1"));
        QCOMPARE(portSettings().value("ComPort").toString(), QStringLiteral("COM1"));
    }

    void portListIsSortedWithoutCase()
    {
        setSystemPortSource([] {
            return QList<PortEntry> { { "ttyS0", "/dev/ttyS0" }, { "COM2", "/dev/com2" } };
        });
        // /dev/com2 is the place of the system's COM2, so it must not appear twice. The order goes
        // by characters without case, not by number: com10 comes before COM2, as '1' sorts before
        // '2'.
        setExtraPorts({ "com10", "COM1", "/dev/com2" });
        const auto ports = listSerialPorts();
        // The empty source is put back before the first comparison, because a failing QCOMPARE
        // leaves the function and later cases would list these ports.
        setSystemPortSource([] { return QList<PortEntry> {}; });
        QCOMPARE(portNames(ports), (QStringList { "COM1", "com10", "COM2", "ttyS0" }));
        QCOMPARE(portLocation(ports, "com2"), QStringLiteral("/dev/com2"));
#ifdef Q_OS_WIN
        // A Windows port name opens as its device path.
        QCOMPARE(portLocation(ports, "com10"), QStringLiteral("\\\\.\\com10"));
#else
        QCOMPARE(portLocation(ports, "com10"), QStringLiteral("com10"));
#endif
    }

    void noPortsDisablesDeviceButtons()
    {
        portSettings().setValue("ComPort", "COM4");
        ProgramData data;
        TMain window(data);
        QCOMPARE(window.ComPortComboBox->count(), 0);
        QVERIFY(!window.GetButton->isEnabled());
        QVERIFY(!window.SendButton->isEnabled());
        QVERIFY(!window.GetSeriesButton->isEnabled());
        // With no port there is no name, and the remembered COM4 is overwritten with an empty one.
        QCOMPARE(window.portName(), QString());
        QCOMPARE(portSettings().value("ComPort").toString(), QString());
    }

    // However the window closes, the chosen port is remembered.
    void closeWritesPort_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("Exit item") << 0;
        QTest::newRow("Alt+F4") << 1;
        QTest::newRow("close button") << 2;
    }

    void closeWritesPort()
    {
        QFETCH(int, how);
        setExtraPorts({ "COM1", "COM3" });
        ProgramData data;
        TMain window(data);
        showAndActivate(&window);
        QCOMPARE(portSettings().value("ComPort").toString(), QStringLiteral("COM1"));
        window.ComPortComboBox->setCurrentIndex(window.ComPortComboBox->findText("COM3"));
        QCOMPARE(window.portName(), QStringLiteral("COM3"));
        // Choosing alone writes nothing.
        QCOMPARE(portSettings().value("ComPort").toString(), QStringLiteral("COM1"));

        // Three ways out that end in the same store; the numbers are those of the data rows.
        if (how == 0)
            window.Exit->trigger();
        else if (how == 1)
            QTest::keyClick(&window, Qt::Key_F4, Qt::AltModifier);
        else
            window.close();
        QVERIFY(!window.isVisible());
        QCOMPARE(portSettings().value("ComPort").toString(), QStringLiteral("COM3"));
    }

    void choosePortRules()
    {
        // No port gives index -1, the value QComboBox uses for no choice. An empty remembered name
        // falls back to the first port, and a match in another case gives the list's index with
        // the remembered spelling.
        QCOMPARE(choosePort({}, "COM1").index, -1);
        QCOMPARE(choosePort({ "COM1" }, "").portName, QStringLiteral("COM1"));
        const PortChoice c = choosePort({ "COM1", "COM3" }, "com3");
        QCOMPARE(c.index, 1);
        QCOMPARE(c.portName, QStringLiteral("com3"));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
