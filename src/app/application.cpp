#include "app/application.h"

#include "ui/dialogs.h"

#include <QDirIterator>

#include <exception>

#ifdef ZAM_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

FontConfigReader::FontConfigReader()
{
#ifdef ZAM_HAVE_FONTCONFIG
    m_thread = std::thread([] { FcInit(); });
#endif
}

void FontConfigReader::waitForFontConfig()
{
    if (m_thread.joinable())
        m_thread.join();
}

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("zamcfg"));
    setOrganizationName(QStringLiteral("Orvane"));
    // Wayland matches the window to the desktop file, and so to its icon, by this name.
    setDesktopFileName(QStringLiteral(ZAM_APP_ID));
    // Text is measured from here on.
    waitForFontConfig();
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        showException(e.what());
    } catch (...) {
        showException(
            QCoreApplication::translate("Application", "Unknown error").toUtf8().constData());
    }
    return false;
}

void Application::showException(const char *what)
{
    Dialogs().error(nullptr, QString::fromUtf8(what));
}

QIcon Application::icon()
{
    // The build renders the sizes into this folder; QIcon picks the nearest one.
    QIcon icon;
    QDirIterator it(QStringLiteral(":/zamcfg/icons"));
    while (it.hasNext())
        icon.addFile(it.next());
    return icon;
}
