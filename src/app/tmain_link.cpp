// The device commands: Get, Send and Identify over the chosen serial port.
#include "app/tmain.h"

#include "batch/heldports.h"
#include "files/settingsapply.h"
#include "history/recorder.h"
#include "history/sendjournal.h"
#include "link/linkmessage.h"
#include "link/sendsequence.h"
#include "link/serialport.h"
#include "link/transactions.h"
#include "ui/announce.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The hour-glass for as long as a transaction holds the window.
class HourGlass
{
public:
    // Override cursors form a stack, so this push and the destructor's pop must pair; the pop also
    // runs when an exception or an early return leaves the block.
    HourGlass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~HourGlass() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the cursor a second time for a single push.
    HourGlass(const HourGlass &) = delete;
    HourGlass &operator=(const HourGlass &) = delete;
};

} // namespace

// Drops the current port, so the next comPort() call builds one through the new factory; an empty
// factory means a plain SerialPort.
void TMain::setPortFactory(PortFactory factory)
{
    m_portFactory = std::move(factory);
    ComPort.reset();
}

// Builds the port on first use and keeps it until the chosen location changes or setPortFactory
// drops it, so the returned reference must not be held across either.
zam::Port &TMain::comPort()
{
    const QString location = portSystemLocation();
    if (!ComPort || location != m_comPortLocation) {
        // The old port is destroyed before its successor is made. If the factory throws, ComPort
        // stays null and the next call tries again.
        ComPort.reset();
        ComPort = m_portFactory ? m_portFactory(location) : std::make_unique<SerialPort>(location);
        m_comPortLocation = location;
    }
    return *ComPort;
}

// Turns a failure to open into NotOpened, with the cause in reason where one is known; an
// exception not derived from std::exception leaves reason as the caller passed it. The commands
// then test connected() and report this status when it is false.
zam::LinkStatus TMain::openComPort(QString &reason)
{
    // A batch job holds it: opening it under the job would break both.
    if (HeldPorts::isHeld(portSystemLocation())) {
        reason = HeldPorts::heldReason();
        return zam::LinkStatus::NotOpened;
    }
    try {
        comPort().open();
    } catch (const std::exception &e) {
        reason = QString::fromUtf8(e.what());
        return zam::LinkStatus::NotOpened;
    } catch (...) {
        return zam::LinkStatus::NotOpened;
    }
    return zam::LinkStatus::Done;
}

zam::LinkStatus TMain::GetSeries()
{
    return zam::identify(comPort(), m_data);
}

void TMain::GetButtonClick()
{
    QString reason;
    zam::LinkStatus status = openComPort(reason);
    if (!comPort().connected()) {
        reportLinkStatus(status, reason);
        return;
    }
    bool identified = false;
    int failedAddress = -1;
    {
        const HourGlass hourGlass;
        const zam::PortCloser closer(comPort());
        moveFocusTo(GetButton);
        useModuleLabel();
        status = GetSeries();
        if (status == zam::LinkStatus::Done) {
            identified = true;
            SeriesEdit->setText(QString::fromLatin1(zam::identityText(m_data)));
            status = zam::readAll(comPort(), m_data, failedAddress);
        }
    }
    // Asked before the entry is made, so the entry carries the answer.
    if (status == zam::LinkStatus::Done)
        confirmModuleLabel(zam::imageAfterGet(m_data), m_data.DeviceRevision);
    zam::history::Entry entry
        = history().entry(zam::history::Kind::Get, portName(), m_data, identified);
    entry.status = status;
    entry.failedAddress = failedAddress;
    if (identified)
        entry.received
            = zam::history::bytesRead(m_data.ReceivedImage, m_data.DeviceRevision, failedAddress);
    if (status != zam::LinkStatus::Done) {
        recordHistory(entry);
        reportLinkStatus(status, reason);
        tellHistoryTrouble();
        return;
    }
    const zam::Image image = zam::imageAfterGet(m_data);
    showReceivedImage(image);
    m_data.SettingsImage = image;
    entry.image = image;
    recordHistory(entry);
    m_announcer->say(tr("Settings read from module %1").arg(SeriesEdit->text()));
    tellHistoryTrouble();
}

void TMain::SendButtonClick()
{
    runSend(nullptr, 0);
}

void TMain::runSend(const zam::Image *fixed, std::int64_t restoredFrom)
{
    QString reason;
    zam::LinkStatus status = openComPort(reason);
    if (!comPort().connected()) {
        reportLinkStatus(status, reason);
        return;
    }

    // Every step on the window's port, as one synchronous transaction.
    class WindowLink : public zam::SendLink
    {
    public:
        explicit WindowLink(zam::Port &port)
            : m_port(port)
        {
        }
        zam::Port &port(zam::StepKind, int) override { return m_port; }

    private:
        zam::Port &m_port;
    };

    zam::history::RecorderJournal journal(history(), portName(), restoredFrom);
    zam::SendResult result;
    {
        const HourGlass hourGlass;
        const zam::PortCloser closer(comPort());
        // The box being edited stores its value first, so the value just typed is sent.
        moveFocusTo(SendButton);
        useModuleLabel();
        zam::SendPlan plan;
        plan.image = fixed ? *fixed : m_data.SettingsImage;
        plan.backup = backupBeforeSend();
        status = GetSeries();
        if (status != zam::LinkStatus::Done) {
            // What was meant to be sent, and that the module never answered.
            zam::Step sent;
            sent.status = status;
            sent.image = plan.image;
            result.sendId = journal.record(sent);
        } else {
            SeriesEdit->setText(QString::fromLatin1(zam::identityText(m_data)));
            plan.series = m_data.DeviceSeries;
            plan.revision = m_data.DeviceRevision;
            // What the module holds before it is overwritten never reaches the controls.
            WindowLink link(comPort());
            result = zam::sendSettings(link, journal, plan);
            status = result.status;
        }
    }
    if (result.backupId != 0 || result.sendId != 0)
        emit historyRecorded();
    // The Send is in the history as it ended, so the History window shows it before the port's
    // own message ends the command.
    if (!result.portError.empty())
        throw zam::PortError(result.portError);
    switch (result.end) {
    case zam::SendEnd::Sent:
    case zam::SendEnd::VerifyFailed:
    case zam::SendEnd::VerifyStopped:
    case zam::SendEnd::Verified:
        moduleWritten();
        break;
    default:
        break;
    }
    if (result.end == zam::SendEnd::BackupNotKept) {
        // The history's own warning says the same; one box is enough.
        history().takeWarning();
        dialogs().message(this, QMessageBox::Critical, QString::fromLatin1(kApplicationTitle),
            tr("The module's settings could not be backed up into the history %1: "
               "%2\r\rNothing was written to the module. Free the disk or the "
               "history, or turn off File, Back Up Module Before Send to send "
               "without a backup.")
                .arg(history().location(), journal.failure()));
        return;
    }
    if (status == zam::LinkStatus::Done)
        m_announcer->say(tr("Settings sent"));
    reportLinkStatus(status, reason);
    tellHistoryTrouble();
}

void TMain::GetSeriesButtonClick()
{
    moveFocusTo(GetSeriesButton);
    QString reason;
    zam::LinkStatus status = openComPort(reason);
    if (comPort().connected()) {
        const zam::PortCloser closer(comPort());
        status = GetSeries();
    }
    if (status == zam::LinkStatus::Done) {
        SeriesEdit->setText(QString::fromLatin1(zam::identityText(m_data)));
        m_announcer->say(tr("Series and revision read: %1").arg(SeriesEdit->text()));
    } else {
        reportLinkStatus(status, reason);
    }
}

void TMain::showReceivedImage(const zam::Image &image)
{
    // The box shows what the module holds, even beyond the field's bounds.
    showControlValues(zam::valuesAfterGet(image), true);
}

void TMain::reportLinkStatus(zam::LinkStatus status, const QString &reason)
{
    if (status == zam::LinkStatus::Done)
        return;
    const LinkMessage message
        = linkStatusMessage(status, portName(), reason, QStringLiteral("\r\r"));
    if (status != zam::LinkStatus::NotOpened) {
        dialogs().message(this, QMessageBox::Critical, message.title, message.text);
        return;
    }
    // The check names the cause and the fix; the box alone can only guess at them.
    if (dialogs().portNotOpened(this, message.title, message.text))
        checkPorts(portSystemLocation());
}
