// The window with the team's history server: File > History Server..., the uploads after a
// command, and the History window's merged view, against zam-sim and a real PostgreSQL server.
#include "../app/windowtest.h"
#include "../files/filestest.h"
#include "../link/simprocess.h"
#include "historytest.h"

#include "history/historyserverdialog.h"
#include "history/historywindow.h"
#include "history/serverstore.h"
#include "history/sqlitestore.h"
#include "history/teamsync.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

using namespace zam::history;

namespace {

// Answers the password box too, and counts how often it was asked.
class TeamDialogs : public ScriptedDialogs
{
public:
    QString password(QWidget *, const QString &, const QString &label) override
    {
        passwordLabels << label;
        return passwordAnswer;
    }
    QStringList passwordLabels;
    QString passwordAnswer;
};

// Runs action while a timer works the modal History Server dialog that it opens.
void withServerDialog(
    const std::function<void()> &action, const std::function<void(HistoryServerDialog &)> &work)
{
    bool worked = false;
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(qobject_cast<HistoryServerDialog *>(QApplication::activeModalWidget()));
        work(*qobject_cast<HistoryServerDialog *>(QApplication::activeModalWidget()));
        worked = true;
    });
    action();
    QVERIFY(worked);
}

} // namespace

class TestTeamWindow : public QObject
{
    Q_OBJECT

private:
    PgServer m_server;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_history;

    QString uri() const { return m_server.uri(QString::fromLatin1(historytest::kTechnician)); }
    QString password() const { return QString::fromLatin1(historytest::kTechnicianPassword); }
    std::vector<Entry> local() { return SqliteStore::open(m_history)->list({ {}, {}, {}, 0 }); }
    QStringList serverUuids()
    {
        return m_server.sql(QStringLiteral("SELECT uuid FROM zam_history.entries ORDER BY uuid"))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    static QStringList uuids(const std::vector<Entry> &entries)
    {
        QStringList result;
        for (const Entry &e : entries)
            result << e.uuid;
        result.sort();
        return result;
    }
    HistoryWindow *openHistory(TMain &window)
    {
        window.HistoryMenuItem->trigger();
        HistoryWindow *history = window.historyWindow();
        if (history && !QTest::qWaitForWindowExposed(history))
            return nullptr;
        return history;
    }

private slots:
    void initTestCase()
    {
        QString error;
        QVERIFY2(historytest::startTeamServer(m_server, error), qPrintable(error));
    }
    void init()
    {
        QVERIFY(historytest::emptyTeamServer(m_server));
        portSettings().clear();
        qunsetenv("PGPASSWORD");
        m_dir = std::make_unique<QTemporaryDir>();
        m_history = m_dir->filePath(QStringLiteral("history.sqlite"));
        qputenv("ZAMCFG_HISTORY", m_history.toLocal8Bit());
    }

    void dialogTestsAndRemembersWithoutThePassword()
    {
        TeamDialogs dialogs;
        zam::ProgramData data;
        TMain window(data, &dialogs);
        showAndActivate(&window);
        QString answer;
        withServerDialog([&] { window.HistoryServerMenuItem->trigger(); },
            [&](HistoryServerDialog &dialog) {
                QCOMPARE(dialog.windowTitle(), QStringLiteral("History Server"));
                QTest::keyClicks(dialog.ServerEdit, uri());
                QTest::keyClicks(dialog.PasswordEdit, password());
                QTest::mouseClick(dialog.TestButton, Qt::LeftButton);
                QTRY_VERIFY(!dialog.testing());
                answer = dialog.AnswerLabel->text();
                QTest::mouseClick(dialog.Buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
            });
        QVERIFY2(answer.startsWith(QLatin1String("PostgreSQL 15.")), qPrintable(answer));
        QVERIFY2(answer.endsWith(QStringLiteral(" · 0 entries · signed in as tech1")),
            qPrintable(answer));
        QCOMPARE(portSettings().value(QStringLiteral("HistoryServer")).toString(), uri());
        // The password is nowhere in the settings.
        portSettings().sync();
        QFile file(portSettings().fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains(historytest::kTechnicianPassword));
        QVERIFY(dialogs.boxes.isEmpty());
        QVERIFY(window.teamSync());
        QCOMPARE(window.teamSync()->uri(), uri());
    }

    void dialogShowsTheFailureAndRefusesAPasswordInTheAddress()
    {
        TeamDialogs dialogs;
        zam::ProgramData data;
        TMain window(data, &dialogs);
        showAndActivate(&window);
        QString answer;
        bool stayedOpen = false;
        withServerDialog([&] { window.HistoryServerMenuItem->trigger(); },
            [&](HistoryServerDialog &dialog) {
                QTest::keyClicks(dialog.ServerEdit, uri());
                QTest::keyClicks(dialog.PasswordEdit, QStringLiteral("guess"));
                QTest::mouseClick(dialog.TestButton, Qt::LeftButton);
                QTRY_VERIFY(!dialog.testing());
                answer = dialog.AnswerLabel->text();
                dialog.ServerEdit->setText(
                    QStringLiteral("postgresql://tech1:hunter2@127.0.0.1/zamcfg"));
                QTest::mouseClick(dialog.Buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
                stayedOpen = dialog.isVisible();
                dialog.reject();
            });
        QCOMPARE(answer,
            QStringLiteral("History server %1: password authentication failed for user \"tech1\"")
                .arg(serverDisplayName(uri())));
        QVERIFY(stayedOpen);
        QCOMPARE(dialogs.boxes.size(), 1);
        QVERIFY(dialogs.boxes[0].text.startsWith(QLatin1String("The address holds a password")));
        QVERIFY(!portSettings().contains(QStringLiteral("HistoryServer")));
    }

    void dialogRefusesAPasswordInAnySpelling_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("refusal");
        const QString password = QStringLiteral("The address holds a password");
        const QString unreadable = QStringLiteral("Not a PostgreSQL server address");
        QTest::newRow("capital P") << "Postgresql://tech1:hunter2@127.0.0.1/zamcfg" << password;
        QTest::newRow("leading blank")
            << " postgresql://tech1:hunter2@127.0.0.1/zamcfg" << password;
        QTest::newRow("sslpassword")
            << "postgresql://tech1@127.0.0.1/zamcfg?sslpassword=hunter2" << password;
        QTest::newRow("unencoded slash")
            << "postgresql://tech1:hun/ter2@127.0.0.1/zamcfg" << unreadable;
        QTest::newRow("key words") << "host=127.0.0.1 user=tech1 password=hunter2" << password;
        QTest::newRow("not an address") << "tech1:hunter2@127.0.0.1" << unreadable;
    }
    void dialogRefusesAPasswordInAnySpelling()
    {
        QFETCH(QString, address);
        QFETCH(QString, refusal);
        TeamDialogs dialogs;
        zam::ProgramData data;
        TMain window(data, &dialogs);
        showAndActivate(&window);
        QString answer;
        bool stayedOpen = false;
        withServerDialog([&] { window.HistoryServerMenuItem->trigger(); },
            [&](HistoryServerDialog &dialog) {
                QTest::keyClicks(dialog.ServerEdit, address);
                QTest::mouseClick(dialog.TestButton, Qt::LeftButton);
                QTRY_VERIFY(!dialog.testing());
                answer = dialog.AnswerLabel->text();
                QTest::mouseClick(dialog.Buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
                stayedOpen = dialog.isVisible();
                dialog.reject();
            });
        QVERIFY2(answer.startsWith(refusal), qPrintable(answer));
        QVERIFY(stayedOpen);
        QCOMPARE(dialogs.boxes.size(), 1);
        QVERIFY2(dialogs.boxes[0].text.startsWith(refusal), qPrintable(dialogs.boxes[0].text));
        for (const QString &piece : { QStringLiteral("hunter2"), QStringLiteral("ter2") }) {
            QVERIFY2(!answer.contains(piece), qPrintable(answer));
            QVERIFY2(!dialogs.boxes[0].text.contains(piece), qPrintable(dialogs.boxes[0].text));
        }
        QVERIFY(!portSettings().contains(QStringLiteral("HistoryServer")));
    }

    void rememberedPasswordIsDropped()
    {
        // As an older version could keep it.
        portSettings().setValue(QStringLiteral("HistoryServer"),
            QStringLiteral("Postgresql://tech1:hunter2@127.0.0.1:%1/zamcfg?sslmode=disable")
                .arg(m_server.port()));
        TeamDialogs dialogs;
        zam::ProgramData data;
        TMain window(data, &dialogs);
        showAndActivate(&window);
        const QString kept = portSettings().value(QStringLiteral("HistoryServer")).toString();
        QVERIFY2(!kept.contains(QLatin1String("hunter2")), qPrintable(kept));
        QVERIFY2(kept.contains(QLatin1String("user=tech1")), qPrintable(kept));
        portSettings().sync();
        QFile file(portSettings().fileName());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(!file.readAll().contains("hunter2"));
        QString shown;
        withServerDialog([&] { window.HistoryServerMenuItem->trigger(); },
            [&](HistoryServerDialog &dialog) {
                shown = dialog.ServerEdit->text();
                dialog.reject();
            });
        QCOMPARE(shown, kept);
    }

    void sendGoesUpWithTheSameIds()
    {
        const zam::Image before = distinctMemory();
        SimProcess sim({}, &before);
        qputenv("ZAMCFG_EXTRA_PORTS", sim.path.toLocal8Bit());
        portSettings().setValue(QStringLiteral("HistoryServer"), uri());
        portSettings().setValue(QStringLiteral("HistorySite"), QStringLiteral("Depot North"));
        qputenv("PGPASSWORD", historytest::kTechnicianPassword);
        TeamDialogs dialogs;
        zam::ProgramData data;
        TMain window(data, &dialogs);
        showAndActivate(&window);

        QTest::mouseClick(window.SendButton, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(serverUuids().size(), 2, 20000); // the backup and the send
        QCOMPARE(serverUuids(), uuids(local()));
        QCOMPARE(m_server.sql(QStringLiteral(
                     "SELECT DISTINCT site || '|' || program FROM zam_history.entries")),
            QStringLiteral("Depot North|zamcfg"));
        QTRY_VERIFY(local().front().uploaded);
        QVERIFY2(dialogs.boxes.isEmpty(), qPrintable(dialogs.boxes.value(0).text));
    }

    void historyWindowShowsTheTeam()
    {
        Entry other
            = historytest::entry(Kind::Get, QStringLiteral("COM7"), 1, QStringLiteral("Mill"));
        other.user = QStringLiteral("bert");
        other.host = QStringLiteral("laptop-9");
        other.time = QDateTime::currentDateTimeUtc().addDays(365); // his clock runs ahead
        ServerStore::connect(uri(), password())->upload({ other });
        portSettings().setValue(QStringLiteral("HistoryServer"), uri());
        // For an entry of this computer: the window's Get.
        SimProcess sim;
        qputenv("ZAMCFG_EXTRA_PORTS", sim.path.toLocal8Bit());
        TeamDialogs dialogs;
        dialogs.passwordAnswer = password(); // no ~/.pgpass: asked once
        zam::ProgramData data;
        TMain window(data, &dialogs);
        showAndActivate(&window);
        QTRY_COMPARE(dialogs.passwordLabels,
            QStringList { QStringLiteral("Password for %1:").arg(serverDisplayName(uri())) });

        HistoryWindow *history = openHistory(window);
        QVERIFY(history);
        QTRY_COMPARE(history->EntryList->topLevelItemCount(), 2); // the window's row, Bert's Get
        QTreeWidgetItem *bert = history->EntryList->topLevelItem(1);
        QCOMPARE(bert->text(6), QStringLiteral("bert"));
        QCOMPARE(bert->text(7), QStringLiteral("laptop-9"));
        QCOMPARE(bert->text(8), QStringLiteral("Mill"));
        QCOMPARE(bert->text(9), QStringLiteral("clock off by 365 days"));
        QCOMPARE(bert->text(10), QStringLiteral("tech1")); // as the server recorded it
        QCOMPARE(history->EntryList->headerItem()->text(10), QStringLiteral("Uploaded By"));
        QVERIFY(!history->EntryList->isColumnHidden(9));
        QVERIFY(!history->EntryList->isColumnHidden(10));
        QVERIFY(history->NoticeLabel->isHidden());
        // Bert's settings show when his entry is picked.
        history->EntryList->setCurrentItem(bert);
        QTRY_VERIFY(history->SettingsTable->rowCount() > 0);

        // The site typed here goes with this computer's next entries.
        QTest::keyClicks(history->SiteEdit, QStringLiteral("Depot South"));
        QCOMPARE(portSettings().value(QStringLiteral("HistorySite")).toString(),
            QStringLiteral("Depot South"));

        // Server away: the next entry stays here, marked; one line says why.
        m_server.stop();
        window.activateWindow();
        QTest::mouseClick(window.GetButton, Qt::LeftButton);
        window.teamSync()->uploadNow();
        QTRY_COMPARE(dialogs.boxes.size(), 1);
        // The connection it had is cut, or a new one refused: either way, said once, in one line.
        const QString failure = dialogs.boxes[0].text.section(QLatin1Char('\n'), 0, 0);
        QVERIFY2(
            failure.startsWith(QStringLiteral("History server %1: ").arg(serverDisplayName(uri()))),
            qPrintable(failure));
        QVERIFY(dialogs.boxes[0].text.endsWith(
            QLatin1String("\n\nThe entries stay on this computer and are uploaded when the server "
                          "can be reached. The work itself goes on.")));
        QCOMPARE(dialogs.boxes[0].title, QStringLiteral("ZAM Series 2"));
        history->refresh();
        QVERIFY(history->NoticeLabel->isVisible());
        const QString notice = history->NoticeLabel->text();
        QVERIFY2(
            notice.startsWith(QStringLiteral("History server %1: ").arg(serverDisplayName(uri())))
                && notice.endsWith(QLatin1String(". Showing this computer's entries only."))
                && !notice.contains(QLatin1Char('\n')),
            qPrintable(notice));
        QCOMPARE(history->EntryList->topLevelItemCount(), 2); // the window's row and the Get
        QCOMPARE(history->EntryList->topLevelItem(1)->text(8), QStringLiteral("Depot South"));
        QCOMPARE(history->EntryList->topLevelItem(1)->text(9), QStringLiteral("not uploaded"));
        // Told once: later failures are quiet.
        window.teamSync()->uploadNow();
        QTest::qWait(300);
        QCOMPARE(dialogs.boxes.size(), 1);

        // Back: the entry goes up once.
        QVERIFY(m_server.start());
        window.teamSync()->uploadNow();
        QTRY_COMPARE_WITH_TIMEOUT(serverUuids().size(), 2, 20000);
        QCOMPARE(dialogs.passwordLabels.size(), 1);
    }
};

QTEST_MAIN(TestTeamWindow)
#include "tst_teamwindow.moc"
