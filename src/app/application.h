#pragma once

#include <QApplication>
#include <QIcon>

#include <thread>

// The system's font configuration, read on a thread of its own while the application reaches
// the display: the window's first text then finds it ready instead of waiting for it.
class FontConfigReader
{
protected:
    FontConfigReader();
    ~FontConfigReader() { waitForFontConfig(); }
    // Qt would read it a second time rather than wait for this reading.
    void waitForFontConfig();

private:
    std::thread m_thread;
};

// Qt lets no exception cross its event loop. An exception out of a handler ends up here, is shown
// in an error box captioned with the application's title, and the program goes on.
class Application : private FontConfigReader, public QApplication
{
public:
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

    static void showException(const char *what);

    // The program's icon in every size it is drawn in, for the windows.
    static QIcon icon();
};
