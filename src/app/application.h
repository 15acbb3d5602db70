#pragma once

#include <QApplication>
#include <QIcon>

// Qt lets no exception cross its event loop. An exception out of a handler ends up here, is shown
// in an error box captioned with the application's title, and the program goes on.
class Application : public QApplication
{
public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    static void showException(const char *what);

    // The program's icon in every size it is drawn in, for the windows.
    static QIcon icon();
};
