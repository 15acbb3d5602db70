#include "link/linkmessage.h"

namespace {

constexpr auto kLinkAdvice
    = "Ensure Link 1 is off, ZAM is in program mode and correct COM port is selected.";

} // namespace

LinkMessage linkStatusMessage(zam::LinkStatus status, const QString &portName,
    const QString &reason, const QString &paragraphBreak)
{
    LinkMessage message { QStringLiteral("Error"), {} };
    switch (status) {
    case zam::LinkStatus::Done:
        break;
    case zam::LinkStatus::NotSent:
        message.text = QStringLiteral("Could not send request to ZAM.") + paragraphBreak
            + QLatin1String(kLinkAdvice);
        break;
    case zam::LinkStatus::NoReply:
        message.text = QStringLiteral("Could not read data from ZAM.") + paragraphBreak
            + QLatin1String(kLinkAdvice);
        break;
    case zam::LinkStatus::NotOpened:
        message.title = QStringLiteral("Communications Error");
        message.text = QStringLiteral("Unable to open ") + portName
            + QStringLiteral(".\n\nPort may be in use by another program.");
#ifdef Q_OS_LINUX
        if (!reason.isEmpty())
            message.text += QStringLiteral("\n\n") + reason;
#else
        Q_UNUSED(reason);
#endif
        break;
    }
    return message;
}
