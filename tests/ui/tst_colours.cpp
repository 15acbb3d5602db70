// The History and Batch windows' marks stay readable on a light and on a dark palette: every
// coloured cell or line has text of contrast 4.5 or more against what is behind it. Every text of
// the main, History and Batch windows reads on a light, a dark and a high-contrast black palette,
// placeholders and disabled buttons too, and the edit boxes keep a frame that shows.
//
// With ZAM_SHOTS_DIR set, the main, History and Batch windows are also saved there as pictures,
// one set per palette, to look at (run it with QT_SCALE_FACTOR=2 for the large ones).
#include "app/tmain.h"
#include "batch/batchwindow.h"
#include "history/historywindow.h"
#include "history/sqlitestore.h"
#include "ui/colours.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

using namespace zam::history;

namespace {

// Answers any message at once with Ok, whatever buttons were offered, so no modal box can stop a
// test that runs unattended.
class QuietDialogs : public Dialogs
{
public:
    QMessageBox::StandardButton message(QWidget *, QMessageBox::Icon, const QString &,
        const QString &, QMessageBox::StandardButtons) override
    {
        return QMessageBox::Ok;
    }
};

// Gives the History window fixed answers and ignores load and send requests, since these tests
// only look at colours.
class Host : public HistoryHost
{
public:
    zam::Image windowImage() override { return zam::kDefaultSettings; }
    void loadEntry(const Entry &) override { }
    void sendEntry(const Entry &) override { }
    QString portName() const override { return QStringLiteral("/dev/ttyS9"); }
    bool backupBeforeSend() const override { return true; }
};

// A dark desktop's colours, as a dark theme gives them to Qt.
QPalette darkPalette()
{
    // setColor without a group writes the active, inactive and disabled colours together, so a
    // window keeps these colours when it loses activation.
    QPalette p;
    const QColor window(0x35, 0x35, 0x35), base(0x23, 0x23, 0x23), text(0xE6, 0xE6, 0xE6);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, window);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::ToolTipBase, base);
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, QColor(0x90, 0x90, 0x90));
    p.setColor(QPalette::Highlight, QColor(0x2A, 0x82, 0xDA));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(0x6A, 0xB0, 0xFF));
    // The bevel shades are scaled from the window grey of 53: about 80 and 66 on the light side,
    // 44 and 35 on the dark side.
    p.setColor(QPalette::Light, window.lighter(150));
    p.setColor(QPalette::Midlight, window.lighter(125));
    p.setColor(QPalette::Mid, window.darker(120));
    p.setColor(QPalette::Dark, window.darker(150));
    p.setColor(QPalette::Shadow, Qt::black);
    // This has to follow the calls above: they also write the disabled group and would replace
    // this dimmer grey.
    for (auto role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        p.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    return p;
}

// A dark theme that names no placeholder colour of its own: Qt keeps the light palette's, black
// at half strength, as a dark desktop theme leaves it.
QPalette darkThemePalette()
{
    QPalette p = darkPalette();
    p.setColor(QPalette::PlaceholderText, QColor(0, 0, 0, 128));
    return p;
}

// A high-contrast black theme that names its one colour, black, and leaves the rest to Qt: white
// on black, and the disabled texts in black's darker shade, which is black.
QPalette highContrastBlack()
{
    QPalette p { QColor(Qt::black) };
    p.setColor(QPalette::Highlight, QColor(0x1A, 0xEB, 0xFF));
    p.setColor(QPalette::HighlightedText, Qt::black);
    p.setColor(QPalette::ToolTipBase, Qt::black);
    p.setColor(QPalette::ToolTipText, Qt::white);
    return p;
}

// The colour over what is behind it, its transparency resolved.
QColor over(const QColor &c, const QColor &behind)
{
    const QColor a = c.toRgb(), b = behind.toRgb();
    const float alpha = a.alphaF();
    return QColor::fromRgbF(b.redF() + (a.redF() - b.redF()) * alpha,
        b.greenF() + (a.greenF() - b.greenF()) * alpha,
        b.blueF() + (a.blueF() - b.blueF()) * alpha);
}

// The text colours a widget draws and what it draws them on, as (what, text, background).
struct Shown
{
    QString what;
    QColor text;
    QColor background;
};

std::vector<Shown> shownTexts(const QWidget *w)
{
    std::vector<Shown> shown;
    const QPalette &p = w->palette();
    const auto groups = w->isEnabled()
        ? std::vector<QPalette::ColorGroup> { QPalette::Active, QPalette::Inactive }
        : std::vector<QPalette::ColorGroup> { QPalette::Disabled };
    for (const auto g : groups) {
        const QString group = g == QPalette::Disabled ? QStringLiteral("disabled")
            : g == QPalette::Active                   ? QStringLiteral("active")
                                                      : QStringLiteral("inactive");
        auto pair = [&](const QString &what, QPalette::ColorRole text, QPalette::ColorRole behind) {
            shown.push_back({ what + QLatin1Char(' ') + group,
                over(p.color(g, text), p.color(g, behind)), p.color(g, behind) });
        };
        if (auto *edit = qobject_cast<const QLineEdit *>(w)) {
            pair(QStringLiteral("text"), QPalette::Text, QPalette::Base);
            if (!edit->placeholderText().isEmpty())
                pair(QStringLiteral("placeholder"), QPalette::PlaceholderText, QPalette::Base);
        } else if (qobject_cast<const QPushButton *>(w) || qobject_cast<const QComboBox *>(w)) {
            pair(QStringLiteral("button text"), QPalette::ButtonText, QPalette::Button);
        } else if (qobject_cast<const QLabel *>(w) || qobject_cast<const QCheckBox *>(w)
            || qobject_cast<const QRadioButton *>(w)) {
            pair(QStringLiteral("text"), w->foregroundRole(), QPalette::Window);
        }
    }
    return shown;
}

// The most a pixel of the image stands out from the colour, within the rectangle.
double mostContrast(const QImage &image, const QRect &within, const QColor &from)
{
    double most = 1.0;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x)
            most = std::max(most, ui::contrastRatio(image.pixelColor(x, y), from));
    }
    return most;
}

// Builds a Get entry dated minutesAgo before now. The baud argument is the raw byte put in
// location 0, so two entries with different values differ in exactly that setting.
Entry entry(int minutesAgo, zam::LinkStatus status, int baud)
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
    zam::Image image = zam::kDefaultSettings;
    image[0] = static_cast<std::uint8_t>(baud);
    e.received = image;
    e.image = image;
    return e;
}

// What the cell shows its text in: its own colour, or the view's text colour.
QColor textOf(const QBrush &foreground, const QWidget *view)
{
    // An item without a colour of its own returns a brush of style NoBrush, whose colour is black.
    // Taking that black at face value would give a wrong ratio on the dark palette, where plain
    // text is nearly white.
    return foreground.style() == Qt::NoBrush ? view->palette().color(QPalette::Text)
                                             : foreground.color();
}

// The same fallback for the background: a cell without a brush shows the view's Base colour.
QColor backgroundOf(const QBrush &background, const QWidget *view)
{
    return background.style() == Qt::NoBrush ? view->palette().color(QPalette::Base)
                                             : background.color();
}

// Does nothing unless the variable is set. The folder must already exist, because saving does not
// create it. A failed check marks the running test as failed but returns only from this helper.
void save(QWidget *w, const QString &name)
{
    const QString dir = qEnvironmentVariable("ZAM_SHOTS_DIR");
    if (dir.isEmpty())
        return;
    QVERIFY(w->grab().save(QDir(dir).filePath(name + QStringLiteral(".png"))));
}

} // namespace

class TestColours : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The style is fixed first so that the light palette read next is Fusion's and not that of
        // the desktop's style.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        m_light = QApplication::style()->standardPalette();
    }

    // Runs before each palette row, so each one starts with an empty history. The variables are
    // set here because the windows are built later, inside the tests.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        qputenv("ZAMCFG_HISTORY", m_dir->filePath(QStringLiteral("history.sqlite")).toLocal8Bit());
        qputenv("ZAMCFG_EXTRA_PORTS", "/dev/ttyNONE7");
    }

    // The palette belongs to the whole application. QtTest calls this after a failed row too, so a
    // dark row cannot colour the next test.
    void cleanup() { QApplication::setPalette(m_light); }

    void historyMarksRead_data() { palettes(); }
    void historyMarksRead();
    void batchRowsRead_data() { palettes(); }
    void batchRowsRead();
    void mainWindowShot_data() { palettes(); }
    void mainWindowShot();
    void everyTextReads_data();
    void everyTextReads();

private:
    // The row names also end up in the picture names, as in history-dark.png.
    void palettes()
    {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }

    // Called before a window is built, so that colours chosen during construction already come
    // from the palette under test.
    void usePalette(bool dark) { QApplication::setPalette(dark ? darkPalette() : m_light); }

    QPalette m_light;
    std::unique_ptr<QTemporaryDir> m_dir;
};

// A failed Get's outcome in red, and two entries compared with their differing cells marked.
void TestColours::historyMarksRead()
{
    QFETCH(bool, dark);
    usePalette(dark);
    auto store = SqliteStore::open(m_dir->filePath(QStringLiteral("history.sqlite")));
    // Recorded oldest first; the failed one, 30 minutes old, will be the last in the list.
    store->record(entry(30, zam::LinkStatus::NoReply, 5));
    store->record(entry(20, zam::LinkStatus::Done, 5));
    store->record(entry(10, zam::LinkStatus::Done, 2));
    QuietDialogs dialogs;
    Host host;
    // Locals are destroyed in reverse order, so the window goes before the store, host and dialogs
    // it was given.
    HistoryWindow history(*store, host, dialogs);
    history.show();
    QVERIFY(QTest::qWaitForWindowExposed(&history));

    // Row 0 stands for the window's own settings and the entries follow, newest first: 10 minutes
    // in row 1, 20 in row 2, the failed one in row 3.
    QTreeWidgetItem *failed = history.EntryList->topLevelItem(3);
    QCOMPARE(failed->text(4).isEmpty(), false); // said in words too, not by colour alone
    for (int column = 0; column < history.EntryList->columnCount(); ++column) {
        const double ratio
            = ui::contrastRatio(textOf(failed->foreground(column), history.EntryList),
                backgroundOf(failed->background(column), history.EntryList));
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("column %1: %2").arg(column).arg(ratio)));
    }

    // Selecting the second item keeps the first selected, and two selected entries switch the
    // table to three columns. Their images differ only in location 0, 2 against 5, so the marked
    // cells are in row 0.
    history.EntryList->topLevelItem(1)->setSelected(true);
    history.EntryList->topLevelItem(2)->setSelected(true);
    QCOMPARE(history.SettingsTable->columnCount(), 3);
    // Without this check an empty table would skip the loops and pass.
    QVERIFY(history.SettingsTable->rowCount() > 0);
    for (int r = 0; r < history.SettingsTable->rowCount(); ++r) {
        for (int c = 0; c < 3; ++c) {
            const QTableWidgetItem *item = history.SettingsTable->item(r, c);
            const double ratio
                = ui::contrastRatio(textOf(item->foreground(), history.SettingsTable),
                    backgroundOf(item->background(), history.SettingsTable));
            QVERIFY2(
                ratio >= 4.5, qPrintable(QStringLiteral("%1, %2: %3").arg(r).arg(c).arg(ratio)));
        }
    }
    // The marked cells stand out from the view's own background.
    QVERIFY(history.SettingsTable->item(0, 1)->background().color()
        != history.SettingsTable->palette().color(QPalette::Base));
    save(&history, QStringLiteral("history-%1").arg(QTest::currentDataTag()));
}

// A port that does not open: its row in the failed colour, with the reason in words.
void TestColours::batchRowsRead()
{
    QFETCH(bool, dark);
    usePalette(dark);
    QuietDialogs dialogs;
    BatchWindow batch([] { return zam::kDefaultSettings; }, dialogs);
    batch.show();
    QVERIFY(QTest::qWaitForWindowExposed(&batch));
    // The port is listed because init() named it in ZAMCFG_EXTRA_PORTS.
    const auto items = batch.PortList->findItems(QStringLiteral("/dev/ttyNONE7"), Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    items[0]->setCheckState(Qt::Checked);
    batch.StartButton->click();
    // The row appears some time after the click, so this polls. The row count is tested first
    // because item(0, 1) is null until the row exists.
    QTRY_VERIFY(batch.JobTable->rowCount() == 1
        && batch.JobTable->item(0, 1)->text().startsWith(QStringLiteral("cannot use the port")));
    for (int c = 0; c < 2; ++c) {
        const QTableWidgetItem *item = batch.JobTable->item(0, c);
        // Both cells must carry a background of their own, so the ratio below uses it directly,
        // without the fallback to Base.
        QVERIFY(item->background().style() != Qt::NoBrush);
        const double ratio = ui::contrastRatio(
            textOf(item->foreground(), batch.JobTable), item->background().color());
        QVERIFY2(ratio >= 4.5, qPrintable(QStringLiteral("column %1: %2").arg(c).arg(ratio)));
    }
    // The test fills and shows the label itself, as nothing here makes the history fail.
    batch.HistoryLabel->setText(QStringLiteral("The history could not be used."));
    batch.HistoryLabel->show();
    // A label normally paints no background, so its text is measured against the window colour
    // behind it.
    QVERIFY(ui::contrastRatio(batch.HistoryLabel->palette().color(QPalette::WindowText),
                batch.palette().color(QPalette::Window))
        >= 4.5);
    save(&batch, QStringLiteral("batch-%1").arg(QTest::currentDataTag()));
    // The batch is stopped only after the picture is taken. The wait lets it finish before the
    // window is destroyed at the end of the test.
    batch.StopButton->click();
    QTRY_VERIFY_WITH_TIMEOUT(!batch.running(), 5000);
}

// The main window takes every colour from the palette; here only its picture is kept.
void TestColours::mainWindowShot()
{
    QFETCH(bool, dark);
    usePalette(dark);
    zam::ProgramData data;
    QuietDialogs dialogs;
    TMain window(data, &dialogs);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // No contrast is measured here; the test fails only if the window is not exposed or a
    // requested picture cannot be written.
    save(&window, QStringLiteral("main-%1").arg(QTest::currentDataTag()));
}

void TestColours::everyTextReads_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("highContrast");
    QTest::newRow("light") << m_light << false;
    QTest::newRow("dark theme, no placeholder colour") << darkThemePalette() << false;
    QTest::newRow("high contrast black") << highContrastBlack() << true;
}

// Every text of the three windows at contrast 4.5 or more, the placeholders (Module Label's "none:
// the next entry gets no label", the History filters' hints) and the disabled buttons and boxes
// (History's before an entry is chosen, Current Series) too. In high contrast the edit boxes'
// frames show (contrast 3 against the window) and the disabled buttons' text is drawn.
void TestColours::everyTextReads()
{
    QFETCH(QPalette, palette);
    QFETCH(bool, highContrast);
    QApplication::setPalette(palette);
    zam::ProgramData data;
    QuietDialogs dialogs;
    TMain window(data, &dialogs);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.HistoryMenuItemClick();
    QVERIFY(window.historyWindow());
    QVERIFY(QTest::qWaitForWindowExposed(window.historyWindow()));
    window.BatchProgrammingClick();
    QVERIFY(window.batchWindow());
    QVERIFY(QTest::qWaitForWindowExposed(window.batchWindow()));
    QVERIFY(!window.ModuleLabelEdit->placeholderText().isEmpty());
    QVERIFY(!window.SeriesEdit->isEnabled() || window.SeriesEdit->isReadOnly());

    int disabledButtons = 0;
    QStringList problems; // every one found, so that one look shows them all
    for (QWidget *top : std::initializer_list<QWidget *> {
             &window, window.historyWindow(), window.batchWindow() }) {
        for (QWidget *w : top->findChildren<QWidget *>()) {
            if (!w->isVisibleTo(top))
                continue;
            for (const Shown &s : shownTexts(w)) {
                const double ratio = ui::contrastRatio(s.text, s.background);
                if (ratio < 4.5)
                    problems << QStringLiteral("%1 %2 (%3): %4 on %5, %6")
                                    .arg(w->window()->objectName(), w->objectName(),
                                        QString::fromLatin1(w->metaObject()->className()), s.what,
                                        s.background.name())
                                    .arg(ratio);
            }
            if (!highContrast)
                continue;
            const QColor window = w->palette().color(QPalette::Window);
            if (qobject_cast<QLineEdit *>(w) && !qobject_cast<QComboBox *>(w->parentWidget())) {
                const QImage image = w->grab().toImage();
                // The box's left edge, half way down.
                const QRect edge(0, image.height() / 2 - 2, 3, 4);
                if (mostContrast(image, edge, window) < 3.0)
                    problems << w->objectName() + QStringLiteral(": no frame shows");
            }
            auto *button = qobject_cast<QPushButton *>(w);
            if (button && !button->isEnabled() && !button->text().isEmpty()) {
                ++disabledButtons;
                const QImage image = button->grab().toImage();
                const QColor face = button->palette().color(QPalette::Disabled, QPalette::Button);
                const QRect inside = image.rect().adjusted(4, 4, -4, -4);
                if (mostContrast(image, inside, face) < 4.5)
                    problems << button->objectName() + QStringLiteral(": no text drawn");
            }
        }
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1String("\n"))));
    save(&window, QStringLiteral("main-texts-%1").arg(QTest::currentDataTag()));
    if (highContrast) {
        QVERIFY(disabledButtons > 0); // History's, with no entry chosen
        // Back on a palette whose frames show, the boxes are drawn by the style again.
        QVERIFY(!qApp->styleSheet().isEmpty());
        QApplication::setPalette(m_light);
        QVERIFY(qApp->styleSheet().isEmpty());
    }
}

QTEST_MAIN(TestColours)
#include "tst_colours.moc"
