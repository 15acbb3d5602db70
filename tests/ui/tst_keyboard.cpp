// The History and Batch windows by keyboard alone, with real key events: every command reached
// with Tab and pressed with Space or its accelerator, the focus visible wherever it is, and Escape
// closing the window as it would a dialog (but never stopping a batch at work).
#include "batch/batchwindow.h"
#include "history/historyserverdialog.h"
#include "history/historywindow.h"
#include "history/sqlitestore.h"
#include "ui/dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace zam::history;

namespace {

class RecordingDialogs : public Dialogs
{
public:
    QStringList texts;
    int saveDialogs = 0;

    QMessageBox::StandardButton message(QWidget *, QMessageBox::Icon, const QString &,
        const QString &text, QMessageBox::StandardButtons buttons) override
    {
        texts << text;
        return buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
    }
    QString openFileName(QWidget *, const QString &) override { return {}; }
    QString saveFileName(QWidget *, const QString &, const QString &) override
    {
        ++saveDialogs;
        return {};
    }
};

class Host : public HistoryHost
{
public:
    zam::Image windowImage() override { return zam::kDefaultSettings; }
    void loadEntry(const Entry &entry) override { loaded << entry.id; }
    void sendEntry(const Entry &entry) override { sent << entry.id; }
    QString portName() const override { return QStringLiteral("/dev/ttyS9"); }
    bool backupBeforeSend() const override { return true; }

    QList<qint64> loaded;
    QList<qint64> sent;
};

Entry getEntry(int minutesAgo, zam::LinkStatus status = zam::LinkStatus::Done)
{
    Entry e;
    e.time = QDateTime::currentDateTimeUtc().addSecs(-60 * minutesAgo);
    e.program = QString::fromLatin1(kProgramWindow);
    e.user = QStringLiteral("tech");
    e.host = QStringLiteral("bench");
    e.port = QStringLiteral("/dev/ttyS9");
    e.series = '2';
    e.revision = 'e';
    e.kind = Kind::Get;
    e.status = status;
    e.received = zam::kDefaultSettings;
    e.image = zam::kDefaultSettings;
    return e;
}

void activate(QWidget *w)
{
    w->show();
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
}

// The widget that shows the focus of w: a list's own line edit draws nothing of it.
QWidget *shownBy(QWidget *w)
{
    if (auto *combo = qobject_cast<QComboBox *>(w->parentWidget()))
        return combo;
    return w;
}

// Tabs round the window from where the focus is, back to the start.
QList<QWidget *> tabChain(QWidget *window)
{
    QList<QWidget *> chain;
    QWidget *first = QApplication::focusWidget();
    if (!first)
        return chain;
    QWidget *now = first;
    do {
        chain << now;
        QTest::keyClick(now, Qt::Key_Tab);
        now = QApplication::focusWidget();
    } while (now && now != first && now->window() == window && chain.size() < 50);
    return chain;
}

// Presses Tab until the widget has the focus; false when the round ends first.
bool tabTo(QWidget *target)
{
    for (int i = 0; i < 50; ++i) {
        if (QApplication::focusWidget() == target)
            return true;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return false;
}

} // namespace

class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        qputenv("ZAMCFG_HISTORY", m_dir->filePath(QStringLiteral("history.sqlite")).toLocal8Bit());
        qputenv("ZAMCFG_EXTRA_PORTS", "/dev/ttyNONE7");
    }

    void escapeClosesFromEveryControl_data();
    void escapeClosesFromEveryControl();
    void historyByKeysAlone();
    void batchByKeysAlone();
    void focusIsVisible_data();
    void focusIsVisible();

private:
    std::unique_ptr<SqliteStore> storeWithEntries()
    {
        auto store = SqliteStore::open(m_dir->filePath(QStringLiteral("history.sqlite")));
        store->record(getEntry(30, zam::LinkStatus::NoReply));
        store->record(getEntry(20));
        store->record(getEntry(10));
        return store;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestKeyboard::escapeClosesFromEveryControl_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    for (const char *name :
        { "PortFilter", "KindFilter", "TextFilter", "EntryList", "SiteEdit", "CloseButton" })
        QTest::addRow("History, %s", name)
            << QStringLiteral("History") << QString::fromLatin1(name);
    for (const char *name : { "WindowSettingsRadio", "FileEdit", "BrowseButton", "PortList",
             "VerifyCheckBox", "StartButton" })
        QTest::addRow("Batch, %s", name) << QStringLiteral("Batch") << QString::fromLatin1(name);
    for (const char *name : { "ServerEdit", "PasswordEdit", "UnverifiedBox", "TestButton" })
        QTest::addRow("History Server, %s", name)
            << QStringLiteral("History Server") << QString::fromLatin1(name);
}

void TestKeyboard::escapeClosesFromEveryControl()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    RecordingDialogs dialogs;
    Host host;
    auto store = storeWithEntries();
    std::unique_ptr<QWidget> shown;
    if (window == QLatin1String("History"))
        shown = std::make_unique<HistoryWindow>(*store, host, dialogs);
    else if (window == QLatin1String("Batch"))
        shown = std::make_unique<BatchWindow>([] { return zam::kDefaultSettings; }, dialogs);
    else
        shown = std::make_unique<HistoryServerDialog>(
            QString(), QString(), zam::history::ServerTrust::Verified, dialogs);
    activate(shown.get());
    auto *target = shown->findChild<QWidget *>(control);
    QVERIFY(target);
    QWidget *focus = target->focusProxy() ? target->focusProxy() : target;
    QVERIFY2(tabTo(focus), "not reached with Tab");
    QTest::keyClick(focus, Qt::Key_Escape);
    QTRY_VERIFY(!shown->isVisible());
}

// Every command of the History window with Tab, arrows and Space: an entry chosen, loaded into
// the window, saved and sent; the filter changed; the window closed.
void TestKeyboard::historyByKeysAlone()
{
    RecordingDialogs dialogs;
    Host host;
    auto store = storeWithEntries();
    HistoryWindow history(*store, host, dialogs);
    activate(&history);
    QCOMPARE(history.EntryList->topLevelItemCount(), 4); // the window and three entries

    const QList<QWidget *> chain = tabChain(&history);
    for (QWidget *w : history.findChildren<QWidget *>()) {
        if (w->isVisibleTo(&history) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
            && !w->focusProxy() && !chain.contains(w))
            QFAIL(qPrintable(QStringLiteral("%1 is not reached with Tab").arg(w->objectName())));
    }

    // The newest entry: down from the window's row, which the focus starts on.
    QVERIFY(tabTo(history.EntryList));
    QTest::keyClick(history.EntryList, Qt::Key_Down);
    QCOMPARE(history.EntryList->selectedItems().size(), 1);
    const qint64 newest = history.EntryList->selectedItems()[0]->data(0, Qt::UserRole).toLongLong();
    QCOMPARE(history.SettingsTable->rowCount(), 29);

    QVERIFY(tabTo(history.LoadButton));
    QTest::keyClick(history.LoadButton, Qt::Key_Space);
    QCOMPARE(host.loaded, QList<qint64> { newest });
    QVERIFY(tabTo(history.SaveAsButton));
    QTest::keyClick(history.SaveAsButton, Qt::Key_Space);
    QCOMPARE(dialogs.saveDialogs, 1);
    QVERIFY(tabTo(history.SendButton));
    QTest::keyClick(history.SendButton, Qt::Key_Space);
    QCOMPARE(host.sent, QList<qint64> { newest });

    // Two entries compared: Shift+Down adds the next one.
    QVERIFY(tabTo(history.EntryList));
    QTest::keyClick(history.EntryList, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(history.EntryList->selectedItems().size(), 2);
    QCOMPARE(history.SettingsTable->columnCount(), 3);

    // The kind filter by its accelerator and an arrow.
    QTest::keyClick(&history, Qt::Key_K, Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget(), history.KindFilter);
    QTest::keyClick(history.KindFilter, Qt::Key_Down); // Get
    QCOMPARE(history.KindFilter->currentIndex(), 1);

    QVERIFY(tabTo(history.CloseButton));
    QTest::keyClick(history.CloseButton, Qt::Key_Space);
    QVERIFY(!history.isVisible());
}

// A batch by keys: a port ticked with Space, Start and Stop by their accelerators. Escape does
// not close the window while the batch works, and does once it has stopped.
void TestKeyboard::batchByKeysAlone()
{
    RecordingDialogs dialogs;
    BatchWindow batch([] { return zam::kDefaultSettings; }, dialogs);
    activate(&batch);
    QList<QListWidgetItem *> items
        = batch.PortList->findItems(QStringLiteral("/dev/ttyNONE7"), Qt::MatchExactly);
    QCOMPARE(items.size(), 1);

    QTest::keyClick(&batch, Qt::Key_P, Qt::AltModifier); // the Ports group: to its list
    QCOMPARE(QApplication::focusWidget(), batch.PortList);
    while (batch.PortList->currentItem() != items[0])
        QTest::keyClick(batch.PortList, Qt::Key_Down);
    QTest::keyClick(batch.PortList, Qt::Key_Space);
    QCOMPARE(items[0]->checkState(), Qt::Checked);

    QTest::keyClick(&batch, Qt::Key_S, Qt::AltModifier);
    QTRY_VERIFY(batch.running()); // an accelerator presses the button for a moment first
    QTRY_COMPARE(batch.JobTable->rowCount(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(batch.isVisible());
    QVERIFY(batch.running());

    QTest::keyClick(&batch, Qt::Key_T, Qt::AltModifier);
    QTRY_VERIFY_WITH_TIMEOUT(!batch.running(), 5000);
    QVERIFY(dialogs.texts.isEmpty());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QVERIFY(!batch.isVisible());
}

void TestKeyboard::focusIsVisible_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("History") << QStringLiteral("History");
    QTest::newRow("Batch") << QStringLiteral("Batch");
    QTest::newRow("History Server") << QStringLiteral("History Server");
}

// Each stop of the Tab round looks different with the focus than without it, empty tables too.
void TestKeyboard::focusIsVisible()
{
    QFETCH(QString, window);
    RecordingDialogs dialogs;
    Host host;
    auto store = storeWithEntries();
    std::unique_ptr<QWidget> shown;
    if (window == QLatin1String("History"))
        shown = std::make_unique<HistoryWindow>(*store, host, dialogs);
    else if (window == QLatin1String("Batch"))
        shown = std::make_unique<BatchWindow>([] { return zam::kDefaultSettings; }, dialogs);
    else
        shown = std::make_unique<HistoryServerDialog>(
            QString(), QString(), zam::history::ServerTrust::Verified, dialogs);
    activate(shown.get());

    // The style shows the focus once the keyboard has moved it, as on the desktop.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QList<QWidget *> chain;
    QList<QImage> focused;
    QWidget *first = QApplication::focusWidget();
    QVERIFY(first);
    QWidget *now = first;
    do {
        chain << now;
        focused << shownBy(now)->grab().toImage();
        QTest::keyClick(now, Qt::Key_Tab);
        now = QApplication::focusWidget();
    } while (now && now != first && chain.size() < 50);
    QVERIFY(chain.size() > 3);

    for (int i = 0; i < chain.size(); ++i) {
        if (QApplication::focusWidget() == chain[i])
            QTest::keyClick(chain[i], Qt::Key_Tab);
        QVERIFY2(shownBy(chain[i])->grab().toImage() != focused[i],
            qPrintable(QStringLiteral("%1 shows no focus").arg(chain[i]->objectName())));
    }
}

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
