#include "ui/announce.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace ui {

namespace {

// How many texts keep their words at once; a reader has long read the oldest before it is reused.
constexpr std::size_t kKept = 16;

// The notifications' own class, so that the accessibility factory knows them.
class Notification : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
};

// A notification that carries its words as text too: a reader that follows text changes gets
// them with the event itself.
class NotificationAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit NotificationAccessible(QWidget *w)
        : QAccessibleWidget(w, QAccessible::Notification)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    void selection(int, int *start, int *end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    QString text(int start, int end) const override { return said().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(said().size()); }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override { }
    QString attributes(int offset, int *start, int *end) const override
    {
        *start = *end = offset;
        return {};
    }

    using QAccessibleWidget::text;

private:
    QString said() const { return widget()->accessibleName(); }
};

QAccessibleInterface *notificationFactory(const QString &className, QObject *object)
{
    if (className == QLatin1String("ui::Notification") && object && object->isWidgetType())
        return new NotificationAccessible(static_cast<QWidget *>(object));
    return nullptr;
}

} // namespace

Announcer::Announcer(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    static const bool installed = [] {
        QAccessible::installFactory(notificationFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

void Announcer::say(const QString &text)
{
    m_last = text;
    // Made on first use, so that a window opening shows no empty notifications.
    if (m_notifications.size() < kKept && m_next == m_notifications.size()) {
        auto *made = new Notification(m_window);
        made->setObjectName(QStringLiteral("Announcement"));
        made->setFocusPolicy(Qt::NoFocus);
        made->setAttribute(Qt::WA_TransparentForMouseEvents);
        made->setGeometry(0, 0, 0, 0); // shown, with no room to draw in
        made->hide();
        m_notifications.push_back(made);
    }
    QWidget *notification = m_notifications[m_next];
    m_next = (m_next + 1) % kKept;

    // Hidden, given its words, shown again: the showing is what readers speak, whatever has the
    // focus, and they read the words from the notification itself.
    notification->hide();
    const QString before = notification->accessibleName();
    notification->setAccessibleName(text);
    QAccessibleTextUpdateEvent changed(notification, 0, before, text);
    QAccessible::updateAccessibility(&changed);
    notification->show();
    sayToPlatform(notification, text);
}

} // namespace ui

#include "announce.moc"
