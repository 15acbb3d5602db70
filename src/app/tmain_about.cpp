// The Help menu: the help's contents page and the About box.
#include "app/tmain.h"

#include "about/help.h"
#include "about/taboutbox.h"

void TMain::HelpContentsMenuItemClick()
{
    openHelp(this, dialogs());
}

void TMain::AboutMenuItemClick()
{
    TAboutBox box(this);
    box.placeOver(this);
    box.exec();
}
