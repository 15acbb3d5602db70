// The History Server dialog's hints and refusals name the files of the system it runs on: a
// technician on Windows has no ~/.pgpass and no /etc/ssl.
#include "history/historyserverdialog.h"
#include "ui/dialogs.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

class SilentDialogs : public Dialogs
{
public:
    QMessageBox::StandardButton message(QWidget *, QMessageBox::Icon, const QString &,
        const QString &, QMessageBox::StandardButtons) override
    {
        return QMessageBox::Ok;
    }
    QString openFileName(QWidget *, const QString &) override { return {}; }
    QString saveFileName(QWidget *, const QString &, const QString &) override { return {}; }
};

#ifdef Q_OS_WIN
const QString kPasswordFile = QStringLiteral("%APPDATA%\\postgresql\\pgpass.conf");
const QString kCertificate = QStringLiteral("sslrootcert=C:\\ssl\\company-ca.crt");
const QString kOtherSystems = QStringLiteral("~/.pgpass");
#else
const QString kPasswordFile = QStringLiteral("~/.pgpass");
const QString kCertificate = QStringLiteral("sslrootcert=/etc/ssl/company-ca.crt");
const QString kOtherSystems = QStringLiteral("pgpass.conf");
#endif

} // namespace

class TestServerDialog : public QObject
{
    Q_OBJECT

private slots:
    void hintsNameThisSystemsFiles()
    {
        SilentDialogs dialogs;
        HistoryServerDialog dialog(
            QString(), QString(), zam::history::ServerTrust::Verified, dialogs);
        QVERIFY2(dialog.ServerEdit->placeholderText().endsWith(kCertificate),
            qPrintable(dialog.ServerEdit->placeholderText()));
        QVERIFY2(dialog.PasswordEdit->placeholderText().contains(kPasswordFile),
            qPrintable(dialog.PasswordEdit->placeholderText()));
    }

    // An address holding a password is refused with the place the password belongs instead.
    void passwordInTheAddressPointsToThisSystemsFile()
    {
#ifdef Q_OS_WIN
        QSKIP("reading an address takes libpq, which only the package puts beside the program");
#endif
        SilentDialogs dialogs;
        HistoryServerDialog dialog(
            QString(), QString(), zam::history::ServerTrust::Verified, dialogs);
        dialog.show();
        dialog.ServerEdit->setText(QStringLiteral(
            "postgresql://tech:secret@db.example.com/zamcfg?sslmode=verify-full"));
        QTest::mouseClick(dialog.TestButton, Qt::LeftButton);
        const QString answer = dialog.AnswerLabel->text();
        QVERIFY2(answer.contains(kPasswordFile), qPrintable(answer));
        QVERIFY2(!answer.contains(kOtherSystems), qPrintable(answer));
        QVERIFY2(!answer.contains(QLatin1String("secret")), qPrintable(answer));
    }
};

QTEST_MAIN(TestServerDialog)
#include "tst_serverdialog.moc"
