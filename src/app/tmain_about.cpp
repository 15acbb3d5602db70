// The Help menu: the help's contents page, the port check and the About box.
#include "app/tmain.h"

#include "about/help.h"
#include "about/taboutbox.h"
#include "ports/portcheckdialog.h"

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

void TMain::CheckPortsMenuItemClick()
{
    checkPorts(portSystemLocation());
}

void TMain::checkPorts(const QString &port)
{
    ensurePortsListed();
    PortCheckDialog dialog(m_doctorContext.value_or(DoctorContext::current()), m_ports, port, this);
    dialog.exec();
}
