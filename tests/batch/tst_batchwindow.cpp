// The Batch Programming window driven with real clicks and keys beside the main window, against
// zam-sim modules plugged in and pulled out, recording into a real history file.
#include "app/windowtest.h"
#include "link/simprocess.h"

#include "batch/batchwindow.h"
#include "batch/heldports.h"
#include "batch/revisionwarningtext.h"
#include "history/sqlitestore.h"

#include "ui/announce.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTemporaryDir>

using zam::ProgramData;

namespace {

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
    QString fileToOpen;
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    // What happens while the next box is open (a box runs the event loop until it is answered).
    std::function<void()> whileOpen;

    QMessageBox::StandardButton message(QWidget *, QMessageBox::Icon icon, const QString &title,
        const QString &text, QMessageBox::StandardButtons) override
    {
        boxes.append({ icon, title, text });
        if (const auto during = std::exchange(whileOpen, nullptr))
            during();
        return answer;
    }

    // The box of a port that did not open, recorded as any other; its port check not asked for.
    bool portNotOpened(QWidget *parent, const QString &title, const QString &text) override
    {
        // Goes through message() only to be recorded; the preset answer is dropped and the result
        // is false whatever it was.
        message(parent, QMessageBox::Critical, title, text, QMessageBox::Ok);
        return false;
    }
    QString openFileName(QWidget *, const QString &) override { return fileToOpen; }
};

// Replaces the whole list, joined with the platform's path list separator. The tests call it
// before they build their TMain.
void setExtraPorts(const QStringList &paths)
{
    qputenv("ZAMCFG_EXTRA_PORTS", paths.join(QDir::listSeparator()).toLocal8Bit());
}

// Opens File > Batch Programming... with the mouse; the item as the window's language names it.
BatchWindow *openBatchWindow(
    TMain &window, const QString &itemText = QStringLiteral("Ba&tch Programming..."))
{
    QMenuBar *bar = window.menuBar();
    QAction *fileMenu = bar->actions().at(0);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(fileMenu).center());
    QMenu *menu = fileMenu->menu();
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 3000))
        return nullptr;
    QAction *item = nullptr;
    for (QAction *a : menu->actions()) {
        if (a->text() == itemText)
            item = a;
    }
    if (!item)
        return nullptr;
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    if (!QTest::qWaitFor(
            [&window] { return window.batchWindow() && window.batchWindow()->isVisible(); }, 3000))
        return nullptr;
    return window.batchWindow();
}

// Ticks a port with a click on its check box.
void tick(QListWidget *list, const QString &port)
{
    const auto items = list->findItems(port, Qt::MatchExactly);
    // A failed QVERIFY in a helper returns from the helper only; the calling test is marked as
    // failed but runs on.
    QVERIFY(!items.isEmpty());
    QStyleOptionViewItem option;
    option.initFrom(list);
    option.rect = list->visualItemRect(items[0]);
    // Without this feature the style lays the item out as one that has no check box, and the
    // rectangle asked for below would not be the indicator's.
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box
        = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    // The item's rectangle is in viewport coordinates, so the click goes to the viewport and not
    // to the list itself. It toggles the box, so a port that was already ticked would end up
    // unticked and fail the comparison below.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
    QCOMPARE(items[0]->checkState(), Qt::Checked);
}

// The write requests a module got.
qsizetype writes(const SimProcess &sim)
{
    return sim.requests().filter(QRegularExpression(QStringLiteral("^\\*"))).size();
}

// Starts the batch on the ports with a label asked for each module and every address written,
// so that what a module got is counted whole; true once the window is active.
bool startLabelledWritingAll(BatchWindow *batch, const QStringList &ports)
{
    for (const QString &port : ports)
        tick(batch->PortList, port);
    QTest::mouseClick(batch->RequireLabelCheckBox, Qt::LeftButton);
    QTest::mouseClick(batch->WriteAllCheckBox, Qt::LeftButton);
    QTest::mouseClick(batch->StartButton, Qt::LeftButton);
    batch->activateWindow();
    return !QTest::currentTestFailed() && batch->RequireLabelCheckBox->isChecked()
        && batch->WriteAllCheckBox->isChecked() && QTest::qWaitForWindowActive(batch);
}

// Column 0 holds the port and column 1 its state. A port without a row gives an empty string, so
// the polling macros can call this before the row exists.
QString stateOf(BatchWindow &w, const QString &port)
{
    for (int row = 0; row < w.JobTable->rowCount(); ++row) {
        if (w.JobTable->item(row, 0)->text() == port)
            return w.JobTable->item(row, 1)->text();
    }
    return {};
}

// Gives an invalid colour when the port has no row, which equals none of the colours the tests
// expect.
QColor colourOf(BatchWindow &w, const QString &port)
{
    for (int row = 0; row < w.JobTable->rowCount(); ++row) {
        if (w.JobTable->item(row, 0)->text() == port)
            return w.JobTable->item(row, 1)->background().color();
    }
    return {};
}

// The built-in settings with two addresses set. The value at address 5 matters to
// failedModuleShowsItsReason, which sticks 005 and expects the mismatch there.
zam::Image windowImage()
{
    zam::Image image = zam::kDefaultSettings;
    image[0] = 3;
    image[5] = 66;
    return image;
}

} // namespace

class TestBatchWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Set once, before the first window is built, so every test records into the temporary
        // directory.
        qputenv("ZAMCFG_HISTORY", m_dir.filePath(QStringLiteral("history.sqlite")).toLocal8Bit());
    }

    // Runs before each test, so that neither saved settings nor a port list carries over from the
    // one before.
    void init()
    {
        portSettings().clear();
        setExtraPorts({});
    }

    // Two ports: one module there at Start, one plugged in later. Meanwhile the main window's
    // Get is refused on a port the batch holds, and works again after Stop.
    void programsTheWindowSettingsOnTwoPorts()
    {
        SimProcess a;
        SimProcess b({ QStringLiteral("--absent") });
        setExtraPorts({ a.path, b.path });
        ProgramData data;
        data.SettingsImage = windowImage();
        RecordingDialogs dialogs;
        TMain window(data, &dialogs);
        showAndActivate(&window);

        BatchWindow *batch = openBatchWindow(window);
        QVERIFY(batch);
        QVERIFY(batch->WindowSettingsRadio->isChecked());
        QVERIFY(batch->VerifyCheckBox->isChecked());
        QVERIFY(!batch->WriteAllCheckBox->isChecked());
        tick(batch->PortList, a.path);
        tick(batch->PortList, b.path);
        QTest::mouseClick(batch->StartButton, Qt::LeftButton);
        QVERIFY(!batch->StartButton->isEnabled());
        QVERIFY(batch->StopButton->isEnabled());

        QTRY_COMPARE_WITH_TIMEOUT(
            stateOf(*batch, a.path), QStringLiteral("done: remove the module"), 15000);
        QCOMPARE(colourOf(*batch, a.path), QColor(0xC8, 0xEE, 0xC0));
        QCOMPARE(stateOf(*batch, b.path), QStringLiteral("waiting for a module"));
        QCOMPARE(batch->CountLabel->text(), QStringLiteral("Programmed: 1    Failed: 0"));
        QCOMPARE(batch->ResultList->count(), 1);
        // Only the two addresses where the window's settings differ from a fresh module.
        QVERIFY2(batch->ResultList->item(0)->text().contains(
                     QStringLiteral("  %1  2e  ok, 2 of 100 written  (").arg(a.path)),
            qPrintable(batch->ResultList->item(0)->text()));
        QCOMPARE(a.requests().filter(QRegularExpression(QStringLiteral("^\\*"))),
            QStringList({ QStringLiteral("*000003\\x0D"), QStringLiteral("*005066\\x0D") }));

        // The main window stays usable, but leaves the batch's port alone.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.ComPortComboBox->setCurrentIndex(window.ComPortComboBox->findText(a.path));
        QTest::mouseClick(window.GetButton, Qt::LeftButton);
        QCOMPARE(dialogs.boxes.size(), 1);
        QCOMPARE(dialogs.boxes[0].title, QStringLiteral("Communications Error"));
        QVERIFY(dialogs.boxes[0].text.startsWith(QStringLiteral("Unable to open %1.").arg(a.path)));
        QVERIFY(dialogs.boxes[0].text.contains(HeldPorts::heldReason()));

        QVERIFY(b.toggleModule());
        QTRY_COMPARE_WITH_TIMEOUT(batch->ResultList->count(), 2, 15000);
        QCOMPARE(batch->CountLabel->text(), QStringLiteral("Programmed: 2    Failed: 0"));

        QTest::mouseClick(batch->StopButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(batch->StartButton->isEnabled(), 5000);
        QVERIFY(!batch->StopButton->isEnabled());
        QCOMPARE(stateOf(*batch, a.path), QStringLiteral("stopped"));
        QVERIFY(!HeldPorts::isHeld(a.path));

        // Released: the main window's Get reads the programmed module.
        QTest::mouseClick(window.GetButton, Qt::LeftButton);
        QCOMPARE(dialogs.boxes.size(), 1);
        QCOMPARE(window.SeriesEdit->text(), QStringLiteral("2e"));
        QCOMPARE(data.SettingsImage, windowImage());

        QCOMPARE(a.memory(), windowImage());
        QCOMPARE(b.memory(), windowImage());
        auto store
            = zam::history::SqliteStore::open(m_dir.filePath(QStringLiteral("history.sqlite")));
        zam::history::Filter sends;
        sends.kind = zam::history::Kind::Send;
        const auto entries = store->list(sends);
        QCOMPARE(entries.size(), std::size_t(2));
        for (const auto &e : entries) {
            QCOMPARE(e.program, QStringLiteral("zamcfg"));
            QCOMPARE(*e.image, windowImage());
        }
    }

    // A module of an older revision: the result says in the window's language which settings it
    // could not take, each named by its caption as the main window shows it.
    void revisionWarningsInTheWindowsLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("menuItem");
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<QString>("state"); // shown and said when the module is done
        QTest::newRow("German")
            << "de"
            << "Mehrfach&programmierung..."
            << QStringList { QStringLiteral(
                                 "    Warnung: Empfangene Parität prüfen (Adr. 031): nicht "
                                 "gesendet, erfordert Revision 2b; das Modul hat 2a"),
                   QStringLiteral("    Warnung: Burst-Verzögerung in 0,1 s (Adr. 084): nicht "
                                  "gesendet, erfordert Revision 2e; das Modul hat 2a") }
            << "fertig, 2 Einstellungen nicht gesendet (siehe Letzte Ergebnisse): Modul abziehen";
        QTest::newRow("French")
            << "fr"
            << "&Programmation par lots..."
            << QStringList { QStringLiteral(
                                 "    avertissement : Contrôler la parité reçue (mém. 031) : non "
                                 "envoyé, nécessite la révision 2b ; le module est en 2a"),
                   QStringLiteral("    avertissement : Délai du mode rafale en 0,1 s (mém. 084) : "
                                  "non envoyé, nécessite la révision 2e ; le module est en 2a") }
            << "terminé, 2 réglages non envoyés (voir Derniers résultats) : retirez le module";
        QTest::newRow("Spanish")
            << "es"
            << "&Programación por lotes..."
            << QStringList { QStringLiteral(
                                 "    advertencia: Comprobar paridad recibida (mem. 031): "
                                 "no enviado, requiere la revisión 2b; el módulo es 2a"),
                   QStringLiteral("    advertencia: Retardo modo ráfaga en 0,1 s (mem. 084): no "
                                  "enviado, requiere la revisión 2e; el módulo es 2a") }
            << "terminado, 2 ajustes no enviados (ver Últimos resultados): retire el módulo";
        QTest::newRow("English")
            << ""
            << "Ba&tch Programming..."
            << QStringList { QStringLiteral("    warning: Check Received Parity (mem 031): not "
                                            "sent, needs revision 2b; module is 2a"),
                   QStringLiteral("    warning: Burst Mode Delay in 0.1secs (mem 084): not sent, "
                                  "needs revision 2e; module is 2a") }
            << "done, 2 setting(s) not sent (see Last results): remove the module";
    }

    void revisionWarningsInTheWindowsLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QString, menuItem);
        QFETCH(QStringList, warnings);
        Speaking speaking(lang);
        QVERIFY(speaking.ok());
        SimProcess sim({ QStringLiteral("--revision"), QStringLiteral("a") });
        setExtraPorts({ sim.path });
        ProgramData data;
        data.SettingsImage = windowImage();
        data.SettingsImage[31] = zam::kDefaultSettings[31] ^ 1;
        data.SettingsImage[84] = 25;
        RecordingDialogs dialogs;
        TMain window(data, &dialogs);
        showAndActivate(&window);
        BatchWindow *batch = openBatchWindow(window, menuItem);
        QVERIFY(batch);
        tick(batch->PortList, sim.path);
        QTest::mouseClick(batch->StartButton, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(batch->ResultList->count(), 1, 15000);

        const QStringList lines = batch->ResultList->item(0)->text().split(QLatin1Char('\n'));
        QVERIFY2(
            lines[0].contains(QStringLiteral("  %1  2a  ").arg(sim.path)), qPrintable(lines[0]));
        QCOMPARE(lines.mid(1), warnings);
        // The very captions the main window shows beside the two controls.
        QVERIFY(lines[1].contains(control<QLabel>(window, "Label031")->text()));
        QVERIFY(lines[2].contains(control<QLabel>(window, "Label084")->text()));
        // Neither was sent; the rest of the window's settings were.
        QCOMPARE(sim.memory(), windowImage());
        // Seen in the port's row, and heard: a reader hears the warnings too, not only "done".
        QFETCH(QString, state);
        QTRY_COMPARE_WITH_TIMEOUT(stateOf(*batch, sim.path), state, 5000);
        auto *announcer = batch->findChild<ui::Announcer *>();
        QVERIFY(announcer);
        // The port, then the state, joined as the language joins them ("x: y", "x : y").
        QVERIFY2(announcer->text().startsWith(sim.path) && announcer->text().endsWith(": " + state),
            qPrintable(announcer->text()));

        QTest::mouseClick(batch->StopButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(batch->StartButton->isEnabled(), 5000);
    }

    // An address no control shows is named by its number, as the captions name theirs. No such
    // address differs between revisions today, so no module can bring it about.
    void uncaptionedAddressInTheWindowsLanguage_data()
    {
        QTest::addColumn<QString>("lang");
        QTest::addColumn<QString>("said");
        QTest::newRow("German")
            << "de"
            << "Adr. 090: nicht gesendet, erfordert Revision 2e; das Modul hat 2b";
        QTest::newRow("French")
            << "fr"
            << "mém. 090 : non envoyé, nécessite la révision 2e ; le module est en 2b";
        QTest::newRow("Spanish")
            << "es"
            << "mem. 090: no enviado, requiere la revisión 2e; el módulo es 2b";
        QTest::newRow("English") << ""
                                 << "mem 090: not sent, needs revision 2e; module is 2b";
    }

    void uncaptionedAddressInTheWindowsLanguage()
    {
        QFETCH(QString, lang);
        QFETCH(QString, said);
        Speaking speaking(lang);
        QVERIFY(speaking.ok());
        const zam::batch::RevisionWarning warning { 90, {}, 'e', '2', 'b' };
        QCOMPARE(revisionWarningText(warning), said);
        // Files and scripts get the English line in every language.
        QCOMPARE(QString::fromStdString(zam::batch::englishText(warning)),
            QStringLiteral("mem 090: not sent, needs revision 2e; module is 2b"));
    }

    // A settings file chosen with Browse..., Verify off; closing the window stops the jobs.
    void fileSettingsWithoutVerify()
    {
        const QString path = m_dir.filePath(QStringLiteral("station.zam"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[ZAM SETTINGS FILES]\r\nMemory000 = 4\r\nMemory006 = 44\r\n");
        file.close();
        SimProcess sim({ QStringLiteral("--stuck"), QStringLiteral("006") });
        setExtraPorts({ sim.path });
        ProgramData data;
        RecordingDialogs dialogs;
        dialogs.fileToOpen = path;
        TMain window(data, &dialogs);
        showAndActivate(&window);
        BatchWindow *batch = openBatchWindow(window);
        QVERIFY(batch);

        QTest::mouseClick(batch->BrowseButton, Qt::LeftButton);
        QCOMPARE(batch->FileEdit->text(), path);
        QVERIFY(batch->FileSettingsRadio->isChecked());
        QTest::mouseClick(batch->VerifyCheckBox, Qt::LeftButton);
        QVERIFY(!batch->VerifyCheckBox->isChecked());
        tick(batch->PortList, sim.path);
        QTest::mouseClick(batch->StartButton, Qt::LeftButton);
        // Without the read-back the stuck address goes unnoticed, and every address is written.
        QTRY_COMPARE_WITH_TIMEOUT(batch->ResultList->count(), 1, 15000);
        QVERIFY(batch->ResultList->item(0)->text().contains(
            QStringLiteral("  2e  ok, 100 of 100 written  (")));
        QVERIFY(sim.requests().count(QStringLiteral("?006")) == 1);

        batch->close();
        QVERIFY(!batch->running());
        QVERIFY(!HeldPorts::isHeld(sim.path));
        zam::Image expected = zam::kDefaultSettings;
        expected[0] = 4;
        QCOMPARE(sim.memory(), expected);
    }

    // With labels required, each module waits in its row for a scan: the scanner types into the
    // row's field, which has the focus, and ends with Enter. Nothing is written before; the field
    // is cleared with the result, and a label given before is confirmed through a box first.
    void rowTakesTheScan()
    {
        SimProcess sim({}, &zam::kDefaultSettings);
        setExtraPorts({ sim.path });
        ProgramData data;
        data.SettingsImage = windowImage();
        RecordingDialogs dialogs;
        TMain window(data, &dialogs);
        showAndActivate(&window);
        BatchWindow *batch = openBatchWindow(window);
        QVERIFY(batch);
        tick(batch->PortList, sim.path);
        QTest::mouseClick(batch->RequireLabelCheckBox, Qt::LeftButton);
        QVERIFY(batch->RequireLabelCheckBox->isChecked());
        QTest::mouseClick(batch->StartButton, Qt::LeftButton);
        batch->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(batch));

        QTRY_COMPARE_WITH_TIMEOUT(
            stateOf(*batch, sim.path), QStringLiteral("scan the module's label"), 15000);
        QLineEdit *field = batch->labelEdit(sim.path);
        QVERIFY(field);
        QTRY_COMPARE(QApplication::focusWidget(), field);
        QTest::qWait(300);
        QCOMPARE(writes(sim), 0);
        // The scanner types where the focus is.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("D-0142"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(batch->ResultList->count(), 1, 15000);
        QVERIFY2(
            batch->ResultList->item(0)->text().contains(QStringLiteral("ok, 2 of 100 written  (")),
            qPrintable(batch->ResultList->item(0)->text()));
        QVERIFY(batch->ResultList->item(0)->text().endsWith(QStringLiteral("label: D-0142")));
        QCOMPARE(writes(sim), 2);
        QVERIFY(field->text().isEmpty());
        QVERIFY(!field->isEnabled());
        QCOMPARE(field->accessibleName(), QStringLiteral("Label for ") + sim.path);
        auto *bar = qobject_cast<QProgressBar *>(batch->JobTable->cellWidget(0, 2));
        QVERIFY(bar);
        QCOMPARE(bar->accessibleName(), QStringLiteral("Progress on ") + sim.path);
        // The field had the focus: it goes to the row's state, not on to the empty label cell.
        QCOMPARE(QApplication::focusWidget(), batch->JobTable);
        QCOMPARE(batch->JobTable->currentRow(), 0);
        QCOMPARE(batch->JobTable->currentColumn(), 1);
        zam::history::Filter all;
        all.limit = 0;
        auto entries
            = zam::history::SqliteStore::open(QString::fromLocal8Bit(qgetenv("ZAMCFG_HISTORY")))
                  ->list(all);
        // The newest three (a pseudo-terminal's name comes back in later tests): backup, Send,
        // verify, each under the label.
        QVERIFY(entries.size() >= 3);
        for (std::size_t i = 0; i < 3; ++i) {
            QCOMPARE(entries[i].port, sim.path);
            QCOMPARE(entries[i].label, QStringLiteral("D-0142"));
        }
        if (entries.size() > 3)
            QVERIFY(entries[3].label.isEmpty());

        // The next module: the same label again is asked about, and not written on a No.
        QVERIFY(sim.toggleModule());
        QTest::qWait(1300);
        QVERIFY(sim.toggleModule());
        QTRY_COMPARE_WITH_TIMEOUT(
            stateOf(*batch, sim.path), QStringLiteral("scan the module's label"), 15000);
        QTRY_COMPARE(QApplication::focusWidget(), field);
        dialogs.answer = QMessageBox::No;
        QTest::keyClicks(field, QStringLiteral("d-0142 "));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(dialogs.boxes.size(), 1);
        QCOMPARE(dialogs.boxes[0].icon, QMessageBox::Warning);
        QVERIFY2(
            dialogs.boxes[0].text.contains(QStringLiteral("already given to a module in this run")),
            qPrintable(dialogs.boxes[0].text));
        QTest::qWait(500);
        QCOMPARE(writes(sim), 2);
        QCOMPARE(stateOf(*batch, sim.path), QStringLiteral("scan the module's label"));
        // Confirmed: written under it.
        dialogs.answer = QMessageBox::Yes;
        batch->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(batch));
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(batch->ResultList->count(), 2, 15000);
        QCOMPARE(writes(sim), 4);
        QTest::mouseClick(batch->StopButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(batch->StartButton->isEnabled(), 5000);
    }

    // The question about a reused label is open while its module goes: pulled out, pulled out
    // and another plugged in (whose own call is then open), or its line gone with the simulator.
    // The answer was for the module that went: it reaches no module, and the window and the
    // other port's job live on.
    void answerForAModuleThatWentIsDropped_data()
    {
        QTest::addColumn<QString>("gone");
        QTest::newRow("pulled out") << QStringLiteral("pulled");
        QTest::newRow("another plugged in") << QStringLiteral("replaced");
        QTest::newRow("line gone") << QStringLiteral("killed");
    }
    void answerForAModuleThatWentIsDropped()
    {
        QFETCH(QString, gone);
        static int run = 0;
        const QString label = QStringLiteral("Q-%1").arg(++run);
        SimProcess a({}, &zam::kDefaultSettings);
        SimProcess b({ QStringLiteral("--absent") }, &zam::kDefaultSettings);
        setExtraPorts({ a.path, b.path });
        ProgramData data;
        data.SettingsImage = windowImage();
        RecordingDialogs dialogs;
        TMain window(data, &dialogs);
        showAndActivate(&window);
        BatchWindow *batch = openBatchWindow(window);
        QVERIFY(batch);
        QVERIFY(startLabelledWritingAll(batch, { a.path, b.path }));
        const QString asking = QStringLiteral("scan the module's label");

        // The first module takes the label.
        QTRY_COMPARE_WITH_TIMEOUT(stateOf(*batch, a.path), asking, 15000);
        QLineEdit *field = batch->labelEdit(a.path);
        QTest::keyClicks(field, label);
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(batch->ResultList->count(), 1, 15000);
        QCOMPARE(writes(a), 100);
        // The next one is given the same label, and the question opens.
        QVERIFY(a.toggleModule());
        QTest::qWait(1300);
        QVERIFY(a.toggleModule());
        QTRY_COMPARE_WITH_TIMEOUT(stateOf(*batch, a.path), asking, 15000);
        QTRY_VERIFY(field->isEnabled());
        dialogs.answer = QMessageBox::Yes;
        bool wentAway = false;
        dialogs.whileOpen = [&] {
            if (gone == QLatin1String("killed"))
                a.stop();
            else
                QVERIFY(a.toggleModule());
            wentAway = QTest::qWaitFor([&] { return !field->isEnabled(); }, 10000);
            if (gone == QLatin1String("replaced")) {
                // Another module as soon as the first is seen gone.
                QVERIFY(a.toggleModule());
                wentAway = wentAway && QTest::qWaitFor([&] { return field->isEnabled(); }, 10000);
            }
            // Another port's module comes meanwhile, and waits for its own label.
            QVERIFY(b.toggleModule());
            QVERIFY(QTest::qWaitFor([&] { return stateOf(*batch, b.path) == asking; }, 10000));
        };
        QTest::keyClicks(field, label);
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(dialogs.boxes.size(), 1);
        QVERIFY(wentAway);
        QTest::qWait(1000);
        if (gone != QLatin1String("killed"))
            QCOMPARE(writes(a), 100);
        // Nothing of the answer is left in the row: the module there now asks afresh.
        if (gone == QLatin1String("replaced")) {
            QCOMPARE(stateOf(*batch, a.path), asking);
            QVERIFY(field->isEnabled());
            QVERIFY(!field->isReadOnly());
        } else {
            QVERIFY(!field->isEnabled());
        }
        // The module that went is not written, and its line carries no label.
        QTRY_COMPARE_WITH_TIMEOUT(batch->ResultList->count(), 2, 10000);
        QVERIFY2(!batch->ResultList->item(0)->text().contains(QStringLiteral("label:")),
            qPrintable(batch->ResultList->item(0)->text()));

        // The other port's job goes on.
        QLineEdit *other = batch->labelEdit(b.path);
        QTRY_VERIFY(other->isEnabled());
        QTest::keyClicks(other, label + QStringLiteral("-b"));
        QTest::keyClick(other, Qt::Key_Return);
        QTRY_COMPARE_WITH_TIMEOUT(writes(b), 100, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(batch->ResultList->count(), 3, 15000);
        QVERIFY2(batch->ResultList->item(0)->text().contains(
                     QStringLiteral("  %1  2e  ok, 100 of 100 written  (").arg(b.path)),
            qPrintable(batch->ResultList->item(0)->text()));
        QCOMPARE(dialogs.boxes.size(), 1);
        QTest::mouseClick(batch->StopButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(batch->StartButton->isEnabled(), 5000);
    }

    // A label answered just as its module is pulled out was never on a module: the module
    // plugged in again takes it without a question.
    void labelAnsweredAsItsModuleIsPulled()
    {
        SimProcess sim({}, &zam::kDefaultSettings);
        setExtraPorts({ sim.path });
        ProgramData data;
        data.SettingsImage = windowImage();
        RecordingDialogs dialogs;
        TMain window(data, &dialogs);
        showAndActivate(&window);
        BatchWindow *batch = openBatchWindow(window);
        QVERIFY(batch);
        QVERIFY(startLabelledWritingAll(batch, { sim.path }));
        const QString asking = QStringLiteral("scan the module's label");
        QTRY_COMPARE_WITH_TIMEOUT(stateOf(*batch, sim.path), asking, 15000);
        QLineEdit *field = batch->labelEdit(sim.path);
        QVERIFY(sim.toggleModule());
        QTest::keyClicks(field, QStringLiteral("P-0007"));
        QTest::keyClick(field, Qt::Key_Return);
        QTest::qWait(2500);
        QVERIFY(sim.toggleModule());
        QTRY_COMPARE_WITH_TIMEOUT(stateOf(*batch, sim.path), asking, 15000);
        QTRY_VERIFY(field->isEnabled());
        QTest::keyClicks(field, QStringLiteral("P-0007"));
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(batch->ResultList->count() > 0
                && batch->ResultList->item(0)->text().contains(QStringLiteral("ok, 100 of 100 written  (")),
            15000);
        QVERIFY2(dialogs.boxes.isEmpty(), qPrintable(dialogs.boxes.value(0).text));
        QVERIFY(batch->ResultList->item(0)->text().endsWith(QStringLiteral("label: P-0007")));
        QCOMPARE(sim.requests().filter(QRegularExpression(QStringLiteral("^\\*"))).size(), 100);
        QTest::mouseClick(batch->StopButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(batch->StartButton->isEnabled(), 5000);
    }

    // A module that fails shows why in its row, in red, and counts as failed.
    void failedModuleShowsItsReason()
    {
        SimProcess sim({ QStringLiteral("--stuck"), QStringLiteral("005") });
        setExtraPorts({ sim.path });
        ProgramData data;
        data.SettingsImage = windowImage();
        RecordingDialogs dialogs;
        TMain window(data, &dialogs);
        showAndActivate(&window);
        BatchWindow *batch = openBatchWindow(window);
        QVERIFY(batch);
        tick(batch->PortList, sim.path);
        QTest::mouseClick(batch->StartButton, Qt::LeftButton);
        // The module answers every request, but 005 does not take the 66 it is sent, so only the
        // read-back can reveal it.
        QTRY_COMPARE_WITH_TIMEOUT(stateOf(*batch, sim.path),
            QStringLiteral("failed: verify mismatch at 005; remove the module"), 15000);
        QCOMPARE(colourOf(*batch, sim.path), QColor(0xF6, 0xC0, 0xC0));
        QCOMPARE(batch->CountLabel->text(), QStringLiteral("Programmed: 0    Failed: 1"));
        QTest::mouseClick(batch->StopButton, Qt::LeftButton);
        // The failed module is still plugged in: a stop does not wait for its removal.
        QTRY_VERIFY_WITH_TIMEOUT(batch->StartButton->isEnabled(), 5000);
    }

    // Closing the window in the middle of a Send stops it at the end of its frame and still
    // shows the module as incomplete.
    void closingMidSendReportsIncomplete()
    {
        SimProcess sim({ QStringLiteral("--delay") });
        setExtraPorts({ sim.path });
        ProgramData data;
        data.SettingsImage = windowImage();
        RecordingDialogs dialogs;
        TMain window(data, &dialogs);
        showAndActivate(&window);
        BatchWindow *batch = openBatchWindow(window);
        QVERIFY(batch);
        tick(batch->PortList, sim.path);
        // Every address, so that the Send is long enough to close the window in.
        QTest::mouseClick(batch->WriteAllCheckBox, Qt::LeftButton);
        QVERIFY(batch->WriteAllCheckBox->isChecked());
        QTest::mouseClick(batch->StartButton, Qt::LeftButton);
        QVERIFY(!batch->WriteAllCheckBox->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(
            stateOf(*batch, sim.path).startsWith(QStringLiteral("programming 2")), 15000);
        batch->close();
        QVERIFY(!HeldPorts::isHeld(sim.path));
        QCOMPARE(batch->ResultList->count(), 1);
        QVERIFY2(batch->ResultList->item(0)->text().contains(
                     QRegularExpression(QStringLiteral("  2e  incomplete at 0\\d\\d: stopped  "))),
            qPrintable(batch->ResultList->item(0)->text()));
        QCOMPARE(batch->CountLabel->text(), QStringLiteral("Programmed: 0    Failed: 1"));
    }

    // A port that does not open is shown in red with its reason, and tried again.
    void portThatDoesNotOpen()
    {
        const QString missing = QStringLiteral("/dev/ttyNONE7");
        setExtraPorts({ missing });
        ProgramData data;
        RecordingDialogs dialogs;
        TMain window(data, &dialogs);
        showAndActivate(&window);
        BatchWindow *batch = openBatchWindow(window);
        QVERIFY(batch);
        tick(batch->PortList, missing);
        QTest::mouseClick(batch->StartButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(
            stateOf(*batch, missing).startsWith(QStringLiteral("cannot use the port: ")), 5000);
        QVERIFY(stateOf(*batch, missing).contains(QStringLiteral("does not exist")));
        QCOMPARE(colourOf(*batch, missing), QColor(0xF6, 0xC0, 0xC0));
        // The port never opened, yet the stop has to end a job that is between two attempts.
        QTest::mouseClick(batch->StopButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(batch->StartButton->isEnabled(), 5000);
        // The reason appears in the row only; a box at each attempt would pile up while nobody is
        // there to answer.
        QVERIFY(dialogs.boxes.isEmpty());
    }

    // An empty file name leaves the source on the window's settings; the last column is the full
    // text of the box, not just a part of it.
    void startWithoutPortsOrFile_data()
    {
        QTest::addColumn<bool>("tickPort");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("said");
        QTest::newRow("no port ticked")
            << false << QString() << QStringLiteral("Tick the ports to program on.");
        QTest::newRow("file missing")
            << true << QStringLiteral("/nonexistent.zam")
            << QStringLiteral("Error opening file '/nonexistent.zam' for reading");
    }
    // Both cases are refused before any job starts, which the empty request list of the simulated
    // module confirms.
    void startWithoutPortsOrFile()
    {
        QFETCH(bool, tickPort);
        QFETCH(QString, file);
        QFETCH(QString, said);
        SimProcess sim;
        setExtraPorts({ sim.path });
        ProgramData data;
        RecordingDialogs dialogs;
        TMain window(data, &dialogs);
        showAndActivate(&window);
        BatchWindow *batch = openBatchWindow(window);
        QVERIFY(batch);
        if (tickPort)
            tick(batch->PortList, sim.path);
        if (!file.isEmpty()) {
            batch->FileEdit->setFocus();
            QTest::keyClicks(batch->FileEdit, file);
            // The radio button is not clicked: typing a path has to select the file as the source.
            QVERIFY(batch->FileSettingsRadio->isChecked());
        }
        QTest::mouseClick(batch->StartButton, Qt::LeftButton);
        // Checked right after the click, so the refusal has to come within the click and not from
        // a job later on.
        QCOMPARE(dialogs.boxes.size(), 1);
        QCOMPARE(dialogs.boxes[0].text, said);
        QVERIFY(!batch->running());
        QVERIFY(batch->StartButton->isEnabled());
        QVERIFY(sim.requests().isEmpty());
    }

private:
    // Holds the history file and the settings file that the tests write; it is deleted with the
    // test object.
    QTemporaryDir m_dir;
};

// Creates a full QApplication, which the widgets and the simulated clicks and keys need.
QTEST_MAIN(TestBatchWindow)
#include "tst_batchwindow.moc"
