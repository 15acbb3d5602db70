/*
 * Turns the outcome of a device command into the title and text shown to the user. The text is
 * built from translated sentences, with the caller's paragraph break placed before the shared
 * advice.
 */
#include "link/linkmessage.h"

#include <QCoreApplication>

LinkMessage linkStatusMessage(zam::LinkStatus status, const QString &portName,
    const QString &reason, const QString &paragraphBreak)
{
    // In the window's language; zamctl installs no translation and so stays English.
    LinkMessage message { QCoreApplication::translate("LinkMessage", "Error"), {} };
    const QString advice = QCoreApplication::translate("LinkMessage",
        "Ensure Link 1 is off, ZAM is in program mode and correct COM port is selected.");
    switch (status) {
    // Done keeps the preset title but an empty text, so a caller has to look at the status or the
    // text before showing anything.
    case zam::LinkStatus::Done:
        break;
    case zam::LinkStatus::NotSent:
        message.text = QCoreApplication::translate("LinkMessage", "Could not send request to ZAM.")
            + paragraphBreak + advice;
        break;
    case zam::LinkStatus::NoReply:
        message.text = QCoreApplication::translate("LinkMessage", "Could not read data from ZAM.")
            + paragraphBreak + advice;
        break;
    case zam::LinkStatus::NotOpened:
        message.title = QCoreApplication::translate("LinkMessage", "Communications Error");
        message.text = QCoreApplication::translate(
            "LinkMessage", "Unable to open %1.\n\nPort may be in use by another program.")
                           .arg(portName);
        // Appended after arg() has run, so a "%1" inside the system's words stays as it is. This
        // break is fixed and ignores paragraphBreak.
        if (!reason.isEmpty())
            message.text += QStringLiteral("\n\n") + reason;
        break;
    }
    return message;
}
