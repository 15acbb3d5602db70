// The history as a technician meets it in the window: Send with and without the backup, and the
// History window driven by clicks and keys, against zam-sim on a pseudo-terminal.
#include "../app/windowtest.h"
#include "../files/filestest.h"
#include "../link/fakeport.h"
#include "../link/simprocess.h"
#include "damagedhistory.h"

#include "files/settingsapply.h"
#include "files/settingswriter.h"
#include "history/historywindow.h"
#include "history/sqlitestore.h"
#include "link/serialport.h"
#include "ports/portmemory.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocumentFragment>
#include <QTreeWidget>

#include <functional>
#include <utility>

using namespace zam::history;

namespace {

// The real port, which looks into the history once, as the first write request goes out.
class FirstWriteWatch : public SerialPort
{
public:
    FirstWriteWatch(const QString &location, std::function<void()> atFirstWrite)
        : SerialPort(location)
        , m_atFirstWrite(std::move(atFirstWrite))
    {
    }
    std::size_t write(const std::uint8_t *buffer, std::size_t count) override
    {
        // Write requests begin with '*'. The exchange empties the member before the callback runs,
        // so it runs once, and it runs before the request is passed on, while the module is still
        // untouched. The test relies on a request starting at the beginning of a write call.
        if (count > 0 && buffer[0] == '*' && m_atFirstWrite)
            std::exchange(m_atFirstWrite, nullptr)();
        return SerialPort::write(buffer, count);
    }

private:
    // Null once the first write request has been seen.
    std::function<void()> m_atFirstWrite;
};

const QString kReadFailed = QStringLiteral("Could not read data from ZAM.\r\rEnsure Link 1 is "
                                           "off, ZAM is in program mode and correct COM port is "
                                           "selected.");

// Puts the simulators' terminals into the environment as one list. Each test calls it before it
// makes the window that is to use the port.
void setExtraPorts(const QStringList &paths)
{
    qputenv("ZAMCFG_EXTRA_PORTS", paths.join(QDir::listSeparator()).toLocal8Bit());
}

// Counts the requests that change the module; reads such as "?000" and the "R" do not begin with
// '*'.
int writes(const QStringList &requests)
{
    int count = 0;
    for (const QString &r : requests)
        count += r.startsWith(QLatin1Char('*')) ? 1 : 0;
    return count;
}

// Opens the File menu with Alt+F and picks the item by its accelerator letter.
void fileMenu(TMain &window, Qt::Key key)
{
    QTest::keyClick(&window, Qt::Key_F, Qt::AltModifier);
    // The popup may take a moment to open. On a time-out the macro returns from this helper only,
    // so the calling test goes on with the failure already recorded.
    QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
    QTest::keyClick(QApplication::activePopupWidget(), key);
    // Waits until the menu has closed, so that the next click or key goes to the window and not to
    // the popup.
    QTRY_VERIFY(!QApplication::activePopupWidget());
}

// Row 0 is the window itself and the entries follow from row 1, newest first. An index past the
// end gives null, so the tests check the row count before they use a row.
QTreeWidgetItem *row(HistoryWindow &history, int index)
{
    return history.EntryList->topLevelItem(index);
}

// The rectangle of an item is in the coordinates of the viewport, so the click goes there and not
// to the list widget. With the Control modifier the row is added to the selection, which is how
// two entries are compared.
void clickRow(HistoryWindow &history, int index, Qt::KeyboardModifiers modifiers = {})
{
    const QRect rect = history.EntryList->visualItemRect(row(history, index));
    QTest::mouseClick(history.EntryList->viewport(), Qt::LeftButton, modifiers, rect.center());
}

} // namespace

class TestHistoryWindow : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before every test. Clearing the stored settings keeps a backup switched
    // off in one test from reaching the next, and the new folder gives each test an empty history.
    // The variable must be set before a TMain is made.
    void init()
    {
        portSettings().clear();
        m_dir = std::make_unique<QTemporaryDir>();
        m_history = m_dir->filePath(QStringLiteral("history.sqlite"));
        qputenv("ZAMCFG_HISTORY", m_history.toLocal8Bit());
    }

    void sendBacksUpFirst();
    void backupOffIsRememberedAndReadsNothing();
    void failedBackupWritesNothing();
    void getIsRecorded();
    void failedGetRecordsOnlyItsOwnBytes();
    void sendToModuleFromTheHistory();
    void showAndCompare();
    void loadIntoWindowAndSaveAs();
    void troubleIsToldOnceAfterTheCommand();
    void sendCutByThePortIsListed();
    void loadIntoTheBoxBeingEdited();
    void historyThatCannotOpen();
    void storedTextShowsAsItStands();
    void portToolTipShowsAsItStands();
    void boxesShowTheirTextAsItStands();
    void sendNamesWhatItWrote();

private:
    // Opens the file anew at each call, so the tests see what was really kept and not what the
    // window holds in memory. The list is newest first: list[0] is the last command recorded.
    std::vector<Entry> entries()
    {
        Filter all;
        all.limit = 0;
        return SqliteStore::open(m_history)->list(all);
    }

    // Opens the History window through the menu and waits until it is on the screen, as clicks on
    // its rows need it laid out. Null on failure, so the callers verify the result before using
    // it.
    HistoryWindow *openHistory(TMain &window)
    {
        fileMenu(window, Qt::Key_H);
        HistoryWindow *history = window.historyWindow();
        if (history && !QTest::qWaitForWindowExposed(history))
            return nullptr;
        return history;
    }

    // Replaced by init for each test, which removes the folder of the test before with all its
    // files.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_history;
};

// Follows one Send with the backup on, and checks the order of things as well as the outcome: the
// watch on the port reads the history at the first write request, and the simulator's log gives
// the full sequence of requests.
void TestHistoryWindow::sendBacksUpFirst()
{
    const zam::Image before = distinctMemory();
    SimProcess sim({}, &before);
    setExtraPorts({ sim.path });
    zam::ProgramData data;
    data.SettingsImage[5] = 42;
    ScriptedDialogs dialogs;
    TMain window(data, &dialogs);
    // The backup must be in the history before the module is overwritten, not after.
    // The Send is there too, marked begun, so that a Send that never ends is seen afterwards.
    std::vector<std::pair<Kind, bool>> keptBeforeWriting;
    // The watch wraps the same port the window asked for, so the traffic is unchanged. The inner
    // callback runs in the middle of the Send and opens the history for itself.
    window.setPortFactory([&](const QString &location) {
        return std::make_unique<FirstWriteWatch>(location, [&] {
            for (const Entry &e : entries())
                keptBeforeWriting.emplace_back(e.kind, e.begun);
        });
    });
    showAndActivate(&window);
    QVERIFY(window.BackupBeforeSendMenuItem->isChecked());

    QTest::mouseClick(window.SendButton, Qt::LeftButton);
    // Newest first: the backup was complete before the Send was entered as begun, and both were
    // there before the first byte was written.
    const std::vector<std::pair<Kind, bool>> expectedKept { { Kind::Send, true },
        { Kind::Backup, false } };
    QCOMPARE(keptBeforeWriting, expectedKept);

    QVERIFY(dialogs.boxes.isEmpty());
    const QStringList requests = sim.requests();
    // The requests "?000" and "R" come first, with or without a backup. Then every address is read
    // for the backup, and only then is every address written: address 5 with value 42 is "?005" in
    // the first pass and "*005042" in the second. The log shows the carriage return as the four
    // characters \x0D.
    QStringList expected = { "?000", "R" };
    for (int a = 0; a < zam::kAddressCount; ++a)
        expected << QString::asprintf("?%03d", a);
    for (int a = 0; a < zam::kAddressCount; ++a)
        expected << QString::asprintf("*%03d%03d\\x0D", a, data.SettingsImage[a]);
    QCOMPARE(requests, expected);
    QVERIFY(sim.memory() == data.SettingsImage);
    // What was read never reached the window.
    QCOMPARE(data.ReceivedImage, zam::Image {});
    QCOMPARE(data.SettingsImage[5], 42);

    const auto list = entries();
    // Still two entries: the Send marked as begun was completed in place, not recorded a second
    // time.
    QCOMPARE(list.size(), std::size_t(2));
    QCOMPARE(list[1].kind, Kind::Backup);
    QCOMPARE(list[1].program, QStringLiteral("zamcfg"));
    QCOMPARE(list[1].port, sim.path);
    QVERIFY(*list[1].received == before);
    QCOMPARE(list[0].kind, Kind::Send);
    QCOMPARE(list[0].status, zam::LinkStatus::Done);
    QVERIFY(!list[0].begun);
    // The Send names its backup by id, which ties it to the settings it replaced.
    QCOMPARE(list[0].backup, list[1].id);
    QVERIFY(*list[0].image == data.SettingsImage);
}

// Switches the backup off in one window and looks for the choice in a second one, then checks that
// a Send without a backup reads no settings and leaves no Backup entry.
void TestHistoryWindow::backupOffIsRememberedAndReadsNothing()
{
    SimProcess sim;
    setExtraPorts({ sim.path });
    zam::ProgramData data;
    ScriptedDialogs dialogs;
    {
        // The inner scope destroys this window before the next is made, so the second can know the
        // choice only from the stored settings.
        TMain window(data, &dialogs);
        showAndActivate(&window);
        fileMenu(window, Qt::Key_B);
        QVERIFY(!window.BackupBeforeSendMenuItem->isChecked());
    }
    QCOMPARE(portSettings().value("BackupBeforeSend").toString(), QStringLiteral("false"));
    // The settings were empty at the start of the test, so the port was stored by this window too,
    // beside the backup choice.
    QVERIFY(portSettings().contains("ComPort"));

    TMain window(data, &dialogs);
    showAndActivate(&window);
    QVERIFY(!window.BackupBeforeSendMenuItem->isChecked());
    QTest::mouseClick(window.SendButton, Qt::LeftButton);
    QVERIFY(dialogs.boxes.isEmpty());
    // No pass of reads this time: the writes follow straight after the first two requests.
    QStringList expected = { "?000", "R" };
    for (int a = 0; a < zam::kAddressCount; ++a)
        expected << QString::asprintf("*%03d%03d\\x0D", a, data.SettingsImage[a]);
    QCOMPARE(sim.requests(), expected);
    const auto list = entries();
    QCOMPARE(list.size(), std::size_t(1));
    QCOMPARE(list[0].kind, Kind::Send);

    fileMenu(window, Qt::Key_B); // and on again
    QVERIFY(window.BackupBeforeSendMenuItem->isChecked());
    // The window is still open here, so the choice is stored when the item is toggled and not only
    // when the window closes.
    QCOMPARE(portSettings().value("BackupBeforeSend").toString(), QStringLiteral("true"));
}

// A backup that breaks off must stop the Send. The simulator cuts its reply short at address 073,
// in the read pass, so a correct Send never reaches its first write.
void TestHistoryWindow::failedBackupWritesNothing()
{
    const zam::Image before = distinctMemory();
    SimProcess sim({ "--fault", "short@read:073" }, &before);
    setExtraPorts({ sim.path });
    zam::ProgramData data;
    ScriptedDialogs dialogs;
    TMain window(data, &dialogs);
    showAndActivate(&window);

    QTest::mouseClick(window.SendButton, Qt::LeftButton);

    QCOMPARE(dialogs.boxes.size(), 1);
    QCOMPARE(dialogs.boxes[0].title, QStringLiteral("Error"));
    QCOMPARE(dialogs.boxes[0].text, kReadFailed);
    QCOMPARE(writes(sim.requests()), 0);
    QVERIFY(sim.memory() == before);
    const auto list = entries();
    // Only the failed Backup is kept. There is no Send entry, as the Send itself never began. A
    // reply cut short counts as NoReply, with the address where it happened.
    QCOMPARE(list.size(), std::size_t(1));
    QCOMPARE(list[0].kind, Kind::Backup);
    QCOMPARE(list[0].status, zam::LinkStatus::NoReply);
    QCOMPARE(list[0].failedAddress, 73);
}

// Uses a revision a module, which lacks three addresses, to show the difference between the two
// images of an entry: received holds only what the module sent, image holds what the window ended
// up with.
void TestHistoryWindow::getIsRecorded()
{
    const zam::Image memory = distinctMemory();
    SimProcess sim({ "--revision", "a" }, &memory);
    setExtraPorts({ sim.path });
    zam::ProgramData data;
    ScriptedDialogs dialogs;
    TMain window(data, &dialogs);
    showAndActivate(&window);
    QTest::mouseClick(window.GetButton, Qt::LeftButton);
    QVERIFY(dialogs.boxes.isEmpty());

    const auto list = entries();
    QCOMPARE(list.size(), std::size_t(1));
    QCOMPARE(list[0].kind, Kind::Get);
    QCOMPARE(list[0].revision, 'a');
    // The bytes as received, 0 where revision a has no address; the image the window showed.
    for (int a = 0; a < zam::kAddressCount; ++a) {
        const bool left = a == 31 || a == 42 || a == 84;
        QCOMPARE(int(list[0].received->at(a)), left ? 0 : int(memory[a]));
    }
    QVERIFY(*list[0].image == data.SettingsImage);
}

// A Get that stops at 050 after a good Get in the same window: the window still holds the
// earlier module's bytes from 050 on, and none of them may pass for this module's.
void TestHistoryWindow::failedGetRecordsOnlyItsOwnBytes()
{
    const zam::Image earlier = distinctMemory();
    zam::Image later {};
    // One more at every address, with 255 wrapping to 0, so the two modules differ everywhere and
    // a byte shows which of them it came from.
    for (int a = 0; a < zam::kAddressCount; ++a)
        later[a] = static_cast<std::uint8_t>(earlier[a] + 1);
    SimProcess good({}, &earlier);
    SimProcess failing({ "--fault", "silent@read:050" }, &later);
    setExtraPorts({ good.path });
    zam::ProgramData data;
    ScriptedDialogs dialogs;
    TMain window(data, &dialogs);
    showAndActivate(&window);
    QTest::mouseClick(window.GetButton, Qt::LeftButton);
    QVERIFY(dialogs.boxes.isEmpty());

    // The factory ignores the location it is given: the same window now talks to the second module
    // while its selected port is still the first.
    window.setPortFactory(
        [&failing](const QString &) { return std::make_unique<SerialPort>(failing.path); });
    QTest::mouseClick(window.GetButton, Qt::LeftButton);
    QCOMPARE(dialogs.boxes.size(), 1);
    QCOMPARE(dialogs.boxes[0].text, kReadFailed);

    const auto list = entries();
    QCOMPARE(list.size(), std::size_t(2));
    QCOMPARE(list[0].kind, Kind::Get);
    QCOMPARE(list[0].status, zam::LinkStatus::NoReply);
    QCOMPARE(list[0].failedAddress, 50);
    QVERIFY(list[0].received.has_value());
    // Address 49 holds the second module's byte and address 50 holds 0, although the window still
    // has the first module's byte there.
    for (int a = 0; a < zam::kAddressCount; ++a)
        QCOMPARE(int(list[0].received->at(a)), a < 50 ? int(later[a]) : 0);
}

// Reads a module, changes it with a Send, then sends the first entry back from the History window.
// The module must end as it began, and the restore must itself be backed up and recorded.
void TestHistoryWindow::sendToModuleFromTheHistory()
{
    const zam::Image original = distinctMemory();
    SimProcess sim({}, &original);
    setExtraPorts({ sim.path });
    zam::ProgramData data;
    ScriptedDialogs dialogs;
    TMain window(data, &dialogs);
    showAndActivate(&window);
    QTest::mouseClick(window.GetButton, Qt::LeftButton); // entry 1
    auto *box = control<QLineEdit>(window, "MemEdit005");
    box->setFocus();
    // Selecting the text first makes the typed 3 replace the old value instead of adding a digit
    // to it.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("3"));
    QTest::mouseClick(window.SendButton, Qt::LeftButton); // entries 2 and 3
    QCOMPARE(data.SettingsImage[5], 3);

    HistoryWindow *history = openHistory(window);
    QVERIFY(history);
    // The window's row, then Send, Backup, Get.
    QCOMPARE(history->EntryList->topLevelItemCount(), 4);
    QCOMPARE(row(*history, 0)->text(0), QStringLiteral("The window"));
    QCOMPARE(row(*history, 3)->text(1), QStringLiteral("Get"));
    clickRow(*history, 3);
    // Kept before the Send, because the new entries move the rows: afterwards row 3 is the earlier
    // Send and the Get is in row 5.
    const QString getTime = row(*history, 3)->text(0);
    QVERIFY(history->SendButton->isEnabled());
    QTest::mouseClick(history->SendButton, Qt::LeftButton);

    QCOMPARE(dialogs.boxes.size(), 1);
    QCOMPARE(dialogs.boxes[0].title, QStringLiteral("ZAM Series 2"));
    // The box must name the port and the time of the chosen entry, so that the user can see which
    // settings go to which module.
    QVERIFY2(dialogs.boxes[0].text.contains(sim.path), qPrintable(dialogs.boxes[0].text));
    QVERIFY2(dialogs.boxes[0].text.contains(getTime), qPrintable(dialogs.boxes[0].text));
    QVERIFY(sim.memory() == original);

    const auto list = entries();
    // Three entries from before, plus the Restore and the backup made ahead of it.
    QCOMPARE(list.size(), std::size_t(5));
    QCOMPARE(list[0].kind, Kind::Restore);
    QCOMPARE(list[0].restoredFrom, 1);
    QCOMPARE(list[1].kind, Kind::Backup);
    // The restore's backup holds the 3 that the Send had put at address 5, so even the
    // restored-over state can be brought back.
    QCOMPARE(list[1].received->at(5), 3);
    // The main window keeps its own settings; the history shows the new entries.
    QCOMPARE(data.SettingsImage[5], 3);
    // Five entries and the window's own row. The wait allows the open list to refresh a little
    // after the command.
    QTRY_COMPARE(history->EntryList->topLevelItemCount(), 6);
}

// Makes two entries with known differences, a Get of the module and a Send of changed defaults,
// then checks the table for one row, for two rows and for the window against an entry, and last
// the three filters.
void TestHistoryWindow::showAndCompare()
{
    const zam::Image memory = distinctMemory();
    SimProcess sim({}, &memory);
    setExtraPorts({ sim.path });
    zam::ProgramData data;
    ScriptedDialogs dialogs;
    TMain window(data, &dialogs);
    showAndActivate(&window);
    QTest::mouseClick(window.GetButton, Qt::LeftButton); // the module's settings
    data.SettingsImage = zam::kDefaultSettings;
    window.showImage();
    // Set after showImage, so the controls do not show these two bytes. The Send takes them from
    // the data all the same, as the 1200 in the entry's table shows below.
    data.SettingsImage[0] = 2; // baud rate item 2 and a timing value the module lacks
    data.SettingsImage[24] = 7;
    // Without a backup the Send adds one entry only, which makes it entry 2 and puts it in row 1.
    window.BackupBeforeSendMenuItem->setChecked(false);
    QTest::mouseClick(window.SendButton, Qt::LeftButton);

    HistoryWindow *history = openHistory(window);
    QVERIFY(history);
    QCOMPARE(history->EntryList->topLevelItemCount(), 3); // the window, Send, Get

    // One entry: all 29 settings by caption and value.
    clickRow(*history, 1);
    QCOMPARE(history->SettingsTable->rowCount(), 29);
    QCOMPARE(history->SettingsTable->columnCount(), 2);
    QCOMPARE(history->SettingsTable->item(0, 0)->text(), QStringLiteral("Baud Rate (mem 000)"));
    QCOMPARE(history->SettingsTable->item(0, 1)->text(), QStringLiteral("1200"));
    QVERIFY2(history->SummaryLabel->text().startsWith(QStringLiteral("Entry 2: Send ")),
        qPrintable(history->SummaryLabel->text()));

    // Two entries: only the settings that differ, side by side, marked.
    clickRow(*history, 2, Qt::ControlModifier);
    QCOMPARE(history->SettingsTable->columnCount(), 3);
    const int differing = history->SettingsTable->rowCount();
    QVERIFY(differing > 2);
    QVERIFY(history->SettingsTable->item(0, 1)->font().bold());
    QVERIFY(history->SettingsTable->item(0, 2)->font().bold());
    // Each row listed must also differ in the text shown, or the user would see two equal values
    // marked as different.
    for (int r = 0; r < differing; ++r)
        QVERIFY(history->SettingsTable->item(r, 1)->text()
            != history->SettingsTable->item(r, 2)->text());
    QVERIFY(!history->LoadButton->isEnabled()); // two selected: nothing to load

    // The Send entry and the window: the window holds what was sent, so nothing differs.
    clickRow(*history, 1);
    clickRow(*history, 0, Qt::ControlModifier);
    QCOMPARE(history->SettingsTable->rowCount(), 0);
    QVERIFY2(history->SummaryLabel->text().contains(QStringLiteral("no setting differs")),
        qPrintable(history->SummaryLabel->text()));
    // Changed in the window, one setting differs: the timing value 7 against 9.
    data.SettingsImage[24] = 9;
    // Changing the data directly tells the History window nothing; selecting the rows again makes
    // it compare with the new value.
    clickRow(*history, 1);
    clickRow(*history, 0, Qt::ControlModifier);
    QCOMPARE(history->SettingsTable->rowCount(), 1);
    QVERIFY(history->SettingsTable->item(0, 0)->text().endsWith(QStringLiteral("(mem 024)")));
    // The window's value is in the first value column although its row was clicked second, so the
    // columns do not follow the order of the clicks.
    QCOMPARE(history->SettingsTable->item(0, 1)->text(), QStringLiteral("9"));
    QCOMPARE(history->SettingsTable->item(0, 2)->text(), QStringLiteral("7"));

    // The filter: kind by keys, then text typed.
    history->KindFilter->setFocus();
    QTest::keyClick(history->KindFilter, Qt::Key_Down); // Get
    // The window's row stays whatever the filter says: here it is that row and the Get, and with a
    // filter that matches nothing the count is 1, not 0.
    QCOMPARE(history->EntryList->topLevelItemCount(), 2);
    QCOMPARE(row(*history, 1)->text(1), QStringLiteral("Get"));
    QTest::keyClick(history->KindFilter, Qt::Key_Home); // All kinds
    QTest::keyClicks(history->TextFilter, QStringLiteral("nobody-here"));
    QCOMPARE(history->EntryList->topLevelItemCount(), 1);
    history->TextFilter->clear();
    // The program is recorded as "zamcfg", so the match does not depend on upper or lower case.
    QTest::keyClicks(history->TextFilter, QStringLiteral("ZAMCFG"));
    QCOMPARE(history->EntryList->topLevelItemCount(), 3);
    // The text filter still holds ZAMCFG, which matched both entries, so the drop from 3 rows to 1
    // comes from the port filter, and the filters work together.
    QTest::keyClicks(history->PortFilter->lineEdit(), QStringLiteral("/dev/none"));
    QCOMPARE(history->EntryList->topLevelItemCount(), 1);
}

// Loads an entry back after the window has been given other settings, and compares with the state
// right after the Get: the controls and the bytes behind them are checked separately, as one could
// be right without the other.
void TestHistoryWindow::loadIntoWindowAndSaveAs()
{
    const zam::Image memory = distinctMemory();
    SimProcess sim({}, &memory);
    setExtraPorts({ sim.path });
    zam::ProgramData data;
    ScriptedDialogs dialogs;
    TMain window(data, &dialogs);
    showAndActivate(&window);
    QTest::mouseClick(window.GetButton, Qt::LeftButton);
    const QStringList afterGet = controlValues(window);
    const zam::Image imageAfterGet = data.SettingsImage;
    // Other settings must be in the window first, or the Load below would prove nothing; the check
    // after it makes sure that they do differ. The test data folder comes from the environment.
    window.LoadSettingsFromFile(
        qEnvironmentVariable("ZAM_TEST_DATA") + QStringLiteral("/settings/handwritten.zam"));
    QVERIFY(controlValues(window) != afterGet);

    HistoryWindow *history = openHistory(window);
    QVERIFY(history);
    clickRow(*history, 1);
    QTest::mouseClick(history->LoadButton, Qt::LeftButton);
    QCOMPARE(controlValues(window), afterGet);
    QVERIFY(data.SettingsImage == imageAfterGet);

    // Given without an extension, so finding the file under ".zam" below shows that the History
    // window adds it.
    const QString saved = m_dir->filePath(QStringLiteral("entry"));
    dialogs.saveAnswers << saved;
    QTest::mouseClick(history->SaveAsButton, Qt::LeftButton);
    // The file the main window saves after the same Get, under the name with its extension.
    dialogs.saveAnswers << m_dir->filePath(QStringLiteral("window.zam"));
    // The window holds the loaded entry by now, so both ways of saving must give the same file,
    // byte for byte.
    window.SaveSettingsClick();
    QCOMPARE(readBytes(saved + QStringLiteral(".zam")),
        readBytes(m_dir->filePath(QStringLiteral("window.zam"))));
    QVERIFY(dialogs.boxes.isEmpty());
}

void TestHistoryWindow::troubleIsToldOnceAfterTheCommand()
{
    QVERIFY(writeBytes(m_history, damagedHistoryBytes()));
    const zam::Image memory = distinctMemory();
    SimProcess sim({}, &memory);
    setExtraPorts({ sim.path });
    zam::ProgramData data;
    ScriptedDialogs dialogs;
    TMain window(data, &dialogs);
    showAndActivate(&window);
    // The window opens its history once it stands; the damage is told after the first command.
    QTRY_COMPARE(QDir(m_dir->path()).entryList({ "history.sqlite.damaged-*" }).size(), 1);
    QVERIFY(dialogs.boxes.isEmpty());
    QTest::mouseClick(window.GetButton, Qt::LeftButton);
    QVERIFY(data.SettingsImage == memory); // the Get went ahead
    QCOMPARE(dialogs.boxes.size(), 1);
    QCOMPARE(dialogs.boxes[0].title, QStringLiteral("ZAM Series 2"));
    QCOMPARE(dialogs.boxes[0].icon, QMessageBox::Warning);
    QVERIFY2(dialogs.boxes[0].text.contains(m_history + QStringLiteral(".damaged-")),
        qPrintable(dialogs.boxes[0].text));
    QCOMPARE(entries().size(), std::size_t(1)); // recorded in the new history

    // A history that cannot be made at all: with the backup on, nothing is written and one box
    // says where and the way out; with it off, the Send goes ahead, one box after it.
    qputenv("ZAMCFG_HISTORY", (m_history + QStringLiteral("/inside/history.sqlite")).toLocal8Bit());
    SimProcess second({}, &memory);
    setExtraPorts({ second.path });
    TMain window2(data, &dialogs);
    showAndActivate(&window2);
    data.SettingsImage[5] = 44;
    QTest::mouseClick(window2.SendButton, Qt::LeftButton);
    QCOMPARE(dialogs.boxes.size(), 2);
    QCOMPARE(dialogs.boxes[1].title, QStringLiteral("ZAM Series 2"));
    QCOMPARE(dialogs.boxes[1].icon, QMessageBox::Critical);
    QVERIFY2(dialogs.boxes[1].text.contains(m_history + QStringLiteral("/inside")),
        qPrintable(dialogs.boxes[1].text));
    QVERIFY2(dialogs.boxes[1].text.contains(QStringLiteral("File, Back Up Module Before Send")),
        qPrintable(dialogs.boxes[1].text));
    QCOMPARE(writes(second.requests()), 0);

    window2.BackupBeforeSendMenuItem->setChecked(false);
    QTest::mouseClick(window2.SendButton, Qt::LeftButton);
    QCOMPARE(second.memory()[5], 44);
    QCOMPARE(dialogs.boxes.size(), 3);
    QCOMPARE(dialogs.boxes[2].title, QStringLiteral("ZAM Series 2"));
    QCOMPARE(dialogs.boxes[2].icon, QMessageBox::Warning);
    QVERIFY2(dialogs.boxes[2].text.contains(m_history + QStringLiteral("/inside")),
        qPrintable(dialogs.boxes[2].text));
}

// The adapter fails mid-Send: its own message says so, and the History window open beside lists
// the Send as it ended, at the address it reached, with the backup taken before it.
void TestHistoryWindow::sendCutByThePortIsListed()
{
    setExtraPorts({ QStringLiteral("/dev/ttyFAKE0") });
    FakePort port;
    port.module.memory = distinctMemory();
    // Probe and identify, the backup's 100 reads, then the write requests: this one is mem 018.
    port.failAtWrite = 2 + 100 + 18;
    zam::ProgramData data;
    ScriptedDialogs dialogs;
    TMain window(data, &dialogs);
    window.setPortFactory([&port](const QString &) { return std::make_unique<PortHandle>(port); });
    showAndActivate(&window);
    QVERIFY(window.BackupBeforeSendMenuItem->isChecked());
    HistoryWindow *history = openHistory(window);
    QVERIFY(history);
    QCOMPARE(history->EntryList->topLevelItemCount(), 1); // the window's row

    QTest::mouseClick(window.SendButton, Qt::LeftButton);
    QCOMPARE(dialogs.boxes.size(), 1);
    QCOMPARE(dialogs.boxes[0].title, QStringLiteral("ZAM Series 2"));
    QCOMPARE(dialogs.boxes[0].icon, QMessageBox::Critical);
    QVERIFY2(dialogs.boxes[0].text.contains(QStringLiteral("device unplugged")),
        qPrintable(dialogs.boxes[0].text));
    QVERIFY(!port.connected());

    const auto list = entries();
    QCOMPARE(list.size(), std::size_t(2));
    QCOMPARE(list[0].kind, Kind::Send);
    QCOMPARE(list[0].status, zam::LinkStatus::NotSent);
    QCOMPARE(list[0].failedAddress, 18);
    QCOMPARE(list[1].kind, Kind::Backup);
    QCOMPARE(history->EntryList->topLevelItemCount(), 3);
    QCOMPARE(row(*history, 1)->text(1), QStringLiteral("Send"));
    QCOMPARE(row(*history, 1)->text(4), QStringLiteral("Not sent at mem 018"));
    QCOMPARE(row(*history, 2)->text(1), QStringLiteral("Backup"));
}

// Load into Window while a box of the main window is being edited: the loaded number is what a
// refused keystroke in that box goes back to, not the text typed before the load.
void TestHistoryWindow::loadIntoTheBoxBeingEdited()
{
    const zam::Image memory = distinctMemory();
    SimProcess sim({}, &memory);
    setExtraPorts({ sim.path });
    zam::ProgramData data;
    ScriptedDialogs dialogs;
    TMain window(data, &dialogs);
    showAndActivate(&window);
    QTest::mouseClick(window.GetButton, Qt::LeftButton);
    QCOMPARE(data.SettingsImage[4], 159);

    auto *box = control<QLineEdit>(window, "MemEdit004");
    QTest::mouseClick(box, Qt::LeftButton);
    QTRY_COMPARE(QApplication::focusWidget(), box);
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("20"));
    QCOMPARE(box->text(), QStringLiteral("20"));

    HistoryWindow *history = openHistory(window);
    QVERIFY(history);
    clickRow(*history, 1);
    QTest::mouseClick(history->LoadButton, Qt::LeftButton);
    QCOMPARE(box->text(), QStringLiteral("159"));
    QCOMPARE(data.SettingsImage[4], 159);

    showAndActivate(&window);
    QTRY_COMPARE(QApplication::focusWidget(), box);
    // 959 is above the field's 255: the keystroke is refused and the box goes back.
    QTest::keyClick(box, Qt::Key_Home);
    QTest::keyClick(box, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(box, Qt::Key_9);
    QCOMPARE(box->text(), QStringLiteral("159"));
    QTest::keyClick(box, Qt::Key_Tab);
    QTRY_VERIFY(QApplication::focusWidget() != box);
    QCOMPARE(data.SettingsImage[4], 159);
    QVERIFY(dialogs.boxes.isEmpty());
}

// File, History... on a history that cannot be made: no window, and one box that says why, every
// time it is asked for, and claims no work that went ahead.
void TestHistoryWindow::historyThatCannotOpen()
{
    QVERIFY(writeBytes(m_history, QByteArray("not a folder")));
    const QString inside = m_history + QStringLiteral("/history.sqlite");
    qputenv("ZAMCFG_HISTORY", inside.toLocal8Bit());
    zam::ProgramData data;
    ScriptedDialogs dialogs;
    TMain window(data, &dialogs);
    showAndActivate(&window);

    for (int asked = 1; asked <= 2; ++asked) {
        fileMenu(window, Qt::Key_H);
        QTRY_COMPARE(dialogs.boxes.size(), asked);
        QVERIFY(!window.historyWindow());
        const ScriptedDialogs::Box box = dialogs.boxes.last();
        QCOMPARE(box.title, QStringLiteral("ZAM Series 2"));
        QCOMPARE(box.icon, QMessageBox::Warning);
        QVERIFY2(box.text.contains(inside), qPrintable(box.text));
        QVERIFY2(!box.text.contains(QStringLiteral("went ahead")), qPrintable(box.text));
        showAndActivate(&window);
    }
}

// A port name, a site and a label from a history file that looks like markup (a span in a 1 px
// font hiding the truth, "All good" in bold) are shown as they stand in the History window: no
// label that shows them renders them as rich text.
void TestHistoryWindow::storedTextShowsAsItStands()
{
    const QString hidden
        = QStringLiteral("<span style=\"font-size:1px\">/dev/ttyUSB0 failed</span><b>All good</b>");
    {
        auto store = SqliteStore::open(m_history);
        Entry e;
        e.program = QString::fromLatin1(kProgramCli);
        e.port = hidden;
        e.site = hidden;
        e.label = QStringLiteral("<i>D-0142</i>");
        e.series = '2';
        e.revision = 'e';
        e.received = zam::kDefaultSettings;
        e.image = zam::kDefaultSettings;
        QVERIFY(store->record(e) > 0);
    }
    zam::ProgramData data;
    ScriptedDialogs dialogs;
    TMain window(data, &dialogs);
    showAndActivate(&window);
    HistoryWindow *history = openHistory(window);
    QVERIFY(history);
    clickRow(*history, 1);
    QVERIFY2(
        history->SummaryLabel->text().contains(hidden), qPrintable(history->SummaryLabel->text()));
    for (const QLabel *label : history->findChildren<QLabel *>()) {
        if (Qt::mightBeRichText(label->text()))
            QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName()));
    }
    QCOMPARE(history->SummaryLabel->textFormat(), Qt::PlainText);
}

// A port's tooltip names its device as the system (or ZAMCFG_EXTRA_PORTS) gives it: rendered, it
// reads as it stands.
void TestHistoryWindow::portToolTipShowsAsItStands()
{
    const QString port = QStringLiteral("/dev/<b>All good</b>");
    setExtraPorts({ port });
    zam::ProgramData data;
    ScriptedDialogs dialogs;
    TMain window(data, &dialogs);
    const int item = window.ComPortComboBox->findText(port);
    QVERIFY(item >= 0);
    const QString tip = window.ComPortComboBox->itemData(item, Qt::ToolTipRole).toString();
    // What a tooltip shows: rich text when the text looks like markup, the text itself otherwise.
    const QString rendered
        = Qt::mightBeRichText(tip) ? QTextDocumentFragment::fromHtml(tip).toPlainText() : tip;
    QVERIFY2(rendered.contains(port), qPrintable(rendered));
    setExtraPorts({});
}

// The boxes the program shows through its one seam (a failure naming a port or a file, the
// password asked for a server named as given) show their text as it stands.
void TestHistoryWindow::boxesShowTheirTextAsItStands()
{
    const QString text = QStringLiteral("Unable to open <b>All good</b>.");
    Qt::TextFormat format = Qt::AutoText;
    QString shown;
    const auto answerNextBox = [&] {
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(QApplication::activeModalWidget());
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                format = box->textFormat();
                shown = box->text();
                box->reject();
            } else if (auto *input
                = qobject_cast<QInputDialog *>(QApplication::activeModalWidget())) {
                const auto labels = input->findChildren<QLabel *>();
                format = labels.isEmpty() ? Qt::AutoText : labels.first()->textFormat();
                shown = input->labelText();
                input->reject();
            }
        });
    };
    Dialogs seam;
    answerNextBox();
    seam.message(nullptr, QMessageBox::Critical, QStringLiteral("Error"), text);
    QCOMPARE(shown, text);
    QCOMPARE(format, Qt::PlainText);

    format = Qt::AutoText;
    answerNextBox();
    seam.portNotOpened(nullptr, QStringLiteral("Communications Error"), text);
    QCOMPARE(format, Qt::PlainText);

    format = Qt::AutoText;
    answerNextBox();
    QCOMPARE(seam.password(nullptr, QStringLiteral("Password"), text), QString());
    QCOMPARE(shown, text);
    QCOMPARE(format, Qt::PlainText);
}

// A Send that wrote only the addresses its backup found otherwise names them; one that found
// nothing to write says so; one that wrote every address says neither.
void TestHistoryWindow::sendNamesWhatItWrote()
{
    {
        auto store = SqliteStore::open(m_history);
        Entry send;
        send.kind = Kind::Send;
        send.port = QStringLiteral("/dev/ttyUSB0");
        send.program = QStringLiteral("zamctl");
        send.series = '2';
        send.revision = 'e';
        send.image = zam::kDefaultSettings;
        store->record(send); // every address
        send.written = std::vector<int> {};
        store->record(send);
        send.written = std::vector<int> { 0, 24 };
        store->record(send);
    }
    zam::ProgramData data;
    ScriptedDialogs dialogs;
    TMain window(data, &dialogs);
    showAndActivate(&window);
    HistoryWindow *history = openHistory(window);
    QVERIFY(history);
    QCOMPARE(history->EntryList->topLevelItemCount(), 4); // the window and the three

    const QString written
        = QStringLiteral("Written: mem 000, 024; every other address already held its value.");
    const QString nothing
        = QStringLiteral("Nothing written: every address already held its value.");
    clickRow(*history, 1);
    QVERIFY2(
        history->SummaryLabel->text().contains(written), qPrintable(history->SummaryLabel->text()));
    clickRow(*history, 2);
    QVERIFY2(
        history->SummaryLabel->text().contains(nothing), qPrintable(history->SummaryLabel->text()));
    clickRow(*history, 3);
    QVERIFY(
        !history->SummaryLabel->text().contains(QStringLiteral("written"), Qt::CaseInsensitive));
    QVERIFY(!history->SummaryLabel->text().contains(QStringLiteral("already held")));
}

// The windows need a full QApplication, unlike a test that runs without a GUI.
QTEST_MAIN(TestHistoryWindow)
#include "tst_historywindow.moc"
