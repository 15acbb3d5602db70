// Starts like zamcfg (or, with ZAM_BARE_WINDOW, as a bare Qt main window of the same size), and
// prints "shown" once the window is first painted, then ends. The driver times it from outside.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>

#ifndef ZAM_BARE_WINDOW
#include "app/application.h"
#include "app/tmain.h"
#endif

namespace {

class ShownProbe : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            std::puts("shown");
            std::fflush(stdout);
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }

private:
    bool m_done = false;
};

} // namespace

int main(int argc, char *argv[])
{
#ifdef ZAM_BARE_WINDOW
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("ZAM Series 2"));
    window.setCentralWidget(new QWidget);
    window.resize(705, 552);
#else
    Application app(argc, argv);
    zam::ProgramData data;
    TMain window(data);
#endif
    ShownProbe probe;
    window.installEventFilter(&probe);
    window.show();
    return app.exec();
}
