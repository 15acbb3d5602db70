#pragma once

#include <QDialog>

class Dialogs;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QThread;

// File > History Server...: the team's server as a PostgreSQL address, tested before it is kept.
// The password field is for this run only; the settings never see it.
class HistoryServerDialog : public QDialog
{
    Q_OBJECT

public:
    HistoryServerDialog(
        const QString &uri, const QString &password, Dialogs &dialogs, QWidget *parent = nullptr);
    ~HistoryServerDialog() override;

    QString uri() const;
    QString password() const;

    void done(int result) override;

    QLineEdit *ServerEdit = nullptr;
    QLineEdit *PasswordEdit = nullptr;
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
};
