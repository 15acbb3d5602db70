/*
 * Shows the program's modal boxes with Qt's own classes and hands back the user's answer. error()
 * goes through the virtual message(), so an override of that one method receives the errors too.
 */
#include "app/dialogs.h"

#include <QFileDialog>

QMessageBox::StandardButton Dialogs::message(QWidget *parent, QMessageBox::Icon icon,
                                             const QString &title, const QString &text,
                                             QMessageBox::StandardButtons buttons)
{
    // The box lives on the stack but has a parent, which must therefore outlive exec() and the
    // event loop it runs.
    QMessageBox box(icon, title, text, buttons, parent);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

QString Dialogs::openFileName(QWidget *parent, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, QString(), QString(), filter);
}

QString Dialogs::saveFileName(QWidget *parent, const QString &filter, const QString &current)
{
    // The program asks about overwriting itself, after it has added the extension.
    return QFileDialog::getSaveFileName(parent, QString(), current, filter, nullptr,
                                        QFileDialog::DontConfirmOverwrite);
}

void Dialogs::error(QWidget *parent, const QString &text)
{
    message(parent, QMessageBox::Critical, QString::fromLatin1(kApplicationTitle), text);
}
