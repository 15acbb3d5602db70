#include "ui/announce.h"

#include <QAccessible>

namespace ui {

// Readers on the accessibility bus speak a notification when it is shown, whatever has the
// focus; the object stays shown, so only the event is sent.
void Announcer::sayToPlatform(const QString &)
{
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace ui
