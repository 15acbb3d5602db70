#pragma once

#include <QMessageBox>
#include <QString>

class QFont;
class QPrinter;
class QUrl;
class QWidget;

// The one seam through which the program asks the user something in a modal box. The default
// shows Qt's own boxes; a test may answer them instead.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    virtual QMessageBox::StandardButton message(QWidget *parent, QMessageBox::Icon icon,
        const QString &title, const QString &text,
        QMessageBox::StandardButtons buttons = QMessageBox::Ok);

    // Empty when the user cancels.
    virtual QString openFileName(QWidget *parent, const QString &filter);
    virtual QString saveFileName(QWidget *parent, const QString &filter, const QString &current);

    // The box of a port that did not open, with a "Check Serial Ports..." button beside OK; true
    // when the user pressed that button.
    virtual bool portNotOpened(QWidget *parent, const QString &title, const QString &text);

    // Errors that the program reports as the application does: captioned with its title.
    void error(QWidget *parent, const QString &text);

    // The printer setup and the font dialog change printer or font only when the user confirms.
    virtual bool printerSetup(QWidget *parent, QPrinter &printer);
    virtual bool chooseFont(QWidget *parent, QFont &font);
    // A password typed in a box that does not show it; empty when the user cancels.
    virtual QString password(QWidget *parent, const QString &title, const QString &label);
    // A line of text typed in a box that starts empty; empty when the user cancels.
    virtual QString text(QWidget *parent, const QString &title, const QString &label);
    // Hands a document to the desktop's viewer (the help to the browser); false when none took it.
    virtual bool openUrl(const QUrl &url);
};

// The application's title: the window caption and the caption of its error boxes.
inline constexpr auto kApplicationTitle = "ZAM Series 2";
