/*
 * Lists the labelled modules with their latest known settings, or those that differ from a chosen
 * settings file, and shows the selected module's settings in a second table. A listing starts in
 * ask(): the local history alone is read at once, while with a team server the work goes to
 * ServerListing and its answer comes back through serverListed(). Both ways end in showListing(),
 * which replaces modules, standard, drift and summary together and then fills the tables, whose
 * rows are indexes into those vectors. Relabelling and retiring add history entries through
 * record() and then list afresh.
 */
#include "history/moduleswindow.h"

#include "files/savesettingsas.h"
#include "files/settingsapply.h"
#include "history/mergedstore.h"
#include "history/modulelabel.h"
#include "history/serveraddress.h"
#include "history/serverlisting.h"
#include "ui/dialogs.h"
#include "ui/windowrole.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace zam::history;

namespace {

// The flags leave out editing, dragging and checking. The item has no owner until setItem() hands
// it to a table, which then deletes it.
QTableWidgetItem *cell(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

// Names the uploader when it is not the user who made the entry: user "tech1" on host "lap7",
// uploaded by "office", gives "tech1@lap7 (by office)".
QString who(const Entry &e)
{
    QString text = e.user + QLatin1Char('@') + e.host;
    if (!e.uploadedBy.isEmpty() && e.uploadedBy != e.user)
        text += QCoreApplication::translate("ModulesWindow", " (by %1)").arg(e.uploadedBy);
    return text;
}

// The merged view when a team server is named; null otherwise.
MergedStore *teamView(Store &store)
{
    // A MergedStore with an empty uri has no server to wait for, so it counts as a local history
    // here, just as its own listings treat it.
    auto *team = dynamic_cast<MergedStore *>(&store);
    return team && !team->uri().isEmpty() ? team : nullptr;
}

} // namespace

// Builds the window without listing anything: the tables stay empty until refresh() or a
// comparison is asked for. Qt::Window keeps it a window of its own even when it has a parent.
ModulesWindow::ModulesWindow(Store &store, Dialogs &dialogs, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_store(store)
    , m_dialogs(dialogs)
{
    ui::reportAsWindow(this);
    setObjectName(QStringLiteral("ModulesWindow"));
    setWindowTitle(tr("Modules"));
    build();
    resize(820, 560);
}

void ModulesWindow::build()
{
    auto *siteLabel = new QLabel(tr("Site &Code:"));
    SiteFilter = new QLineEdit;
    SiteFilter->setObjectName(QStringLiteral("SiteFilter"));
    SiteFilter->setPlaceholderText(tr("any (the Site Code setting, mem 020-023)"));
    ui::nameClearButton(SiteFilter, tr("Clear Site Code"));
    siteLabel->setBuddy(SiteFilter);
    AllButton = new QPushButton(tr("&All Modules"));
    AllButton->setObjectName(QStringLiteral("AllButton"));
    CompareButton = new QPushButton(tr("Compare Modules with Settings &File..."));
    CompareButton->setObjectName(QStringLiteral("CompareButton"));
    auto *top = new QHBoxLayout;
    top->addWidget(siteLabel);
    top->addWidget(SiteFilter, 1);
    top->addWidget(AllButton);
    top->addWidget(CompareButton);

    SummaryLabel = new QLabel;
    SummaryLabel->setObjectName(QStringLiteral("SummaryLabel"));
    // It names labels, sites and the server as they are kept: as typed, never as markup.
    SummaryLabel->setTextFormat(Qt::PlainText);
    SummaryLabel->setWordWrap(true);
    ModuleTable = new QTableWidget;
    ModuleTable->setObjectName(QStringLiteral("ModuleTable"));
    ModuleTable->verticalHeader()->hide();
    ModuleTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The buttons act on currentRow(), so one row at a time is selected.
    ModuleTable->setSelectionMode(QAbstractItemView::SingleSelection);
    ModuleTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ModuleTable->horizontalHeader()->setStretchLastSection(true);
    ModuleTable->setAccessibleName(tr("Modules"));
    SettingsTable = new QTableWidget;
    SettingsTable->setObjectName(QStringLiteral("SettingsTable"));
    SettingsTable->verticalHeader()->hide();
    SettingsTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SettingsTable->horizontalHeader()->setStretchLastSection(true);
    SettingsTable->setAccessibleName(tr("Settings"));
    auto *splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(ModuleTable);
    splitter->addWidget(SettingsTable);

    EntriesButton = new QPushButton(tr("Show the Module's &Entries"));
    EntriesButton->setObjectName(QStringLiteral("EntriesButton"));
    RelabelButton = new QPushButton(tr("&Relabel Module..."));
    RelabelButton->setObjectName(QStringLiteral("RelabelButton"));
    RetireButton = new QPushButton(tr("Re&tire Module"));
    RetireButton->setObjectName(QStringLiteral("RetireButton"));
    auto *close = new QPushButton(tr("Close"));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(EntriesButton);
    buttons->addWidget(RelabelButton);
    buttons->addWidget(RetireButton);
    buttons->addStretch(1);
    buttons->addWidget(close);

    // The widgets above were made without a parent; adding them to this window's layout gives them
    // one, and they are deleted with it.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(SummaryLabel);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);

    // This ends a comparison but keeps the Site Code filter, which ask() reads from the edit box
    // each time.
    connect(AllButton, &QPushButton::clicked, this, &ModulesWindow::refresh);
    connect(CompareButton, &QPushButton::clicked, this, &ModulesWindow::CompareButtonClick);
    connect(SiteFilter, &QLineEdit::returnPressed, this, [this] {
        // The same kind of listing as the one last asked for, whether or not it has come yet.
        const Purpose &last
            = m_listingNumber != 0 ? m_asked : Purpose { m_standard, m_standardName };
        // The conditional above yields a copy, so last stays valid while ask() replaces m_asked. A
        // comparison reads its file again from the path, so changes made to the file since then
        // count.
        if (last.standard)
            compareWith(last.standardName);
        else
            refresh();
    });
    connect(ModuleTable, &QTableWidget::itemSelectionChanged, this, &ModulesWindow::showSelection);
    connect(EntriesButton, &QPushButton::clicked, this, [this] {
        const int row = ModuleTable->currentRow();
        const auto &list = m_standard ? m_drift : std::vector<ModuleDrift> {};
        // The table's rows follow m_drift while a standard is set and m_modules otherwise, so the
        // row has to be looked up in the matching vector.
        if (m_standard && row >= 0 && row < int(list.size()))
            emit entriesAsked(list[std::size_t(row)].module.entry.label);
        else if (!m_standard && row >= 0 && row < int(m_modules.size()))
            emit entriesAsked(m_modules[std::size_t(row)].entry.label);
    });
    connect(RelabelButton, &QPushButton::clicked, this, &ModulesWindow::RelabelButtonClick);
    connect(RetireButton, &QPushButton::clicked, this, &ModulesWindow::RetireButtonClick);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // Escape closes the view, as it closes the History window it came from.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
        &QWidget::close);
}

// The pointer leads into m_drift or m_modules and holds until showListing() replaces them; a
// caller that opens a dialog must copy the module first. Null when no row is current.
const ModuleState *ModulesWindow::selectedModule() const
{
    const int row = ModuleTable->currentRow();
    if (m_standard)
        return row >= 0 && row < int(m_drift.size()) ? &m_drift[std::size_t(row)].module : nullptr;
    return row >= 0 && row < int(m_modules.size()) ? &m_modules[std::size_t(row)] : nullptr;
}

// Records the entries in the order given and stops at the first failure; those before it stay
// recorded. For a relabelling the order matters: the Retire comes before the Relabel.
bool ModulesWindow::record(const std::vector<Entry> &entries)
{
    try {
        for (const Entry &e : entries)
            m_store.record(e);
    } catch (const HistoryError &e) {
        fail(QString::fromUtf8(e.what()));
        return false;
    }
    return true;
}

void ModulesWindow::RelabelButtonClick()
{
    const ModuleState *module = selectedModule();
    if (!module)
        return;
    // A copy, because a server listing may arrive while the dialog is open and replace the vector
    // the pointer leads into.
    const ModuleState chosen = *module;
    const QString typed = m_dialogs.text(this, tr("Relabel Module"),
        tr("The module's new label (now \"%1\"):").arg(chosen.entry.label));
    const QString label = cleanLabel(typed);
    // An empty label must not go further: relabelEntries() would take it as a request to retire
    // the module.
    if (label.isEmpty())
        return;
    // The text is checked as typed, not as cleaned: a tab after "Door 3" would be trimmed away by
    // cleanLabel() and go unnoticed.
    if (const QString problem = labelProblem(typed); !problem.isEmpty()) {
        fail(problem);
        return;
    }
    // Labels are compared by key, so "north  door" for "North door" is no new label. Without this
    // test the search below would find the module itself and report its label as taken.
    if (sameLabel(label, chosen.entry.label))
        return;
    // Listed anew without a Site Code, since the modules on show may be narrowed by the filter or
    // by a comparison.
    std::vector<ModuleState> all;
    try {
        all = moduleStates(m_store);
    } catch (const HistoryError &e) {
        fail(QString::fromUtf8(e.what()));
        return;
    }
    for (const ModuleState &m : all) {
        // The site counts too: a D-1 at another site does not stand in the way. Nor does a retired
        // label, because moduleStates() leaves retired modules out.
        if (sameModule(m.entry.site, m.entry.label, chosen.entry.site, label)) {
            fail(tr("\"%1\" already names a module; retire it first.").arg(label));
            return;
        }
    }
    if (record(relabelEntries(chosen, label, QString::fromLatin1(kProgramWindow))))
        refresh();
}

void ModulesWindow::RetireButtonClick()
{
    const ModuleState *module = selectedModule();
    if (!module)
        return;
    const ModuleState chosen = *module;
    if (m_dialogs.message(this, QMessageBox::Question, QString::fromLatin1(kApplicationTitle),
            tr("Take \"%1\" off the list of modules? Its entries stay in the history.")
                .arg(chosen.entry.label),
            QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    // With an empty new label relabelEntries() returns the Retire entry alone.
    if (record(relabelEntries(chosen, QString(), QString::fromLatin1(kProgramWindow))))
        refresh();
}

void ModulesWindow::refresh()
{
    // An empty Purpose has no standard, so a comparison on show gives way to the plain list.
    ask({});
}

void ModulesWindow::CompareButtonClick()
{
    const QString path = m_dialogs.openFileName(this, settingsDialogFilter());
    if (!path.isEmpty())
        compareWith(path);
}

// Reads the standard before any listing starts, so a file that cannot be opened leaves the present
// list as it is. The path travels with the image for the summary and for a later repeat.
void ModulesWindow::compareWith(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(tr("Error opening file '%1' for reading").arg(path));
        return;
    }
    // The standard as the main window holds it after loading the file.
    ask({ zam::applySettingsFile(zam::kDefaultSettings, file.readAll().toStdString()), path });
}

// Starts a listing for the given purpose. What is on show, m_standard included, stays in place
// until the new modules are there, so the rows keep matching their vectors while a server is
// awaited.
void ModulesWindow::ask(Purpose purpose)
{
    const QString siteCode = SiteFilter->text().trimmed();
    MergedStore *team = teamView(m_store);
    if (!team) {
        // This computer's history file alone: nothing to wait for, and a server listing asked
        // for before the server was left is not wanted.
        if (m_listing)
            m_listing->cancel();
        // Zero means that no listing is awaited; an answer still on its way carries another number
        // and is dropped by serverListed().
        m_listingNumber = 0;
        std::vector<ModuleState> modules;
        try {
            modules = moduleStates(m_store, siteCode);
        } catch (const HistoryError &e) {
            fail(QString::fromUtf8(e.what()));
            return;
        }
        showListing(std::move(modules), std::move(purpose), {});
        return;
    }
    // The team's newest of each module may wait behind a slow or locked server: asked on the
    // listing's own thread, which drops whatever this view asked for before.
    if (!m_listing) {
        // Made once, at the first team listing, so that the signal is connected a single time; as
        // a child it goes when this window does.
        m_listing = new ServerListing(this);
        connect(m_listing, &ServerListing::modulesListed, this, &ModulesWindow::serverListed);
    }
    // The new number replaces the old one, which makes answers to earlier requests stale.
    m_listingNumber = m_listing->modules(
        team->local().location(), team->uri(), team->password(), team->trust(), siteCode);
    // The answer brings modules but not what they were asked for, so the purpose waits here. It is
    // meaningful only while m_listingNumber is not zero.
    m_asked = std::move(purpose);
    QString server;
    try {
        // The name serves the loading line alone, so a uri that gives none does not stop the
        // listing.
        server = serverDisplayName(team->uri());
    } catch (const ServerError &) {
        server = tr("the server");
    }
    const QString loading = tr("Loading the team's modules from %1...").arg(server);
    // The loading line goes to the label but not into m_summary, from which serverListed()
    // restores the text after a failure.
    SummaryLabel->setText(m_summary.isEmpty() ? loading : m_summary + QLatin1Char('\n') + loading);
}

void ModulesWindow::serverListed(int number, const std::vector<ModuleState> &modules,
    const QString &notice, const QString &failure)
{
    if (number != m_listingNumber)
        return; // asked for before the listing now awaited
    // Cleared before anything is shown: from here Return in the Site Code box repeats the listing
    // on show, not m_asked, which is moved from below.
    m_listingNumber = 0;
    if (!failure.isEmpty()) {
        SummaryLabel->setText(m_summary);
        fail(failure);
        return;
    }
    showListing(modules, std::move(m_asked), notice);
}

// The one place that changes the listing state. All of it is set before showModules() runs,
// because selecting the first row there calls showSelection(), which reads it.
void ModulesWindow::showListing(
    std::vector<ModuleState> modules, Purpose purpose, const QString &notice)
{
    m_modules = std::move(modules);
    m_standard = std::move(purpose.standard);
    m_standardName = purpose.standardName;
    if (m_standard) {
        m_drift = driftFrom(m_modules, *m_standard);
        // Modules with unknown settings count as differing: with 10 modules, 2 that differ and 1
        // unknown, it says 3 of 10. The file name is put in last, so a "%1" within it is not taken
        // for a placeholder.
        m_summary = tr("%1 of %2 labelled module(s) differ from %3.")
                        .arg(m_drift.size())
                        .arg(m_modules.size())
                        .arg(QFileInfo(m_standardName).fileName());
    } else {
        m_drift.clear();
        m_summary = tr("%1 labelled module(s), each with its latest known settings "
                       "(from its latest Get, backup, Send or read back).")
                        .arg(m_modules.size());
    }
    // Only this computer's modules when the server could not be reached: the line says so.
    if (!notice.isEmpty())
        m_summary += QLatin1Char('\n') + notice;
    SummaryLabel->setText(m_summary);
    if (m_standard) {
        std::vector<ModuleState> differing;
        for (const ModuleDrift &d : m_drift)
            differing.push_back(d.module);
        showModules(differing);
    } else {
        showModules(m_modules);
    }
}

void ModulesWindow::fail(const QString &text)
{
    m_dialogs.message(this, QMessageBox::Warning, QString::fromLatin1(kApplicationTitle), text);
}

// The modules must be m_modules, or those of m_drift in the same order: the last column and
// showSelection() use the row number as an index.
void ModulesWindow::showModules(const std::vector<ModuleState> &modules)
{
    ModuleTable->clear();
    const bool comparing = m_standard.has_value();
    QStringList headers { tr("Label"), tr("Site"), tr("Site Code"), tr("From"), tr("Entry"),
        tr("When"), tr("By") };
    if (comparing)
        headers << tr("Differing Settings");
    ModuleTable->setColumnCount(int(headers.size()));
    ModuleTable->setHorizontalHeaderLabels(headers);
    ModuleTable->setRowCount(int(modules.size()));
    for (int r = 0; r < int(modules.size()); ++r) {
        const ModuleState &m = modules[std::size_t(r)];
        ModuleTable->setItem(r, 0, cell(m.entry.label));
        ModuleTable->setItem(r, 1, cell(m.entry.site));
        // Where the settings are unknown, so is the Site Code: the cell says why.
        ModuleTable->setItem(r, 2, cell(m.unknown.isEmpty() ? m.siteCode : m.unknown));
        ModuleTable->setItem(r, 3, cell(sourceText(m.entry)));
        // An entry that only the server holds has a negative number in the merged view: the
        // server's 57 appears as -57.
        ModuleTable->setItem(r, 4, cell(QString::number(m.entry.id)));
        ModuleTable->setItem(
            r, 5, cell(m.entry.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
        ModuleTable->setItem(r, 6, cell(who(m.entry)));
        if (comparing)
            ModuleTable->setItem(r, 7,
                cell(m.unknown.isEmpty() ? QString::number(m_drift[std::size_t(r)].rows.size())
                                         : m.unknown));
    }
    ModuleTable->resizeColumnsToContents();
    SettingsTable->clear();
    SettingsTable->setRowCount(0);
    EntriesButton->setEnabled(false);
    RelabelButton->setEnabled(false);
    RetireButton->setEnabled(false);
    // Making the first cell current selects its row, and showSelection() then fills the settings
    // table and enables the buttons; an empty list leaves them disabled.
    if (!modules.empty())
        ModuleTable->setCurrentCell(0, 0);
}

void ModulesWindow::showSelection()
{
    const int row = ModuleTable->currentRow();
    // This removes the headers as well, so each branch below sets its own.
    SettingsTable->clear();
    SettingsTable->setRowCount(0);
    EntriesButton->setEnabled(row >= 0);
    RelabelButton->setEnabled(row >= 0);
    RetireButton->setEnabled(row >= 0);
    if (row < 0)
        return;
    std::vector<SettingRow> rows;
    if (m_standard) {
        // While showModules() refills the table, the current row can still belong to a longer,
        // former listing: row 5 with 3 modules left ends here.
        if (row >= int(m_drift.size()))
            return;
        rows = m_drift[std::size_t(row)].rows;
        SettingsTable->setColumnCount(3);
        SettingsTable->setHorizontalHeaderLabels({ tr("Setting"), tr("Standard"), tr("Module") });
    } else {
        if (row >= int(m_modules.size()))
            return;
        // Settings nobody knows are not shown as the defaults they stand on.
        if (m_modules[std::size_t(row)].unknown.isEmpty())
            rows = settingRows(m_modules[std::size_t(row)].image);
        SettingsTable->setColumnCount(2);
        SettingsTable->setHorizontalHeaderLabels({ tr("Setting"), tr("Value") });
    }
    SettingsTable->setRowCount(int(rows.size()));
    for (int r = 0; r < int(rows.size()); ++r) {
        SettingsTable->setItem(r, 0, cell(rows[std::size_t(r)].caption));
        // In a comparison value is the standard's and other the module's; in the plain list value
        // is the module's own.
        SettingsTable->setItem(r, 1, cell(rows[std::size_t(r)].value));
        if (m_standard)
            SettingsTable->setItem(r, 2, cell(rows[std::size_t(r)].other));
    }
    SettingsTable->resizeColumnsToContents();
}
