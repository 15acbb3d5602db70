/*
 * Runs the port check on a worker thread and shows each report in the window as it comes in.
 * check() starts a run with a new number and a new stop flag; the worker emits portStarted,
 * portChecked and runEnded, which arrive in started(), checked() and ended() as queued calls on
 * the window's thread. The widgets, m_text and the counters are touched on the window's thread
 * alone, and the stop flag is how the window reaches the worker. m_thread stays set from check()
 * until ended() has joined it, so two runs do not overlap; a request made meanwhile waits in
 * m_again.
 */
#include "ports/portcheckdialog.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QVBoxLayout>

PortCheckDialog::PortCheckDialog(
    DoctorContext context, const QList<PortEntry> &ports, const QString &port, QWidget *parent)
    : QDialog(parent)
    , m_context(std::move(context))
{
    setObjectName(QStringLiteral("PortCheck"));
    setWindowTitle(tr("Check Serial Ports"));

    auto *portLabel = new QLabel(tr("&Port:"));
    PortComboBox = new QComboBox;
    PortComboBox->setObjectName(QStringLiteral("PortComboBox"));
    portLabel->setBuddy(PortComboBox);
    // Empty data marks this item as "all ports". check() depends on it standing at index 0: it
    // walks the real ports from index 1.
    PortComboBox->addItem(tr("All ports"), QString());
    int chosen = 0;
    for (const PortEntry &p : ports) {
        PortComboBox->addItem(p.name, p.location);
        // The wanted port may be given by its location or by its shown name; either one selects
        // the item.
        if (!port.isEmpty() && (p.location == port || p.name == port))
            chosen = PortComboBox->count() - 1;
    }
    // A port named by a path the list lacks (a by-id link, an absent adapter) is still checked.
    if (!port.isEmpty() && chosen == 0) {
        PortComboBox->addItem(port, port);
        chosen = PortComboBox->count() - 1;
    }
    PortComboBox->setCurrentIndex(chosen);

    ReportText = new QPlainTextEdit;
    ReportText->setObjectName(QStringLiteral("ReportText"));
    ReportText->setAccessibleName(tr("Report"));
    ReportText->setReadOnly(true);
    ReportText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    ReportText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    ReportText->setMinimumSize(640, 360);

    SummaryLabel = new QLabel;
    SummaryLabel->setObjectName(QStringLiteral("SummaryLabel"));
    SummaryLabel->setTextFormat(Qt::PlainText);
    SummaryLabel->setWordWrap(true);

    CheckProgress = new QProgressBar;
    CheckProgress->setObjectName(QStringLiteral("CheckProgress"));
    CheckProgress->setAccessibleName(tr("Ports checked"));
    CheckProgress->setTextVisible(false);
    CheckProgress->hide();

    AgainButton = new QPushButton(tr("Check &Again"));
    AgainButton->setObjectName(QStringLiteral("AgainButton"));
    CloseButton = new QPushButton(tr("Close"));
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    CloseButton->setDefault(true);

    auto *top = new QHBoxLayout;
    top->addWidget(portLabel);
    top->addWidget(PortComboBox, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(SummaryLabel, 1);
    buttons->addWidget(CheckProgress);
    buttons->addWidget(AgainButton);
    buttons->addWidget(CloseButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(ReportText, 1);
    layout->addLayout(buttons);

    // The checking thread's news reaches the widgets through the window's event loop only.
    connect(
        this, &PortCheckDialog::portStarted, this, &PortCheckDialog::started, Qt::QueuedConnection);
    connect(
        this, &PortCheckDialog::portChecked, this, &PortCheckDialog::checked, Qt::QueuedConnection);
    connect(this, &PortCheckDialog::runEnded, this, &PortCheckDialog::ended, Qt::QueuedConnection);
    connect(AgainButton, &QPushButton::clicked, this, &PortCheckDialog::check);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::accept);
    // Connected after setCurrentIndex() above, so the first selection starts no run of its own;
    // the call below starts it once.
    connect(PortComboBox, &QComboBox::currentIndexChanged, this, &PortCheckDialog::check);
    check();
}

PortCheckDialog::~PortCheckDialog()
{
    // The thread reports to this window: it ends before the window does, at its next port.
    stopRun();
    // The wait lasts until the port being checked is done, because the worker reads the flag
    // between ports. Deleting a QThread that still runs would abort the program.
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
    }
}

void PortCheckDialog::stopRun()
{
    if (m_stop)
        *m_stop = true;
}

void PortCheckDialog::check()
{
    if (m_thread) {
        // The run going on answers a question no longer asked; the new one starts when it ends.
        stopRun();
        // Several requests during one run collapse into a single new run, and that run reads the
        // combo box when it starts, so the latest choice is the one checked.
        m_again = true;
        return;
    }
    m_again = false;
    const int run = ++m_run;
    // A new flag for each run: the old one may already be true and would end this run at its first
    // port.
    m_stop = std::make_shared<std::atomic_bool>(false);
    m_text.clear();
    m_checked = 0;
    m_troubled = 0;
    ReportText->clear();
    SummaryLabel->setText(tr("Checking..."));
    // A range of 0 to 0 makes the bar show plain activity; the total is not known until the worker
    // has looked for adapters without a port.
    CheckProgress->setRange(0, 0);
    CheckProgress->show();
    AgainButton->setEnabled(false);

    // Where each port opens, and its name as the list shows it.
    QStringList ports;
    QStringList names;
    const QString chosen = PortComboBox->currentData().toString();
    const bool all = chosen.isEmpty();
    for (int i = all ? 1 : PortComboBox->currentIndex(); i < PortComboBox->count(); ++i) {
        ports << PortComboBox->itemData(i).toString();
        names << PortComboBox->itemText(i);
        if (!all)
            break;
    }
    // The worker gets copies of all it needs and uses the window only to emit signals. The lambda
    // is mutable because ports and names may still grow, and they must grow together: names[i]
    // belongs to ports[i].
    m_thread = QThread::create(
        [this, run, ports, names, all, context = m_context, stop = m_stop]() mutable {
            if (all) {
                // An adapter the system made no port of is in no list of ports, yet it is most
                // often the one the technician is looking for.
                for (const AdapterInfo &a : portlessAdapters(context.roots)) {
                    if (!ports.contains(a.location)) {
                        ports << a.location;
                        names << a.location;
                    }
                }
            }
            const int total = int(ports.size());
            if (total > 0 && !*stop)
                emit portStarted(run, 0, total, names.first());
            checkPorts(context, ports, [&](int index, const PortReport &report) {
                emit portChecked(run, reportText(report), report.problem());
                // The flag is read after the report is sent, so a stopped run still delivers the
                // port it was on. Returning false makes checkPorts() leave its loop.
                if (*stop)
                    return false;
                if (index + 1 < total)
                    emit portStarted(run, index + 1, total, names[index + 1]);
                return true;
            });
            emit runEnded(run);
        });
    m_thread->start();
}

void PortCheckDialog::started(int run, int done, int total, const QString &port)
{
    if (run != m_run)
        return;
    CheckProgress->setRange(0, total);
    CheckProgress->setValue(done);
    // done counts finished ports, so the one under way is done + 1: with 2 of 5 done the label
    // says 3 of 5.
    SummaryLabel->setText(tr("Checking %1 (%2 of %3)...").arg(port).arg(done + 1).arg(total));
}

void PortCheckDialog::checked(int run, const QString &text, bool problem)
{
    if (run != m_run)
        return;
    ++m_checked;
    if (problem)
        ++m_troubled;
    // A report's text ends with a newline already, so one more leaves an empty line between two
    // ports.
    if (!m_text.isEmpty())
        m_text += QLatin1Char('\n');
    m_text += text;
    ReportText->setPlainText(m_text);
    CheckProgress->setValue(m_checked);
}

void PortCheckDialog::ended(int run)
{
    if (run != m_run)
        return;
    // runEnded is emitted from inside the thread's function, which may still be returning when
    // this slot runs; the thread has to finish before it is deleted.
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    CheckProgress->hide();
    AgainButton->setEnabled(true);
    // m_thread has to be null by now, or check() would only set m_again once more and start
    // nothing.
    if (m_again) {
        check();
        return;
    }
    if (m_checked == 0) {
        ReportText->setPlainText(tr("No serial port found. Plug the adapter in and check again."));
        SummaryLabel->setText(tr("No port to check."));
    } else if (m_troubled == 0) {
        SummaryLabel->setText(tr("All fine."));
    } else {
        SummaryLabel->setText(tr("Problems found on %n port(s): each PROBLEM line says why it "
                                 "matters and the fix to type.",
            nullptr, m_troubled));
    }
}
