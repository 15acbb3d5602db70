// The device commands: Get, Send and Identify over the chosen serial port.
#include "app/tmain.h"

#include "batch/heldports.h"
#include "files/settingsapply.h"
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
    if (comPort().connected()) {
        const HourGlass hourGlass;
        const zam::PortCloser closer(comPort());
        moveFocusTo(GetButton);
        status = GetSeries();
        if (status == zam::LinkStatus::Done) {
            SeriesEdit->setText(QString::fromLatin1(zam::identityText(m_data)));
            status = zam::readAll(comPort(), m_data);
        }
    }
    if (status != zam::LinkStatus::Done) {
        reportLinkStatus(status, reason);
        return;
    }
    const zam::Image image = zam::imageAfterGet(m_data);
    showReceivedImage(image);
    m_data.SettingsImage = image;
}

void TMain::SendButtonClick()
{
    QString reason;
    zam::LinkStatus status = openComPort(reason);
    if (comPort().connected()) {
        const HourGlass hourGlass;
        const zam::PortCloser closer(comPort());
        // The box being edited stores its value first, so the value just typed is sent.
        moveFocusTo(SendButton);
        status = GetSeries();
        if (status == zam::LinkStatus::Done) {
            SeriesEdit->setText(QString::fromLatin1(zam::identityText(m_data)));
            status = zam::writeAll(comPort(), m_data);
        }
    }
    if (status != zam::LinkStatus::Done)
        reportLinkStatus(status, reason);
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
