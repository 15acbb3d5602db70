// The File menu's print command.
#include "app/tmain.h"

#include "print/tprintform.h"

#include <QScreen>

void TMain::PrintSettingsClick()
{
    // A fresh dialog each time: the margins start again at 10 mm, while printer and font stay.
    TPrintForm form(*this, this);
    form.adjustSize();
    if (QScreen *screen = this->screen())
        form.move(screen->availableGeometry().center() - form.rect().center());
    form.exec();
}
