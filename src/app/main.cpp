#include "app/application.h"
#include "app/tmain.h"
#include "link/lowlatency.h"
#include "ui/dialogs.h"
#include "ui/language.h"

#include <exception>
#include <memory>

int main(int argc, char *argv[])
{
#ifdef Q_OS_WIN
    // Qt's MinGW build can crash freeing a thread's regular-expression JIT stack when the thread
    // ends (seen at exit under load); the interpreter is quick enough for the patterns used here.
    qputenv("QT_ENABLE_REGEXP_JIT", "0");
#endif
    Application app(argc, argv);
    // Ended by a signal while a port is open, the program still gives its low latency back.
    LowLatency::giveBackOnSignals();
    // The windows speak the user's language where they can; files, frames and zamctl do not.
    language::install(app, language::fromEnvironment());
    zam::ProgramData data;

    std::unique_ptr<TMain> window;
    try {
        window = std::make_unique<TMain>(data, QCoreApplication::arguments().mid(1), nullptr,
            nullptr, TMain::PortListing::AfterFirstPaint);
    } catch (const std::exception &e) {
        // Nothing to show the user but the reason; the program ends.
        Application::showException(e.what());
        return 0;
    }
    window->show();
    return app.exec();
}
