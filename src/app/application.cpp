#include "app/application.h"

#include "app/dialogs.h"

#include <exception>

Application::Application(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("zamcfg"));
    setOrganizationName(QStringLiteral("Orvane"));
}

bool Application::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &e) {
        showException(e.what());
    } catch (...) {
        showException("Unknown error");
    }
    return false;
}

void Application::showException(const char *what)
{
    Dialogs().error(nullptr, QString::fromUtf8(what));
}
