// Starts like zamcfg (or, with ZAM_BARE_WINDOW, as a bare Qt main window of the same size), and
// prints "shown" once the window is first painted, then ends. The driver times it from outside.
// With ZAM_STARTUP_MARKS set, zamcfg's start is also taken apart: each step prints "mark NAME T",
// T the monotonic clock in ns, which the driver sets against the moment it started the process.
#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>
#include <ctime>

#ifndef ZAM_BARE_WINDOW
#include "app/application.h"
#include "app/tmain.h"
#include "ports/portlist.h"
#include "ports/portmemory.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLineEdit>
#endif

namespace {

long long monotonicNs()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1'000'000'000LL + t.tv_nsec;
}

const bool g_marks = qEnvironmentVariableIsSet("ZAM_STARTUP_MARKS");

void mark(const char *name)
{
    if (g_marks)
        std::printf("mark %s %lld\n", name, monotonicNs());
}

class ShownProbe : public QObject
{
public:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            mark("first-paint");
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
    mark("main");
#ifdef ZAM_BARE_WINDOW
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("ZAM Series 2"));
    window.setCentralWidget(new QWidget);
    window.resize(705, 552);
#else
    Application app(argc, argv);
    mark("application");
    if (g_marks) {
        // The steps the window's construction takes, one at a time, so each has its own figure;
        // the window then finds them warm.
        QFontMetrics(QApplication::font()).height();
        mark("font");
        QFontDatabase::families();
        mark("font-families");
        {
            QLineEdit edit;
            QComboBox list;
            list.addItem(QStringLiteral("19200"));
            list.sizeHint();
            edit.sizeHint();
        }
        mark("first-widgets");
        listSerialPorts();
        mark("port-list");
        PortMemory::write(PortMemory::read().value_or(QString()));
        mark("settings");
    }
    zam::ProgramData data;
    TMain window(data, {}, nullptr, nullptr, TMain::PortListing::AfterFirstPaint);
    mark("window-built");
#endif
    ShownProbe probe;
    window.installEventFilter(&probe);
    window.show();
    mark("shown-called");
    return app.exec();
}
