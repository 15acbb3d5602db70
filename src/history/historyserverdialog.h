#pragma once

#include "history/serveraddress.h"

#include <QDialog>

class Dialogs;
class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QThread;

namespace ui {
class Announcer;
}

// File > History Server...: the team's server as a PostgreSQL address, tested before it is kept.
// The password field is for this run only; the settings never see it. An address that would not
// prove the server is refused unless the lab box is ticked, which is warned about each time.
class HistoryServerDialog : public QDialog
{
    Q_OBJECT

public:
    HistoryServerDialog(const QString &uri, const QString &password,
        zam::history::ServerTrust trust, Dialogs &dialogs, QWidget *parent = nullptr);
    ~HistoryServerDialog() override;

    QString uri() const;
    QString password() const;
    zam::history::ServerTrust trust() const;

    void done(int result) override;

    // What a lab's server earns each time it is taken into use.
    static QString unverifiedWarning();

    QLineEdit *ServerEdit = nullptr;
    QLineEdit *PasswordEdit = nullptr;
    QCheckBox *UnverifiedBox = nullptr;
    QPushButton *TestButton = nullptr;
    QLabel *AnswerLabel = nullptr;
    QDialogButtonBox *Buttons = nullptr;

    // True while a test of the connection runs.
    bool testing() const { return m_test != nullptr; }

private:
    void TestButtonClick();
    void showAnswer(bool ok, const QString &text);

    Dialogs &m_dialogs;
    QThread *m_test = nullptr;
    ui::Announcer *m_announcer = nullptr;
};
