#include "ui/announce.h"

namespace ui {

// Readers on the accessibility bus speak a notification when it is shown, and read its words
// from it: the showing says it all.
void Announcer::sayToPlatform(QWidget *, const QString &)
{
}

} // namespace ui
