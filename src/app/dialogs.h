#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

// The one seam through which the program asks the user something in a modal box. The default
// shows Qt's own boxes; a test may answer them instead.
class Dialogs
{
public:
    virtual ~Dialogs() = default;

    virtual QMessageBox::StandardButton message(QWidget *parent, QMessageBox::Icon icon,
                                                const QString &title, const QString &text,
                                                QMessageBox::StandardButtons buttons
                                                = QMessageBox::Ok);

    // Empty when the user cancels.
    virtual QString openFileName(QWidget *parent, const QString &filter);
    virtual QString saveFileName(QWidget *parent, const QString &filter, const QString &current);

    // Errors that the program reports as the application does: captioned with its title.
    void error(QWidget *parent, const QString &text);
};

// The application's title: the window caption and the caption of its error boxes.
inline constexpr auto kApplicationTitle = "ZAM Series 2";
