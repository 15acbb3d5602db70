#pragma once

#include <QString>

// Text from outside (a port's adapter facts, which a USB device reports about itself; the reason a
// port failed) as a tooltip. A tooltip is shown as rich text whenever its text looks like markup,
// and a label or box can be told to show plain text, but a tooltip cannot: this escapes it, so it
// shows as it stands, line breaks kept.
QString plainToolTip(const QString &text);
