#pragma once

#include <QString>
#include <QWidget>

#include <vector>

namespace ui {

// Tells the screen reader a short text as it happens, without taking the focus and without
// anything to see: an outcome the window keeps silent on screen, or a job that needs the
// technician. Each text is a notification of its own in the window (no size, no focus) that
// keeps its words while a reader, which reads them only some time after the event, gets round
// to it: announcements in quick succession (two ports at once) are each heard as they were said.
class Announcer : public QObject
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *window);

    // Speaks the text; the same text again is spoken again.
    void say(const QString &text);
    // What was said last.
    QString text() const { return m_last; }

private:
    // What this platform's screen readers need beyond the notification being shown (_posix.cpp,
    // _win.cpp).
    static void sayToPlatform(QWidget *notification, const QString &text);

    QWidget *m_window;
    std::vector<QWidget *> m_notifications; // reused in turn, the oldest first
    std::size_t m_next = 0;
    QString m_last;
};

} // namespace ui
