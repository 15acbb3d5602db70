#include "ui/announce.h"

#include <QAccessible>

namespace ui {

// UI Automation raises a text value change as a notification event, which readers speak
// whatever has the focus.
void Announcer::sayToPlatform(const QString &text)
{
    QAccessibleValueChangeEvent changed(this, text);
    QAccessible::updateAccessibility(&changed);
}

} // namespace ui
