#include "ui/announce.h"

#include <QAccessible>

namespace ui {

// UI Automation readers do not speak a notification for being shown; Qt raises a text value
// change as UI Automation's notification event, which carries the words and is spoken whatever
// has the focus.
void Announcer::sayToPlatform(QWidget *notification, const QString &text)
{
    QAccessibleValueChangeEvent changed(notification, text);
    QAccessible::updateAccessibility(&changed);
}

} // namespace ui
