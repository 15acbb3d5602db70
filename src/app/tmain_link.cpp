// The device commands: Get, Send and Identify over the chosen serial port.
#include "app/tmain.h"

#include "batch/heldports.h"
#include "files/settingsapply.h"
#include "history/recorder.h"
#include "link/linkmessage.h"
#include "link/serialport.h"
#include "link/transactions.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The hour-glass for as long as a transaction holds the window.
class HourGlass
{
public:
    HourGlass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~HourGlass() { QApplication::restoreOverrideCursor(); }
    HourGlass(const HourGlass &) = delete;
    HourGlass &operator=(const HourGlass &) = delete;
};

} // namespace

void TMain::setPortFactory(PortFactory factory)
{
    m_portFactory = std::move(factory);
    ComPort.reset();
}

zam::Port &TMain::comPort()
{
    const QString location = portSystemLocation();
    if (!ComPort || location != m_comPortLocation) {
        ComPort.reset();
        ComPort = m_portFactory ? m_portFactory(location) : std::make_unique<SerialPort>(location);
        m_comPortLocation = location;
    }
    return *ComPort;
}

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
        status = GetSeries();
        if (status == zam::LinkStatus::Done) {
            identified = true;
            SeriesEdit->setText(QString::fromLatin1(zam::identityText(m_data)));
            status = zam::readAll(comPort(), m_data, failedAddress);
        }
    }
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
    tellHistoryTrouble();
}

void TMain::SendButtonClick()
{
    runSend(nullptr, 0);
}

void TMain::runSend(const zam::Image *fixed, std::int64_t restoredFrom)
{
    using zam::history::Kind;
    QString reason;
    zam::LinkStatus status = openComPort(reason);
    if (!comPort().connected()) {
        reportLinkStatus(status, reason);
        return;
    }
    const bool backup = backupBeforeSend();
    std::vector<zam::history::Entry> entries;
    bool recorded = false;
    {
        const HourGlass hourGlass;
        const zam::PortCloser closer(comPort());
        // The box being edited stores its value first, so the value just typed is sent.
        moveFocusTo(SendButton);
        const zam::Image image = fixed ? *fixed : m_data.SettingsImage;
        zam::history::Entry sent = history().entry(
            restoredFrom != 0 ? Kind::Restore : Kind::Send, portName(), m_data, false);
        sent.image = image;
        sent.restoredFrom = restoredFrom;
        status = GetSeries();
        if (status == zam::LinkStatus::Done) {
            SeriesEdit->setText(QString::fromLatin1(zam::identityText(m_data)));
            sent.series = m_data.DeviceSeries;
            sent.revision = m_data.DeviceRevision;
            if (backup) {
                // What the module holds before it is overwritten; it never reaches the controls.
                zam::Image read {};
                int failedAddress = -1;
                status = zam::readImage(comPort(), m_data.DeviceRevision, read, failedAddress);
                zam::history::Entry saved = history().entry(Kind::Backup, portName(), m_data, true);
                saved.status = status;
                saved.failedAddress = failedAddress;
                saved.received
                    = zam::history::bytesRead(read, m_data.DeviceRevision, failedAddress);
                // Kept before the first write: if the write never ends (a crash, a power cut),
                // the module's earlier settings are already safe.
                recorded = history().record(saved) != 0;
            }
            if (status == zam::LinkStatus::Done) {
                int failedAddress = -1;
                status = zam::writeImage(comPort(), image, m_data.DeviceRevision, failedAddress);
                sent.status = status;
                sent.failedAddress = failedAddress;
                entries.push_back(sent);
            }
        } else {
            sent.status = status;
            entries.push_back(sent);
        }
    }
    for (const auto &entry : entries)
        recorded = history().record(entry) != 0 || recorded;
    if (recorded)
        emit historyRecorded();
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
    if (status == zam::LinkStatus::Done)
        SeriesEdit->setText(QString::fromLatin1(zam::identityText(m_data)));
    else
        reportLinkStatus(status, reason);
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
    dialogs().message(this, QMessageBox::Critical, message.title, message.text);
}
