#include "ui/dialogs.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QInputDialog>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

QMessageBox::StandardButton Dialogs::message(QWidget *parent, QMessageBox::Icon icon,
    const QString &title, const QString &text, QMessageBox::StandardButtons buttons)
{
    QMessageBox box(icon, title, text, buttons, parent);
    // A box may name a port, a file, a label or a server's answer: shown as typed, never as markup.
    box.setTextFormat(Qt::PlainText);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

bool Dialogs::portNotOpened(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    QPushButton *check = box.addButton(
        QCoreApplication::translate("Dialogs", "Check Serial &Ports..."), QMessageBox::ActionRole);
    check->setObjectName(QStringLiteral("CheckPortsButton"));
    box.setDefaultButton(QMessageBox::Ok);
    // With a second button the box no longer finds its own escape button.
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
    return box.clickedButton() == check;
}

QString Dialogs::password(QWidget *parent, const QString &title, const QString &label)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    dialog.setTextEchoMode(QLineEdit::Password);
    // The label names the server as it was given.
    for (QLabel *shown : dialog.findChildren<QLabel *>())
        shown->setTextFormat(Qt::PlainText);
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

QString Dialogs::text(QWidget *parent, const QString &title, const QString &label)
{
    QInputDialog dialog(parent);
    dialog.setWindowTitle(title);
    dialog.setLabelText(label);
    // The label may name a module's label as it was typed.
    for (QLabel *shown : dialog.findChildren<QLabel *>())
        shown->setTextFormat(Qt::PlainText);
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

namespace {

// Where a file dialog starts when the program names no file. On Windows that is the user's
// Documents, where Windows' own dialogs start for a program that names no folder: one started from
// the Start menu works in the folder it is installed in, which is no place for settings files.
// Elsewhere it is the working folder, as a program started from a shell expects.
QString startFolder()
{
#ifdef Q_OS_WIN
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
#else
    return QString();
#endif
}

} // namespace

QString Dialogs::openFileName(QWidget *parent, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, QString(), startFolder(), filter);
}

QString Dialogs::saveFileName(QWidget *parent, const QString &filter, const QString &current)
{
    // The program asks about overwriting itself, after it has added the extension.
    return QFileDialog::getSaveFileName(parent, QString(),
        current.isEmpty() ? startFolder() : current, filter, nullptr,
        QFileDialog::DontConfirmOverwrite);
}

void Dialogs::error(QWidget *parent, const QString &text)
{
    message(parent, QMessageBox::Critical, QString::fromLatin1(kApplicationTitle), text);
}

bool Dialogs::printerSetup(QWidget *parent, QPrinter &printer)
{
    // Qt's print dialog chooses printer, paper and orientation, and offers printing to a PDF file.
    // Here it only sets them up: the printout itself is started from the print settings.
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QCoreApplication::translate("Dialogs", "Printer Setup"));
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
    // The button box exists only where Qt draws the dialog itself; with a native dialog the search
    // gives null and the system's captions stay.
    if (auto *box = dialog.findChild<QDialogButtonBox *>()) {
        if (QPushButton *ok = box->button(QDialogButtonBox::Ok))
            ok->setText(QCoreApplication::translate("Dialogs", "OK"));
    }
    return dialog.exec() == QDialog::Accepted;
}

bool Dialogs::chooseFont(QWidget *parent, QFont &font)
{
    bool ok = false;
    // getFont() returns a font even on cancel, so ok alone decides whether the caller's font is
    // replaced.
    const QFont chosen = QFontDialog::getFont(&ok, font, parent);
    if (ok)
        font = chosen;
    return ok;
}

bool Dialogs::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}
