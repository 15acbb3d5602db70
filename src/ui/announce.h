#pragma once

#include <QString>
#include <QWidget>

namespace ui {

// Tells the screen reader a short text as it happens, without taking the focus and without
// anything to see: an outcome the window keeps silent on screen, or a job that needs the
// technician. It is an object of its own in the window (a notification, no size, no focus), so a
// reader speaks it whichever control has the focus.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *window);

    // Speaks the text; the same text again is spoken again.
    void say(const QString &text);
    // What was said last.
    QString text() const { return accessibleName(); }

private:
    // The event this platform's screen readers speak without the focus (_posix.cpp, _win.cpp).
    void sayToPlatform(const QString &text);
};

} // namespace ui
