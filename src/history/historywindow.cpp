/*
 * Lists the history's entries, shows the settings of one or the differences between two, and hands
 * a chosen entry to the host to load or send. list() shows what the local history has at once;
 * with a team server, askServer() then starts a listing whose answer comes back through
 * serverListed(). Both paths end in showEntries(), which replaces m_entries and the rows, and then
 * in showSelection(), which derives the details and the buttons' states. Rows carry an entry's
 * number, not a pointer, and m_listingNumber ties an answer to the request still wanted.
 */
#include "history/historywindow.h"

#include "files/savesettingsas.h"
#include "files/settingsapply.h"
#include "files/settingswriter.h"
#include "history/entrylimits.h"
#include "history/entrysettings.h"
#include "history/mergedstore.h"
#include "history/moduleswindow.h"
#include "history/serveraddress.h"
#include "history/serverlisting.h"
#include "ui/colours.h"
#include "ui/dialogs.h"
#include "ui/tabstops.h"
#include "ui/windowrole.h"
#include "ui/windowsize.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

using namespace zam::history;

namespace {

// The row that stands for the main window's settings; no entry's number, as the team's entries
// from other computers have negative ones.
constexpr qint64 kWindowRow = std::numeric_limits<qint64>::min();
constexpr auto kTimeFormat = "yyyy-MM-dd HH:mm:ss";
const QColor kMarked(255, 231, 150); // tinted into the palette in use

// The kind as the window shows it; kindName() itself is what the store keeps and filters on.
QString shownKind(Kind kind)
{
    // Present only so that the translation tools find the names; the lookup below translates
    // whatever kindName() returns. A kind added to the enum needs its name here too, or it has no
    // text to translate.
    static const char *const kKinds[] = { QT_TRANSLATE_NOOP("HistoryKinds", "Get"),
        QT_TRANSLATE_NOOP("HistoryKinds", "Send"), QT_TRANSLATE_NOOP("HistoryKinds", "Backup"),
        QT_TRANSLATE_NOOP("HistoryKinds", "Verify"), QT_TRANSLATE_NOOP("HistoryKinds", "Restore"),
        QT_TRANSLATE_NOOP("HistoryKinds", "Relabel"), QT_TRANSLATE_NOOP("HistoryKinds", "Retire") };
    Q_UNUSED(kKinds);
    return QCoreApplication::translate("HistoryKinds", kindName(kind).toLatin1().constData());
}

QString shownTime(const Entry &entry)
{
    return entry.time.toLocalTime().toString(QLatin1String(kTimeFormat));
}

// The entry's number is the one zamctl names it by.
QString sideTitle(const Entry *entry)
{
    // A null entry stands for the main window's row, as in the sides that showSelection()
    // collects.
    if (!entry)
        return HistoryWindow::tr("The window");
    return QStringLiteral("%1: %2 %3").arg(entry->id).arg(shownKind(entry->kind), shownTime(*entry));
}

QString summary(const Entry &e)
{
    QStringList lines;
    // The texts go into one arg() call, which replaces their markers in a single pass. With
    // chained calls, a port or host name that held "%1" would itself be filled in.
    lines << HistoryWindow::tr("Entry %1: %2 %3 on %4, %5")
                 .arg(e.id)
                 .arg(shownKind(e.kind), shownTime(e), e.port, outcomeText(e).toLower());
    QString module = moduleText(e);
    // %6 stands right after %1 because the markers count the arguments, not their places in the
    // sentence: series 2, revision e and the label Door 3 give 'Module 2e "Door 3"; recorded by'.
    // The site and label bring their own separators, so an empty one leaves no gap.
    lines << HistoryWindow::tr("Module %1%6; recorded by %2, %3 on %4%5")
                 .arg(module.isEmpty() ? HistoryWindow::tr("not identified") : module, e.program,
                     e.user, e.host,
                     e.site.isEmpty() ? QString() : HistoryWindow::tr(", site %1").arg(e.site),
                     e.label.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(e.label));
    if (e.kind == Kind::Restore && e.restoredFrom != 0)
        lines << HistoryWindow::tr("The settings of entry %1 sent back.").arg(e.restoredFrom);
    // An absent list and an empty one differ: without a list every address was to be written and
    // no line is added, while an empty list means that nothing had to be written.
    if ((e.kind == Kind::Send || e.kind == Kind::Restore) && e.written) {
        QStringList addresses;
        // Padded to three digits, as addresses are shown elsewhere: 7 becomes 007.
        for (int a : *e.written)
            addresses << QStringLiteral("%1").arg(a, 3, 10, QLatin1Char('0'));
        lines << (addresses.isEmpty()
                ? HistoryWindow::tr("Nothing written: every address already held its value.")
                : HistoryWindow::tr("Written: mem %1; every other address already held its value.")
                      .arg(addresses.join(", ")));
    }
    if (e.interrupted && e.backup != 0)
        lines << HistoryWindow::tr(
            "Its backup is entry %1: Restore Backup sends it back to the module.")
                     .arg(e.backup);
    if (e.kind == Kind::Verify && e.stopped) {
        lines << HistoryWindow::tr(
            "Stopped before the read back ended: the module was not verified.");
    } else if (e.kind == Kind::Verify) {
        QStringList addresses;
        for (int a : e.mismatches)
            addresses << QStringLiteral("%1").arg(a, 3, 10, QLatin1Char('0'));
        lines << (addresses.isEmpty()
                ? HistoryWindow::tr("Every address read back as sent.")
                : HistoryWindow::tr("Read back differently: mem %1.").arg(addresses.join(", ")));
    }
    if (!entryBytes(e))
        lines << HistoryWindow::tr("It holds no complete settings: the transfer ended early.");
    return lines.join(QLatin1Char('\n'));
}

// The merged view when a team server is named; null otherwise.
MergedStore *teamView(Store &store)
{
    // A merged store without a server address counts as no team at all, so callers need only test
    // for null to choose between the local and the team's way of listing.
    auto *team = dynamic_cast<MergedStore *>(&store);
    return team && !team->uri().isEmpty() ? team : nullptr;
}

// Makes a cell that can be selected but not edited. The caller must place it with setItem(), which
// gives the table its ownership; the table passed here only lends its palette.
QTableWidgetItem *cell(const QTableWidget *table, const QString &text, bool marked = false)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // A marked cell is bold as well as tinted, so the mark does not rest on colour alone. The text
    // colour is chosen for the tinted background, since the palette's own might not be readable on
    // it.
    if (marked) {
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
        const QColor background = ui::tinted(table->palette(), kMarked);
        item->setBackground(background);
        item->setForeground(ui::textOn(table->palette(), background));
    }
    return item;
}

} // namespace

HistoryWindow::HistoryWindow(Store &store, HistoryHost &host, Dialogs &dialogs, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_store(store)
    , m_host(host)
    , m_dialogs(dialogs)
{
    ui::reportAsWindow(this);
    setObjectName(QStringLiteral("HistoryWindow"));
    setWindowTitle(tr("History"));
    // Single shot, and started anew by each change of a typed filter: the server is asked only
    // after kTypingPauseMs without another change.
    m_typing.setSingleShot(true);
    m_typing.setInterval(kTypingPauseMs);
    connect(&m_typing, &QTimer::timeout, this, &HistoryWindow::askServer);
    // build() must come before refresh(), which reads the filter fields and fills the list made
    // there.
    build();
    refresh();
    ui::resizeWithinScreen(this, QSize(900, 640));
}

// The listing's thread is a child: it stops, with its connections, before the window goes.
HistoryWindow::~HistoryWindow() = default;

// Makes the widgets first and connects the filters and buttons last. Adding the first kind already
// changes the combo box's index, and a listing started by that would meet widgets that do not
// exist yet.
void HistoryWindow::build()
{
    auto *filters = new QHBoxLayout;
    auto *portLabel = new QLabel(tr("&Port:"));
    PortFilter = new QComboBox;
    PortFilter->setObjectName(QStringLiteral("PortFilter"));
    PortFilter->setEditable(true);
    // Without this, Enter would add the typed text to the choices; they are meant to hold only
    // ports found in entries, which showEntries() adds.
    PortFilter->setInsertPolicy(QComboBox::NoInsert);
    PortFilter->lineEdit()->setPlaceholderText(tr("All ports"));
    PortFilter->setMinimumWidth(160);
    portLabel->setBuddy(PortFilter);
    auto *kindLabel = new QLabel(tr("&Kind:"));
    KindFilter = new QComboBox;
    KindFilter->setObjectName(QStringLiteral("KindFilter"));
    // This item has no data and must stay at index 0: currentFilter() takes a kind only from an
    // index above 0, and modulesWindow() selects 0 to lift the filter.
    KindFilter->addItem(tr("All kinds"));
    for (Kind k : { Kind::Get, Kind::Send, Kind::Backup, Kind::Verify, Kind::Restore, Kind::Relabel,
             Kind::Retire })
        KindFilter->addItem(shownKind(k), int(k));
    kindLabel->setBuddy(KindFilter);
    auto *textLabel = new QLabel(tr("&Text:"));
    TextFilter = new QLineEdit;
    TextFilter->setObjectName(QStringLiteral("TextFilter"));
    TextFilter->setPlaceholderText(tr("user, host, site, program or port"));
    ui::nameClearButton(TextFilter, tr("Clear Text Filter"));
    textLabel->setBuddy(TextFilter);
    filters->addWidget(portLabel);
    filters->addWidget(PortFilter);
    filters->addWidget(kindLabel);
    filters->addWidget(KindFilter);
    filters->addWidget(textLabel);
    filters->addWidget(TextFilter, 1);
    auto *labelLabel = new QLabel(tr("&Label:"));
    LabelFilter = new QLineEdit;
    LabelFilter->setObjectName(QStringLiteral("LabelFilter"));
    LabelFilter->setPlaceholderText(tr("one module, any case"));
    ui::nameClearButton(LabelFilter, tr("Clear Label Filter"));
    labelLabel->setBuddy(LabelFilter);
    filters->addWidget(labelLabel);
    filters->addWidget(LabelFilter);

    EntryList = new QTreeWidget;
    EntryList->setObjectName(QStringLiteral("EntryList"));
    EntryList->setRootIsDecorated(false);
    EntryList->setUniformRowHeights(true);
    // More than two rows can be selected this way; showSelection() answers that with a hint
    // instead of a comparison.
    EntryList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // showEntries() addresses columns by number: 4 is Outcome, 10 Server and 11 Uploaded By. A
    // column put in or moved here must be followed there, in the row's texts as well as in the
    // numbers.
    EntryList->setHeaderLabels({ tr("Time"), tr("Kind"), tr("Port"), tr("Series"), tr("Outcome"),
        tr("Label"), tr("Program"), tr("User"), tr("Host"), tr("Site"), tr("Server"),
        tr("Uploaded By") });
    EntryList->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    EntryList->header()->setStretchLastSection(true);
    EntryList->setAccessibleName(tr("Entries"));

    // The labels below show what the history holds (ports, sites, labels, a server's answer):
    // as typed, never as markup.
    SummaryLabel = new QLabel;
    SummaryLabel->setObjectName(QStringLiteral("SummaryLabel"));
    SummaryLabel->setTextFormat(Qt::PlainText);
    SummaryLabel->setWordWrap(true);
    SummaryLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    SettingsTable = new QTableWidget;
    SettingsTable->setObjectName(QStringLiteral("SettingsTable"));
    SettingsTable->verticalHeader()->hide();
    SettingsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SettingsTable->horizontalHeader()->setStretchLastSection(true);
    SettingsTable->setAccessibleName(tr("Settings"));
    ui::tabStopWhenFilled(SettingsTable);
    SettingsTable->verticalHeader()->setDefaultSectionSize(
        SettingsTable->fontMetrics().height() + 6);

    // One line when the team's server cannot be reached.
    NoticeLabel = new QLabel;
    NoticeLabel->setObjectName(QStringLiteral("NoticeLabel"));
    NoticeLabel->setTextFormat(Qt::PlainText);
    NoticeLabel->setWordWrap(true);
    QPalette notice = NoticeLabel->palette();
    notice.setColor(QPalette::WindowText, ui::warningText(notice, true));
    NoticeLabel->setPalette(notice);
    NoticeLabel->hide();
    // One line while the team's server has not answered yet.
    LoadingLabel = new QLabel;
    LoadingLabel->setObjectName(QStringLiteral("LoadingLabel"));
    LoadingLabel->setTextFormat(Qt::PlainText);
    QPalette loading = LoadingLabel->palette();
    loading.setColor(QPalette::WindowText,
        ui::readableOn(QColor(0x55, 0x55, 0x55), loading.color(QPalette::Window)));
    LoadingLabel->setPalette(loading);
    LoadingLabel->hide();
    auto *siteLabel = new QLabel(tr("S&ite of new entries:"));
    // The host's present site is filled in before the signal is connected below, so opening the
    // window does not send it back to the host as a change.
    SiteEdit = new QLineEdit(m_host.site());
    SiteEdit->setObjectName(QStringLiteral("SiteEdit"));
    // Counted in UTF-16 units, so never more characters than the server keeps.
    SiteEdit->setMaxLength(zam::history::kSiteMaxLength);
    SiteEdit->setPlaceholderText(tr("where the work is done, e.g. Depot North, door 3"));
    siteLabel->setBuddy(SiteEdit);
    auto *site = new QHBoxLayout;
    site->addWidget(siteLabel);
    site->addWidget(SiteEdit, 1);
    // There is no button to confirm the site: the host gets each change at once. Only its copy is
    // trimmed, so a space typed between two words stays in the field.
    connect(SiteEdit, &QLineEdit::textChanged, this,
        [this](const QString &text) { m_host.setSite(text.trimmed()); });

    auto *details = new QWidget;
    auto *detailsLayout = new QVBoxLayout(details);
    detailsLayout->setContentsMargins(0, 0, 0, 0);
    detailsLayout->addWidget(SummaryLabel);
    detailsLayout->addWidget(SettingsTable, 1);
    auto *splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(EntryList);
    splitter->addWidget(details);
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);

    LoadButton = new QPushButton(tr("Load into Window"));
    LoadButton->setObjectName(QStringLiteral("LoadButton"));
    SaveAsButton = new QPushButton(tr("Save As..."));
    SaveAsButton->setObjectName(QStringLiteral("SaveAsButton"));
    SendButton = new QPushButton(tr("Send to Module"));
    SendButton->setObjectName(QStringLiteral("SendButton"));
    RestoreBackupButton = new QPushButton(tr("Restore Backup"));
    RestoreBackupButton->setObjectName(QStringLiteral("RestoreBackupButton"));
    RestoreBackupButton->setToolTip(
        tr("Send the backup taken before the interrupted Send back to the module"));
    // Stays hidden until showSelection() finds a single interrupted entry that names a backup.
    RestoreBackupButton->hide();
    ModulesButton = new QPushButton(tr("&Modules"));
    ModulesButton->setObjectName(QStringLiteral("ModulesButton"));
    ModulesButton->setToolTip(tr("Each labelled module with its latest known settings"));
    CompareModulesButton = new QPushButton(tr("Compare Modules with Settings File..."));
    CompareModulesButton->setObjectName(QStringLiteral("CompareModulesButton"));
    CloseButton = new QPushButton(tr("Close"));
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(LoadButton);
    buttons->addWidget(SaveAsButton);
    buttons->addWidget(SendButton);
    buttons->addWidget(RestoreBackupButton);
    buttons->addStretch(1);
    buttons->addWidget(ModulesButton);
    buttons->addWidget(CompareModulesButton);
    buttons->addWidget(CloseButton);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(NoticeLabel);
    layout->addWidget(LoadingLabel);
    layout->addWidget(splitter, 1);
    layout->addLayout(site);
    layout->addLayout(buttons);

    // The three text filters list with typing set, which holds the server's request back until the
    // text rests. A kind is chosen in one step, so it goes through refresh() and asks at once. A
    // port picked from the drop-down arrives as a text change and waits like typing.
    connect(PortFilter, &QComboBox::currentTextChanged, this, [this] { list(true); });
    connect(KindFilter, &QComboBox::currentIndexChanged, this, &HistoryWindow::refresh);
    connect(TextFilter, &QLineEdit::textChanged, this, [this] { list(true); });
    connect(LabelFilter, &QLineEdit::textChanged, this, [this] { list(true); });
    connect(ModulesButton, &QPushButton::clicked, this, [this] {
        modulesWindow()->refresh();
        modulesWindow()->show();
        modulesWindow()->raise();
    });
    connect(CompareModulesButton, &QPushButton::clicked, this, [this] {
        modulesWindow()->show();
        modulesWindow()->raise();
        modulesWindow()->CompareButtonClick();
    });
    connect(EntryList, &QTreeWidget::itemSelectionChanged, this, &HistoryWindow::showSelection);
    connect(LoadButton, &QPushButton::clicked, this, &HistoryWindow::LoadButtonClick);
    connect(SaveAsButton, &QPushButton::clicked, this, &HistoryWindow::SaveAsButtonClick);
    connect(SendButton, &QPushButton::clicked, this, &HistoryWindow::SendButtonClick);
    connect(
        RestoreBackupButton, &QPushButton::clicked, this, &HistoryWindow::RestoreBackupButtonClick);
    connect(CloseButton, &QPushButton::clicked, this, &QWidget::close);
    // Escape closes the window, as it would a dialog.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
        &QWidget::close);
}

void HistoryWindow::refresh()
{
    list(false);
}

Filter HistoryWindow::currentFilter() const
{
    Filter filter;
    filter.port = PortFilter->currentText().trimmed();
    // Index 0 is "All kinds" and -1 is no choice; both leave the kind unset, which matches every
    // kind.
    if (KindFilter->currentIndex() > 0)
        filter.kind = static_cast<Kind>(KindFilter->currentData().toInt());
    filter.text = TextFilter->text().trimmed();
    // Passed on as typed, unlike the port and text: how labels are compared is left to the store.
    filter.label = LabelFilter->text();
    filter.limit = kListed;
    return filter;
}

// Shows the local entries straight away and, with a team server, arranges for the fuller list to
// replace them later. typing tells whether the request waits for a pause or goes out now.
void HistoryWindow::list(bool typing)
{
    MergedStore *team = teamView(m_store);
    std::vector<Entry> entries;
    try {
        // This computer's entries at once; the team's come from the listing's own thread.
        entries = team ? team->local().list(currentFilter()) : m_store.list(currentFilter());
    } catch (const HistoryError &e) {
        // The listing goes on after the message with no entries: old rows that do not fit the
        // filter are cleared, and the team's server may still answer.
        fail(QString::fromUtf8(e.what()));
    }
    // Whatever the server is still working on was asked for an older filter.
    m_typing.stop();
    // Null until askServer() has run for the first time.
    if (m_listing)
        m_listing->cancel();
    // 0 means that no answer is awaited. Cancelling alone may not stop an answer already on its
    // way; with its number forgotten, serverListed() drops it.
    m_listingNumber = 0;
    if (team) {
        QString server;
        // The name is only for the line shown, so an address that cannot be parsed costs the name
        // and not the listing.
        try {
            server = serverDisplayName(team->uri());
        } catch (const ServerError &) {
            server = tr("the server");
        }
        LoadingLabel->setText(tr("Loading the team's entries from %1...").arg(server));
        LoadingLabel->show();
        // While a filter is typed, the server is asked once it has been still for a moment.
        if (typing)
            m_typing.start();
        else
            askServer();
    } else {
        // Only without a team server is the notice cleared here. With one, an earlier notice stays
        // until the next answer replaces it, so it does not flicker while a filter is typed.
        LoadingLabel->hide();
        NoticeLabel->clear();
        NoticeLabel->hide();
    }
    showEntries(std::move(entries), team != nullptr);
}

// Runs from the typing timer or straight from list(). The filter is read here, so after a pause
// the request carries the text as it stands now, not as it was when the timer started.
void HistoryWindow::askServer()
{
    MergedStore *team = teamView(m_store);
    if (!team)
        return;
    // Made on first need and then reused, so the signal is connected once and each answer arrives
    // once.
    if (!m_listing) {
        m_listing = new ServerListing(this);
        connect(m_listing, &ServerListing::listed, this, &HistoryWindow::serverListed);
    }
    // The listing gets the history's location and the server's access data, not the store itself,
    // because a Store must not be shared between threads.
    m_listingNumber = m_listing->list(
        team->local().location(), team->uri(), team->password(), team->trust(), currentFilter());
}

void HistoryWindow::serverListed(
    int number, const std::vector<Entry> &entries, const QString &notice)
{
    // If request 4 is followed by request 5, the answer to 4 no longer matches and is dropped. So
    // is one that arrives during the typing pause, when the number is 0.
    if (number != m_listingNumber)
        return; // for a filter changed since
    m_listingNumber = 0;
    LoadingLabel->hide();
    // With a team server: its entries and this computer's pending ones, or a line saying why
    // only this computer's are shown.
    NoticeLabel->setText(notice);
    NoticeLabel->setVisible(!notice.isEmpty());
    // The answer replaces the local rows as a whole. It already holds this computer's pending
    // entries, so adding to the rows would show those twice.
    showEntries(entries, true);
}

// Rebuilds the rows from a new set of entries and keeps the selection by entry number. Pointers
// into the former m_entries, such as those from selectedEntry(), are no longer valid afterwards.
void HistoryWindow::showEntries(std::vector<Entry> entries, bool teamServer)
{
    // Collected before clear(), which deletes the items and the selection with them.
    QSet<qint64> selected;
    for (const QTreeWidgetItem *item : EntryList->selectedItems())
        selected.insert(item->data(0, Qt::UserRole).toLongLong());
    m_entries = std::move(entries);
    EntryList->setColumnHidden(10, !teamServer);
    EntryList->setColumnHidden(11, !teamServer);

    // Clearing and selecting again would report selection changes and run showSelection() on
    // half-built rows. The signals are held back, and it is called once at the end.
    const QSignalBlocker blocker(EntryList);
    EntryList->clear();
    // Added first, so the main window is the upper row and becomes the first side whenever it is
    // compared with an entry.
    auto *window = new QTreeWidgetItem(EntryList, { tr("The window") });
    window->setData(0, Qt::UserRole, qint64(kWindowRow));
    window->setToolTip(0, tr("The settings the main window holds now"));
    for (const Entry &e : m_entries) {
        auto *item = new QTreeWidgetItem(EntryList,
            { shownTime(e), shownKind(e.kind), e.port, moduleText(e), outcomeText(e), e.label,
                e.program, e.user, e.host, e.site,
                e.uploaded ? clockOffText(e) : tr("not uploaded"), e.uploadedBy });
        item->setData(0, Qt::UserRole, qint64(e.id));
        if (e.status != zam::LinkStatus::Done)
            item->setForeground(4, ui::warningText(EntryList->palette()));
        // For an uploaded entry this column has text only when its clock was off. "not uploaded"
        // is an ordinary state and keeps the normal colour.
        if (e.uploaded && !item->text(10).isEmpty()) // the recorded time is not to be trusted
            item->setForeground(10, ui::warningText(EntryList->palette()));
    }
    for (int i = 0; i < EntryList->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = EntryList->topLevelItem(i);
        // An entry that the new filter leaves out is not found again, so the selection can shrink,
        // and a comparison of two can turn into a view of one.
        if (selected.contains(item->data(0, Qt::UserRole).toLongLong()))
            item->setSelected(true);
    }

    // The ports met so far to choose from; what the user typed stays.
    if (PortFilter->currentText().trimmed().isEmpty()) {
        // The first item added to an empty combo box becomes its current text. Unblocked, that
        // would act as a port filter and start another listing from inside this one.
        const QSignalBlocker portBlocker(PortFilter);
        // May still hold blanks, as the test above trims; it is put back below because adding an
        // item can overwrite it.
        const QString typed = PortFilter->currentText();
        for (const Entry &e : m_entries) {
            // Choices are added and not removed, so ports from earlier listings remain even when
            // the present entries do not have them.
            if (!e.port.isEmpty() && PortFilter->findText(e.port) < 0)
                PortFilter->addItem(e.port);
        }
        PortFilter->setEditText(typed);
    }
    showSelection();
}

// Null when nothing or more than one row is selected, and also for the main window's row, whose
// number matches no entry. The pointer leads into m_entries and holds only until the next
// showEntries().
const Entry *HistoryWindow::selectedEntry() const
{
    const auto items = EntryList->selectedItems();
    if (items.size() != 1)
        return nullptr;
    const qint64 id = items.first()->data(0, Qt::UserRole).toLongLong();
    for (const Entry &e : m_entries) {
        if (e.id == id)
            return &e;
    }
    return nullptr;
}

// Rebuilds the summary, the table and the buttons from the selection alone, so it can be called at
// any time after m_entries or the selection has changed.
void HistoryWindow::showSelection()
{
    // The selection in the list's order, so the upper (newer) side comes first.
    std::vector<const Entry *> sides;
    QList<QTreeWidgetItem *> items = EntryList->selectedItems();
    // selectedItems() promises no order. Sorting by row keeps the sides, and with them the
    // columns, the same whichever row was clicked first.
    std::sort(items.begin(), items.end(), [this](QTreeWidgetItem *a, QTreeWidgetItem *b) {
        return EntryList->indexOfTopLevelItem(a) < EntryList->indexOfTopLevelItem(b);
    });
    bool ok = true;
    for (const QTreeWidgetItem *item : items) {
        const qint64 id = item->data(0, Qt::UserRole).toLongLong();
        const Entry *found = nullptr;
        for (const Entry &e : m_entries) {
            if (e.id == id)
                found = &e;
        }
        // A null side has to mean the main window and nothing else, so a number that is missing
        // from m_entries is noted apart and leads to the hint below.
        if (id != kWindowRow && !found)
            ok = false;
        sides.push_back(found);
    }

    SettingsTable->clear();
    SettingsTable->setRowCount(0);
    // Entries are laid over the default settings, so an address the module's revision lacks has
    // the default value on either side and two entries do not differ there. No image comes back
    // for an entry without complete settings.
    auto imageOf = [this](const Entry *e) -> std::optional<zam::Image> {
        if (!e)
            return m_host.windowImage();
        if (!entryBytes(*e))
            return std::nullopt;
        return imageFromEntry(*e, zam::kDefaultSettings);
    };

    if (!ok || sides.empty() || sides.size() > 2) {
        SummaryLabel->setText(sides.size() > 2
                ? tr("Select one entry, or two to compare them.")
                : tr("Select an entry to see its settings; two, or one "
                     "and the window, to see where they differ."));
    } else if (sides.size() == 1) {
        SummaryLabel->setText(
            sides[0] ? summary(*sides[0]) : tr("The settings the main window holds now."));
        // An entry without complete settings still gets its summary; only the table stays empty.
        if (const auto image = imageOf(sides[0])) {
            const auto rows = settingRows(*image);
            // The captions name their addresses, as in the main window.
            SettingsTable->setColumnCount(2);
            SettingsTable->setHorizontalHeaderLabels({ tr("Setting"), tr("Value") });
            // The rows must exist before the cells are set: setItem() does not make the table
            // grow.
            SettingsTable->setRowCount(int(rows.size()));
            for (int r = 0; r < int(rows.size()); ++r) {
                SettingsTable->setItem(r, 0, cell(SettingsTable, rows[r].caption));
                SettingsTable->setItem(r, 1, cell(SettingsTable, rows[r].value));
            }
        }
    } else {
        const auto a = imageOf(sides[0]);
        const auto b = imageOf(sides[1]);
        if (!a || !b) {
            // Names the side that is lacking: the second if the first has its settings, otherwise
            // the first, even when both lack them.
            SummaryLabel->setText(tr("%1 holds no complete settings to compare.")
                                      .arg(sideTitle(a ? sides[1] : sides[0])));
        } else {
            const auto rows = differingRows(*a, *b);
            SummaryLabel->setText(rows.empty() ? tr("%1 and %2: no setting differs.")
                                                     .arg(sideTitle(sides[0]), sideTitle(sides[1]))
                                               : tr("%1 and %2: %3 of the settings differ.")
                                                     .arg(sideTitle(sides[0]), sideTitle(sides[1]))
                                                     .arg(rows.size()));
            SettingsTable->setColumnCount(3);
            SettingsTable->setHorizontalHeaderLabels(
                { tr("Setting"), sideTitle(sides[0]), sideTitle(sides[1]) });
            SettingsTable->setRowCount(int(rows.size()));
            for (int r = 0; r < int(rows.size()); ++r) {
                SettingsTable->setItem(r, 0, cell(SettingsTable, rows[r].caption));
                SettingsTable->setItem(r, 1, cell(SettingsTable, rows[r].value, true));
                // Both value cells are marked, since differingRows() returns only settings that
                // differ; the caption stays plain.
                SettingsTable->setItem(r, 2, cell(SettingsTable, rows[r].other, true));
            }
        }
    }
    SettingsTable->resizeColumnsToContents();

    const Entry *entry = selectedEntry();
    // Loading, saving and sending need one entry with complete settings. With two rows, or the
    // main window's, entry is null and the three buttons are off.
    const bool usable = entry && entryBytes(*entry);
    LoadButton->setEnabled(usable);
    SaveAsButton->setEnabled(usable);
    SendButton->setEnabled(usable && !m_host.portName().isEmpty());
    // The same conditions as in RestoreBackupButtonClick(); change them together. The button is
    // shown even without a port, but is enabled only with one.
    const bool interrupted = entry && entry->interrupted && entry->backup != 0;
    RestoreBackupButton->setVisible(interrupted);
    RestoreBackupButton->setEnabled(interrupted && !m_host.portName().isEmpty());
}

void HistoryWindow::LoadButtonClick()
{
    if (const Entry *entry = selectedEntry())
        m_host.loadEntry(*entry);
}

void HistoryWindow::SaveAsButtonClick()
{
    const Entry *entry = selectedEntry();
    if (!entry || !entryBytes(*entry))
        return;
    // The file the main window would save right after loading the entry.
    const std::string content = zam::writeSettingsFile(
        zam::valuesAfterGet(imageFromEntry(*entry, zam::kDefaultSettings)));
    saveSettingsAs(this, m_dialogs, m_saveName, content);
}

void HistoryWindow::SendButtonClick()
{
    const Entry *entry = selectedEntry();
    if (!entry || !entryBytes(*entry))
        return;
    sendChosen(*entry);
}

void HistoryWindow::RestoreBackupButtonClick()
{
    const Entry *entry = selectedEntry();
    if (!entry || !entry->interrupted || entry->backup == 0)
        return;
    std::optional<Entry> backup;
    try {
        // Asked of the store and not looked up in m_entries, since the filter or the limit on
        // listed entries may leave the backup out of the list.
        backup = m_store.entry(entry->backup);
    } catch (const HistoryError &e) {
        fail(QString::fromUtf8(e.what()));
        return;
    }
    // Two cases share this message: the store has no entry of that number, or it has one without
    // complete settings.
    if (!backup || !entryBytes(*backup)) {
        fail(tr("The backup %1 holds no complete settings.").arg(entry->backup));
        return;
    }
    // What is sent is the backup, so the question names the backup's time and kind, not those of
    // the interrupted entry.
    sendChosen(*backup);
}

// Both ways of sending meet here, so nothing goes to the module without the question. It names the
// port and says whether a backup comes first.
void HistoryWindow::sendChosen(const Entry &entry)
{
    const Entry chosen = entry; // the list is made anew when the Send is recorded
    QString text = tr("Send the settings of %1 (%2) to the module on %3?")
                       .arg(shownTime(chosen), shownKind(chosen.kind), m_host.portName());
    text += m_host.backupBeforeSend()
        ? tr("\n\nThe module's present settings are backed up first.")
        : tr("\n\nThe module's present settings are not backed up first.");
    const auto answer = m_dialogs.message(this, QMessageBox::Question,
        QString::fromLatin1(kApplicationTitle), text, QMessageBox::Yes | QMessageBox::No);
    // Any answer but Yes, such as closing the question, sends nothing.
    if (answer == QMessageBox::Yes)
        m_host.sendEntry(chosen);
}

// Returns the one modules window, made on first use. Being a child of this window, it is found by
// its type on later calls and is deleted along with this one.
ModulesWindow *HistoryWindow::modulesWindow()
{
    auto *view = findChild<ModulesWindow *>();
    if (!view) {
        // Connected only where the window is made; a connection on each call would run the listing
        // several times for one request.
        view = new ModulesWindow(m_store, m_dialogs, this);
        // One module's story: its entries here, across ports, laptops and technicians.
        connect(view, &ModulesWindow::entriesAsked, this, [this](const QString &label) {
            // These changes set off listings of their own through the filters' signals, with
            // filters only partly set. The list(false) at the end cancels them and asks at once
            // for the label alone.
            PortFilter->setEditText(QString());
            KindFilter->setCurrentIndex(0);
            TextFilter->clear();
            LabelFilter->setText(label);
            list(false);
            raise();
            activateWindow();
        });
    }
    return view;
}

void HistoryWindow::fail(const QString &text)
{
    m_dialogs.message(this, QMessageBox::Warning, QString::fromLatin1(kApplicationTitle), text);
}
