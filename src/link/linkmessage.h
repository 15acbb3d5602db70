#pragma once

#include "link/transactions.h"

#include <QString>

// How a failed device command is reported: the window's message box and the command-line tool
// say the same.
struct LinkMessage
{
    QString title;
    QString text;
};

// paragraphBreak separates the advice from the failure: the window's boxes take "\r\r" as the
// module's programs always did, a terminal wants "\n\n". reason: why the port did not open, in
// the system's words, added where the bare message would leave a technician guessing.
LinkMessage linkStatusMessage(zam::LinkStatus status, const QString &portName,
    const QString &reason, const QString &paragraphBreak);
