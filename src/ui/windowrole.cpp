/*
 * Tells assistive technology what a widget cannot say itself: a property marks a QWidget, and one
 * accessibility factory answers for marked widgets with the window role.
 */
#include "ui/windowrole.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QToolButton>
#include <QVariant>

namespace ui {

namespace {

constexpr char kReportsAsWindow[] = "zamReportsAsWindow";

QAccessibleInterface *windowFactory(const QString &, QObject *object)
{
    // Null leaves an object to the other factories, so unmarked widgets keep their usual
    // interface.
    if (!object || !object->isWidgetType() || !object->property(kReportsAsWindow).toBool())
        return nullptr;
    return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
}

} // namespace

void reportAsWindow(QWidget *window)
{
    // A static initialiser runs once, so many windows share one installed factory.
    static const bool installed = [] {
        QAccessible::installFactory(windowFactory);
        return true;
    }();
    (void)installed;
    window->setProperty(kReportsAsWindow, true);
}

void nameClearButton(QLineEdit *edit, const QString &name)
{
    edit->setClearButtonEnabled(true);
    for (QToolButton *button : edit->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly)) {
        button->setAccessibleName(name);
        button->setToolTip(name);
    }
}

} // namespace ui
