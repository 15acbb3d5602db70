#include "batch/batchwindow.h"

#include "batch/jobtext.h"
#include "batch/revisionwarningtext.h"
#include "batch/storefactory.h"
#include "files/savesettingsas.h"
#include "files/settingsapply.h"
#include "files/settingsnames.h"
#include "history/historystore.h"
#include "history/modulelabel.h"
#include "history/teamsettings.h"
#include "ports/adapterinfo.h"
#include "ports/portlist.h"
#include "ui/announce.h"
#include "ui/colours.h"
#include "ui/dialogs.h"
#include "ui/plaintext.h"
#include "ui/tabstops.h"
#include "ui/windowrole.h"
#include "ui/windowsize.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

using zam::batch::JobState;
using zam::batch::Outcome;

namespace {

// The last results shown below the rows.
constexpr int kResultsKept = 50;

// The order matches the header labels set in the constructor. LabelColumn stays last because
// paintRow colours the columns from PortColumn to ProgressColumn as one range.
enum Column { PortColumn, StateColumn, ProgressColumn, LabelColumn };

// The hues of the states: idle grey, working amber, done green, failed red. A row shows them
// tinted into the palette in use (ui::tinted), and its state in words as well.
QColor stateColour(JobState state)
{
    // Opening shares the red of Failed: it stands for a port that cannot be used, and showProblem
    // paints its row through it. There is no default case, so a compiler that checks enum switches
    // can point out a state added later.
    switch (state) {
    case JobState::Waiting:
    case JobState::Ended:
        return QColor(0xEE, 0xEE, 0xEE);
    case JobState::Identifying:
    case JobState::Labelling:
    case JobState::BackingUp:
    case JobState::Sending:
    case JobState::Verifying:
        return QColor(0xFF, 0xE9, 0xA8);
    case JobState::Done:
        return QColor(0xC8, 0xEE, 0xC0);
    case JobState::Failed:
    case JobState::Opening:
        return QColor(0xF6, 0xC0, 0xC0);
    }
    return {};
}

} // namespace

BatchWindow::BatchWindow(
    std::function<zam::Image()> windowSettings, Dialogs &dialogs, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_windowSettings(std::move(windowSettings))
    , m_dialogs(dialogs)
    , m_storeFactory(defaultStoreFactory())
{
    ui::reportAsWindow(this);
    setObjectName(QStringLiteral("BatchWindow"));
    setWindowTitle(tr("Batch Programming"));
    m_announcer = new ui::Announcer(this);

    auto *settingsBox = new QGroupBox(tr("Settings to send"), this);
    WindowSettingsRadio = new QRadioButton(tr("The settings in the &window"));
    WindowSettingsRadio->setObjectName(QStringLiteral("WindowSettingsRadio"));
    WindowSettingsRadio->setChecked(true);
    FileSettingsRadio = new QRadioButton(tr("Settings &file:"));
    FileSettingsRadio->setObjectName(QStringLiteral("FileSettingsRadio"));
    FileEdit = new QLineEdit;
    FileEdit->setObjectName(QStringLiteral("FileEdit"));
    FileEdit->setAccessibleName(tr("Settings file"));
    BrowseButton = new QPushButton(tr("&Browse..."));
    BrowseButton->setObjectName(QStringLiteral("BrowseButton"));
    auto *settingsGrid = new QGridLayout(settingsBox);
    settingsGrid->addWidget(WindowSettingsRadio, 0, 0, 1, 3);
    settingsGrid->addWidget(FileSettingsRadio, 1, 0);
    settingsGrid->addWidget(FileEdit, 1, 1);
    settingsGrid->addWidget(BrowseButton, 1, 2);

    auto *portsBox = new QGroupBox(tr("&Ports"), this);
    PortList = new QListWidget;
    PortList->setObjectName(QStringLiteral("PortList"));
    PortList->setMaximumHeight(110);
    PortList->setAccessibleName(tr("Ports"));
    // Linux's accessibility bus has no word for an item that could be ticked but is not, so
    // each port says in its description whether it is ticked.
    connect(PortList, &QListWidget::itemChanged, this, [](QListWidgetItem *item) {
        const QString said = item->checkState() == Qt::Checked ? tr("ticked") : tr("not ticked");
        if (item->data(Qt::AccessibleDescriptionRole).toString() != said)
            item->setData(Qt::AccessibleDescriptionRole, said);
    });
    auto *portsLayout = new QVBoxLayout(portsBox);
    portsLayout->addWidget(PortList);

    VerifyCheckBox = new QCheckBox(tr("&Verify"));
    VerifyCheckBox->setObjectName(QStringLiteral("VerifyCheckBox"));
    VerifyCheckBox->setChecked(true);
    // Off: only the addresses whose byte the backup found otherwise are written. Without the
    // read back every address is, as nothing would show a byte the backup misread.
    WriteAllCheckBox = new QCheckBox(tr("Write &all addresses"));
    WriteAllCheckBox->setObjectName(QStringLiteral("WriteAllCheckBox"));
    WriteAllCheckBox->setToolTip(plainToolTip(tr("Off: only the addresses the backup found "
                                                 "different are written; the verify reads every "
                                                 "address back.")));
    RequireLabelCheckBox = new QCheckBox(tr("Require a &label for each module"));
    RequireLabelCheckBox->setObjectName(QStringLiteral("RequireLabelCheckBox"));
    StartButton = new QPushButton(tr("&Start"));
    StartButton->setObjectName(QStringLiteral("StartButton"));
    StopButton = new QPushButton(tr("S&top"));
    StopButton->setObjectName(QStringLiteral("StopButton"));
    StopButton->setEnabled(false);
    auto *commands = new QHBoxLayout;
    commands->addWidget(VerifyCheckBox);
    commands->addWidget(WriteAllCheckBox);
    commands->addWidget(RequireLabelCheckBox);
    commands->addStretch();
    commands->addWidget(StartButton);
    commands->addWidget(StopButton);

    JobTable = new QTableWidget(0, 4, this);
    JobTable->setObjectName(QStringLiteral("JobTable"));
    JobTable->setHorizontalHeaderLabels({ tr("Port"), tr("State"), tr("Progress"), tr("Label") });
    JobTable->setColumnWidth(LabelColumn, 150);
    JobTable->verticalHeader()->hide();
    JobTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    JobTable->setSelectionMode(QAbstractItemView::NoSelection);
    JobTable->horizontalHeader()->setSectionResizeMode(StateColumn, QHeaderView::Stretch);
    JobTable->setColumnWidth(ProgressColumn, 140);
    JobTable->setAccessibleName(tr("Jobs"));
    ui::tabStopWhenFilled(JobTable);

    // What a history or a port said: as typed, never as markup.
    CountLabel = new QLabel;
    CountLabel->setObjectName(QStringLiteral("CountLabel"));
    CountLabel->setTextFormat(Qt::PlainText);
    HistoryLabel = new QLabel;
    HistoryLabel->setObjectName(QStringLiteral("HistoryLabel"));
    HistoryLabel->setTextFormat(Qt::PlainText);
    HistoryLabel->setWordWrap(true);
    QPalette warning = HistoryLabel->palette();
    warning.setColor(QPalette::WindowText, ui::warningText(warning, true));
    HistoryLabel->setPalette(warning);
    HistoryLabel->hide();
    ResultList = new QListWidget;
    ResultList->setObjectName(QStringLiteral("ResultList"));
    ResultList->setAccessibleName(tr("Last results"));
    ui::tabStopWhenFilled(ResultList);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(settingsBox);
    layout->addWidget(portsBox);
    layout->addLayout(commands);
    layout->addWidget(JobTable, 2);
    layout->addWidget(CountLabel);
    layout->addWidget(new QLabel(tr("Last results:")));
    layout->addWidget(ResultList, 1);
    layout->addWidget(HistoryLabel);
    ui::resizeWithinScreen(this, QSize(660, 700));

    connect(StartButton, &QPushButton::clicked, this, &BatchWindow::StartButtonClick);
    connect(StopButton, &QPushButton::clicked, this, &BatchWindow::StopButtonClick);
    connect(BrowseButton, &QPushButton::clicked, this, &BatchWindow::BrowseButtonClick);
    connect(
        FileEdit, &QLineEdit::textEdited, this, [this] { FileSettingsRadio->setChecked(true); });
    // Escape closes the window as it would a dialog, but never stops a batch at work: closing
    // stops every job, and that is for the Stop button or the close button to do.
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, [this] {
        if (!running())
            close();
    });

    refreshPorts();
    updateCounts();
}

BatchWindow::~BatchWindow() = default;

void BatchWindow::refreshPorts()
{
    QStringList checked;
    for (int i = 0; i < PortList->count(); ++i) {
        if (PortList->item(i)->checkState() == Qt::Checked)
            checked << PortList->item(i)->text();
    }
    PortList->clear();
    m_locations.clear();
    const auto add = [&](const QString &name, const QString &location, const QString &tip) {
        auto *item = new QListWidgetItem(name, PortList);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(checked.contains(name) ? Qt::Checked : Qt::Unchecked);
        item->setToolTip(plainToolTip(tip));
        m_locations[name] = location;
    };
    // A station's sockets keep their by-path names whichever adapter is plugged in and whatever
    // ttyUSB number it gets: offered after the ports, for a job that outlives a replug.
    const SystemRoots roots = SystemRoots::current();
    QStringList sockets;
    const QList<PortEntry> ports = listSerialPorts();
    QList<AdapterInfo> infos;
    for (const PortEntry &port : ports)
        infos.append(adapterInfo(roots, port.location));
    // Two adapters on one by-id name are told apart only by their sockets: the tooltips say so.
    markSharedNames(infos);
    for (qsizetype i = 0; i < ports.size(); ++i) {
        const PortEntry &port = ports[i];
        const AdapterInfo &info = infos[i];
        add(port.name, port.location,
            (QStringList { port.location } + info.facts()).join(QLatin1Char('\n')));
        for (const QString &link : info.byPath) {
            if (!sockets.contains(link))
                sockets << link;
        }
    }
    for (const QString &link : sockets)
        add(link, roots.map(link),
            tr("The USB socket of an adapter: the same port after a replug into "
               "this socket."));
}

void BatchWindow::BrowseButtonClick()
{
    const QString name = m_dialogs.openFileName(this, settingsDialogFilter());
    if (name.isEmpty())
        return;
    FileEdit->setText(name);
    FileSettingsRadio->setChecked(true);
}

void BatchWindow::StartButtonClick()
{
    if (m_runner)
        return;
    QStringList ports;
    for (int i = 0; i < PortList->count(); ++i) {
        if (PortList->item(i)->checkState() == Qt::Checked)
            ports << PortList->item(i)->text();
    }
    if (ports.isEmpty()) {
        m_dialogs.message(this, QMessageBox::Information, QString::fromLatin1(kApplicationTitle),
            tr("Tick the ports to program on."));
        return;
    }
    zam::Image image;
    if (FileSettingsRadio->isChecked()) {
        QFile file(FileEdit->text());
        if (FileEdit->text().isEmpty() || !file.open(QIODevice::ReadOnly)) {
            m_dialogs.error(this, tr("Error opening file '%1' for reading").arg(FileEdit->text()));
            return;
        }
        image = zam::applySettingsFile(zam::kDefaultSettings, file.readAll().toStdString());
    } else {
        try {
            image = m_windowSettings();
        } catch (const std::exception &e) {
            m_dialogs.error(this, QString::fromUtf8(e.what()));
            return;
        }
    }

    BatchSettings settings;
    settings.job.image = image;
    settings.job.verify = VerifyCheckBox->isChecked();
    settings.job.changedOnly = !WriteAllCheckBox->isChecked();
    settings.job.requireLabel = RequireLabelCheckBox->isChecked();
    settings.program = QString::fromLatin1(zam::history::kProgramWindow);
    settings.site = TeamSettings::site();
    m_labels = std::make_unique<LabelBook>(
        m_storeFactory, settings.site, m_labelServer ? m_labelServer() : LabelServer());
    m_labelCalls.clear();
    const HistoryCheck history = prepareHistory();
    HistoryLabel->setVisible(!history.message.isEmpty());
    HistoryLabel->setText(history.message);
    settings.openStore = m_storeFactory;
    if (!history.usable)
        HistoryLabel->setText(
            HistoryLabel->text() + tr(" No module is written while its backup cannot be kept."));
    m_runner = std::make_unique<BatchRunner>(settings);
    connect(m_runner.get(), &BatchRunner::stateChanged, this, &BatchWindow::showState);
    connect(m_runner.get(), &BatchRunner::portProblem, this, &BatchWindow::showProblem);
    connect(m_runner.get(), &BatchRunner::moduleFinished, this, &BatchWindow::showResult);
    connect(m_runner.get(), &BatchRunner::moduleFound, this,
        [this](const QString &port, char series, char revision) {
            announce(port,
                tr("module %1 found")
                    .arg(QString::fromLatin1(&series, 1) + QString::fromLatin1(&revision, 1)));
        });
    connect(m_runner.get(), &BatchRunner::labelWanted, this, &BatchWindow::labelWanted);
    connect(m_runner.get(), &BatchRunner::labelClosed, this, &BatchWindow::labelClosed);
    connect(m_runner.get(), &BatchRunner::historyProblem, this,
        [this](const QString &, const QString &message) {
            HistoryLabel->setText(tr("The history could not be used (%1): no module is written "
                                     "while its backup cannot be kept.")
                                      .arg(message));
            HistoryLabel->show();
        });
    connect(m_runner.get(), &BatchRunner::allEnded, this, [this] {
        // Not deleted here: this runs inside one of the runner's own signals.
        BatchRunner *ended = m_runner.release();
        ended->setParent(this);
        ended->deleteLater();
        setRunning(false);
        emit batchEnded();
    });

    JobTable->setRowCount(0);
    for (const QString &port : ports) {
        const int row = rowOf(port);
        // Two names of one device (a link and the device itself) are programmed once.
        const QString same = m_runner->portOnDevice(m_locations[port]);
        if (!same.isEmpty() || !m_runner->addPort(port, m_locations[port])) {
            JobTable->item(row, StateColumn)
                ->setText(same.isEmpty() ? tr("in use by another batch")
                                         : tr("the same port as %1: programmed there").arg(same));
            paintRow(row, stateColour(JobState::Failed));
        }
    }
    if (!m_runner->running()) {
        m_runner.reset();
        return;
    }
    setRunning(true);
}

// Only asks the jobs to stop. The runner and the locked controls remain until allEnded arrives;
// the button is disabled so that the request is made once.
void BatchWindow::StopButtonClick()
{
    if (!m_runner)
        return;
    m_runner->stop();
    StopButton->setEnabled(false);
}

void BatchWindow::setRunning(bool running)
{
    StartButton->setEnabled(!running);
    StopButton->setEnabled(running);
    PortList->setEnabled(!running);
    VerifyCheckBox->setEnabled(!running);
    WriteAllCheckBox->setEnabled(!running);
    RequireLabelCheckBox->setEnabled(!running);
    WindowSettingsRadio->setEnabled(!running);
    FileSettingsRadio->setEnabled(!running);
    FileEdit->setEnabled(!running);
    BrowseButton->setEnabled(!running);
}

int BatchWindow::rowOf(const QString &port)
{
    for (int row = 0; row < JobTable->rowCount(); ++row) {
        if (JobTable->item(row, PortColumn)->text() == port)
            return row;
    }
    const int row = JobTable->rowCount();
    JobTable->insertRow(row);
    JobTable->setItem(row, PortColumn, new QTableWidgetItem(port));
    JobTable->setItem(row, StateColumn, new QTableWidgetItem(tr("starting")));
    // The table offers a screen reader its cells, not the widgets in them: each cell says what
    // its widget shows.
    auto *progress = new QTableWidgetItem;
    progress->setData(Qt::AccessibleTextRole, tr("Progress on %1").arg(port));
    JobTable->setItem(row, ProgressColumn, progress);
    auto *bar = new QProgressBar;
    bar->setRange(0, 100);
    bar->setValue(0);
    bar->setTextVisible(false);
    bar->setAccessibleName(tr("Progress on %1").arg(port));
    JobTable->setCellWidget(row, ProgressColumn, bar);
    auto *labelCell = new QTableWidgetItem;
    labelCell->setData(Qt::AccessibleTextRole, tr("Label for %1").arg(port));
    JobTable->setItem(row, LabelColumn, labelCell);
    // The scan goes into the row of the port whose module it is: a scanner types the code and
    // ends it with Enter.
    auto *label = new QLineEdit;
    label->setObjectName(QStringLiteral("LabelEdit"));
    label->setPlaceholderText(tr("scan or type"));
    label->setAccessibleName(tr("Label for %1").arg(port));
    label->setEnabled(false);
    connect(label, &QLineEdit::returnPressed, this, [this, port] { labelEntered(port); });
    JobTable->setCellWidget(row, LabelColumn, label);
    return row;
}

// Unlike rowOf, this never adds a row. The cast holds because rowOf puts a QLineEdit in this
// column of every row.
QLineEdit *BatchWindow::labelEdit(const QString &port) const
{
    for (int row = 0; row < JobTable->rowCount(); ++row) {
        if (JobTable->item(row, PortColumn)->text() == port)
            return static_cast<QLineEdit *>(JobTable->cellWidget(row, LabelColumn));
    }
    return nullptr;
}

// Opens the row's field for one request. A newer request for the same port replaces the older
// number, which makes a late close of the old one harmless.
void BatchWindow::labelWanted(const QString &port, int request, char, char)
{
    m_labelCalls[port] = request;
    // Called for its side effect: it makes the row if there is none, so labelEdit cannot return
    // null below.
    rowOf(port);
    QLineEdit *edit = labelEdit(port);
    edit->clear();
    edit->setEnabled(true);
    // Undoes the read-only state that labelEntered leaves on an accepted label.
    edit->setReadOnly(false);
    focusWaitingLabel();
}

void BatchWindow::labelClosed(const QString &port, int request)
{
    const auto call = m_labelCalls.find(port);
    if (call == m_labelCalls.end() || call->second != request)
        return;
    // The module went away before its label came: what was typed for it is not kept.
    m_labelCalls.erase(call);
    releaseLabel(port);
    focusWaitingLabel();
}

void BatchWindow::releaseLabel(const QString &port)
{
    QLineEdit *edit = labelEdit(port);
    if (!edit)
        return;
    // Disabled while it has the focus, the field would pass the focus on to the table's empty
    // label cell: the row's state takes it, which says what became of the module.
    if (edit->hasFocus()) {
        JobTable->setCurrentCell(rowOf(port), StateColumn);
        JobTable->setFocus(Qt::OtherFocusReason);
    }
    edit->clear();
    edit->setEnabled(false);
    JobTable->item(rowOf(port), LabelColumn)
        ->setData(Qt::AccessibleTextRole, labelText(port, QString()));
}

QString BatchWindow::labelText(const QString &port, const QString &label) const
{
    const QString field = tr("Label for %1").arg(port);
    return label.isEmpty() ? field
                           : tr("%1: %2", "a name, then what it says").arg(field, label);
}

void BatchWindow::announce(const QString &port, const QString &text)
{
    m_announcer->say(tr("%1: %2", "a name, then what it says").arg(port, text));
}

// Callers update m_labelCalls first, because it alone decides which fields are waiting.
void BatchWindow::focusWaitingLabel()
{
    // If the focus is already in a waiting field it stays there, so a second port asking for its
    // label cannot split a scan in progress between two rows.
    QWidget *focused = QApplication::focusWidget();
    for (const auto &[port, request] : m_labelCalls) {
        QLineEdit *edit = labelEdit(port);
        if (edit == focused)
            return;
    }
    // Goes by table rows rather than by the map, whose order is that of the port names, so the
    // operator is led from top to bottom.
    for (int row = 0; row < JobTable->rowCount(); ++row) {
        const QString port = JobTable->item(row, PortColumn)->text();
        if (m_labelCalls.count(port)) {
            labelEdit(port)->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void BatchWindow::labelEntered(const QString &port)
{
    QLineEdit *edit = labelEdit(port);
    const auto call = m_labelCalls.find(port);
    if (!edit || call == m_labelCalls.end() || !m_runner)
        return;
    // The module's call, by its number: the question below runs the event loop, and meanwhile
    // the module may go, its call close and another module's open on the same port.
    const int request = call->second;
    const auto stillOpen = [this, &port, request] {
        const auto open = m_labelCalls.find(port);
        return m_runner && open != m_labelCalls.end() && open->second == request;
    };
    const QString text = edit->text();
    QString problem = zam::history::labelProblem(text);
    if (problem.isEmpty() && zam::history::cleanLabel(text).isEmpty())
        problem = tr("Scan or type the module's label.");
    if (!problem.isEmpty()) {
        m_dialogs.error(this, problem);
        if (stillOpen()) {
            edit->selectAll();
            edit->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    const QString label = zam::history::cleanLabel(text);
    if (const QString reuse = m_labels->reuse(label); !reuse.isEmpty()) {
        const auto answer
            = m_dialogs.message(this, QMessageBox::Warning, QString::fromLatin1(kApplicationTitle),
                tr("%1\n\nWrite the module on %2 under this label all the same?").arg(reuse, port),
                QMessageBox::Yes | QMessageBox::No);
        activateWindow();
        // An answer for a module that has gone is dropped: the next one gets a question of its
        // own.
        if (!stillOpen())
            return;
        if (answer != QMessageBox::Yes) {
            edit->selectAll();
            edit->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    zam::batch::LabelAnswer given;
    given.label = label.toStdString();
    m_labelCalls.erase(port);
    // The call may have closed meanwhile (the module pulled out): then the label is not used.
    if (!m_runner->giveLabel(port, request, given)) {
        releaseLabel(port);
        focusWaitingLabel();
        return;
    }
    m_labels->use(label, port);
    edit->setText(label);
    edit->setReadOnly(true);
    JobTable->item(rowOf(port), LabelColumn)
        ->setData(Qt::AccessibleTextRole, labelText(port, label));
    focusWaitingLabel();
}

// The text colour is chosen from the tinted background, not from the plain hue, so that it stays
// legible in light and dark palettes. The label column is left out, as its field covers the cell.
void BatchWindow::paintRow(int row, const QColor &colour)
{
    const QColor background = ui::tinted(JobTable->palette(), colour);
    const QColor text = ui::textOn(JobTable->palette(), background);
    for (int column = PortColumn; column <= ProgressColumn; ++column) {
        JobTable->item(row, column)->setBackground(background);
        JobTable->item(row, column)->setForeground(text);
    }
}

void BatchWindow::showState(const QString &port, JobState state, int done, int total)
{
    const int row = rowOf(port);
    auto *bar = static_cast<QProgressBar *>(JobTable->cellWidget(row, ProgressColumn));
    // The view keeps its cell widgets shown: outside a transfer the bar is left empty instead.
    QString progress = bar->accessibleName();
    if (total > 0) {
        bar->setRange(0, total);
        bar->setValue(done);
        bar->setTextVisible(true);
        progress = tr("%1: %2", "a name, then what it says")
                       .arg(progress, QStringLiteral("%1/%2").arg(done).arg(total));
    } else {
        bar->reset();
        bar->setTextVisible(false);
    }
    JobTable->item(row, ProgressColumn)->setData(Qt::AccessibleTextRole, progress);
    QString text = JobText::state(state, done, total);
    if (state == JobState::Opening)
        text = JobTable->item(row, StateColumn)->text();
    else if (state == JobState::Failed)
        text = tr("failed: %1; remove the module").arg(m_lastOutcome[port]);
    else if (state == JobState::Done && m_lastNotSent[port] > 0)
        // Heard as well as seen: the results list shows the warnings only to the eye.
        text = tr("done, %n setting(s) not sent (see Last results): remove the module", nullptr,
            m_lastNotSent[port]);
    const bool changed = JobTable->item(row, StateColumn)->text() != text;
    JobTable->item(row, StateColumn)->setText(text);
    // What the technician must do next is said as well as shown; the progress is only shown.
    const bool asksForTechnician
        = state == JobState::Labelling || state == JobState::Done || state == JobState::Failed;
    if (changed && asksForTechnician)
        announce(port, text);
    paintRow(row, stateColour(state));
}

void BatchWindow::showProblem(const QString &port, const QString &reason)
{
    const int row = rowOf(port);
    const QString text = tr("cannot use the port: ") + reason;
    // A port that keeps failing alike is said once.
    if (JobTable->item(row, StateColumn)->text() != text)
        announce(port, text);
    JobTable->item(row, StateColumn)->setText(text);
    JobTable->item(row, StateColumn)->setToolTip(plainToolTip(reason));
    paintRow(row, stateColour(JobState::Opening));
}

void BatchWindow::showResult(const QString &port, const zam::batch::ModuleResult &result)
{
    switch (result.outcome) {
    case Outcome::Ok:
        ++m_programmed;
        break;
    case Outcome::Mismatch:
    case Outcome::Failed:
    case Outcome::Incomplete:
    case Outcome::Unverified:
    case Outcome::Refused:
        ++m_failed;
        break;
    case Outcome::Stopped:
        break;
    }
    updateCounts();
    if (m_labels)
        m_labels->ended(port, result);
    emit moduleRecorded();
    m_lastOutcome[port] = JobText::outcome(result);
    m_lastNotSent[port] = int(result.warnings.size());
    const QString time = QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss"));
    QString text = QStringLiteral("%1  %2  %3  %4  (%5 s)")
                       .arg(time, port, JobText::identity(result), JobText::outcome(result),
                           QString::number(result.seconds, 'f', 1));
    if (!result.label.empty())
        text += tr("  label: %1").arg(QString::fromStdString(result.label));
    // A label belongs to the module it was given for: the next one needs its own.
    if (!m_labelCalls.count(port))
        releaseLabel(port);
    // In the window's language, the setting named as the main window names it; the logs and
    // zamctl keep the English line.
    for (const zam::batch::RevisionWarning &warning : result.warnings)
        text += tr("\n    warning: ") + revisionWarningText(warning);
    auto *item = new QListWidgetItem(text);
    const QColor hue = result.outcome == Outcome::Ok && result.warnings.empty()
        ? QColor(0x20, 0x70, 0x20)
        : QColor(0xA0, 0x00, 0x00);
    item->setForeground(ui::readableOn(hue, ResultList->palette().color(QPalette::Base)));
    ResultList->insertItem(0, item);
    while (ResultList->count() > kResultsKept)
        delete ResultList->takeItem(ResultList->count() - 1);
}

// Start does not reset the counts: they run on over all batches of this window.
void BatchWindow::updateCounts()
{
    CountLabel->setText(tr("Programmed: %1    Failed: %2").arg(m_programmed).arg(m_failed));
}

void BatchWindow::closeEvent(QCloseEvent *event)
{
    // Every job ends at the end of its frame and closes its port before the window goes.
    if (m_runner) {
        // stop() must come before wait(), which would otherwise wait for jobs that nobody has told
        // to end.
        m_runner->stop();
        m_runner->wait();
        // What the jobs said last (a module left incomplete) still reaches the results.
        QCoreApplication::sendPostedEvents(m_runner.get(), QEvent::MetaCall);
        // If allEnded was among the calls just delivered, its handler has already taken the runner
        // and this does nothing; otherwise the runner is destroyed here.
        m_runner.reset();
        setRunning(false);
    }
    QWidget::closeEvent(event);
}
