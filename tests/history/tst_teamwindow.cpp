// The window with the team's history server: File > History Server..., the uploads after a
// command, and the History window's merged view, against zam-sim and a real PostgreSQL server.
#include "../app/windowtest.h"
#include "../files/filestest.h"
#include "../link/simprocess.h"
#include "fakeserver.h"
#include "historytest.h"

#include "batch/batchwindow.h"
#include "history/historyserverdialog.h"
#include "history/historywindow.h"
#include "history/moduleswindow.h"
#include "history/serverstore.h"
#include "history/sqlitestore.h"
#include "history/teamsync.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace zam::history;

namespace {

constexpr int kTypingPauseMs = HistoryWindow::kTypingPauseMs;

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
    std::vector<Entry> local() { return SqliteStore::open(m_history)->list({ {}, {}, {}, 0, {} }); }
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

    // Two labelled modules: D-0142 on this computer, with the standard settings
    // (modules/standard.zam: 9600 baud, site code 1), and Gate 9 on the server only, Bert's, at
    // 38400 baud with site code 7.
    void recordModules()
    {
        Entry gate
            = historytest::entry(Kind::Get, QStringLiteral("COM7"), 1, QStringLiteral("Mill"));
        gate.user = QStringLiteral("bert");
        gate.label = QStringLiteral("Gate 9");
        gate.received = zam::kDefaultSettings;
        (*gate.received)[0] = 7;
        (*gate.received)[23] = 7;
        ServerStore::connect(uri(), password())->upload({ gate });
        Entry mine
            = historytest::entry(Kind::Get, QStringLiteral("COM1"), 2, QStringLiteral("Mine"));
        mine.label = QStringLiteral("D-0142");
        mine.received = zam::kDefaultSettings;
        SqliteStore::open(m_history)->record(mine);
    }
    // The main window over recordModules() with the team's server named, and its History window
    // open and quiet (openQuietHistory; null when it did not come).
    struct TeamScene
    {
        TeamDialogs dialogs;
        zam::ProgramData data;
        TMain window { data, &dialogs };
        QPointer<HistoryWindow> history;
    };
    std::unique_ptr<TeamScene> openTeamScene()
    {
        recordModules();
        portSettings().setValue(QStringLiteral("HistoryServer"), uri());
        qputenv("PGPASSWORD", historytest::kTechnicianPassword);
        auto scene = std::make_unique<TeamScene>();
        showAndActivate(&scene->window);
        scene->history = openQuietHistory(scene->window);
        return scene;
    }

    // The History window once the window's upload and the History window's own listing are
    // done, so that nothing but what a test asks for waits on the team's table.
    HistoryWindow *openQuietHistory(TMain &window)
    {
        if (!QTest::qWaitFor([this] {
                const std::vector<Entry> entries = local();
                return std::all_of(
                    entries.begin(), entries.end(), [](const Entry &e) { return e.uploaded; });
            }))
            return nullptr;
        QTest::qWait(50); // the upload's news, before there is a History window to refresh
        HistoryWindow *history = openHistory(window);
        if (!history || !QTest::qWaitFor([history] { return history->LoadingLabel->isHidden(); }))
            return nullptr;
        return history;
    }
    static QStringList moduleLabels(const ModulesWindow &modules)
    {
        QStringList labels;
        for (int r = 0; r < modules.ModuleTable->rowCount(); ++r)
            labels << modules.ModuleTable->item(r, 0)->text();
        return labels;
    }
    QString modulesLoading() const
    {
        return QStringLiteral("Loading the team's modules from %1...")
            .arg(serverDisplayName(uri()));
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

    // An address that lets any server answer for the team's is refused by Test Connection and
    // by OK, and the server there hears nothing. Ticking "Lab server" uses it all the same, with
    // a warning on OK and again at every start of the window; the box is remembered.
    void dialogRefusesAnUncheckedServerUnlessALabIsSaid()
    {
        FakeServer fake(m_dir->path(), FakeServer::Mode::TakeRows);
        QVERIFY(fake.port() != 0);
        const QString lab = QStringLiteral("postgresql://tech1@127.0.0.1:%1/zamcfg?sslmode=disable")
                                .arg(fake.port());
        const QString refusal = QStringLiteral(
            "The address does not check the server's certificate, so any computer that answers "
            "there would get the password and the history. Add sslmode=verify-full and "
            "sslrootcert naming the company's CA file; for a lab's server only, tick \"Lab "
            "server\".");
        const QString warning = HistoryServerDialog::unverifiedWarning();
        QVERIFY(warning.startsWith(QLatin1String("The history server is used without checking")));
        {
            TeamDialogs dialogs;
            zam::ProgramData data;
            TMain window(data, &dialogs);
            showAndActivate(&window);
            QString refused, labAnswer;
            bool stayedOpen = false;
            int boxesBeforeTick = -1;
            withServerDialog([&] { window.HistoryServerMenuItem->trigger(); },
                [&](HistoryServerDialog &dialog) {
                    QVERIFY(!dialog.UnverifiedBox->isChecked());
                    QTest::keyClicks(dialog.ServerEdit, lab);
                    QTest::mouseClick(dialog.TestButton, Qt::LeftButton);
                    QTRY_VERIFY(!dialog.testing());
                    refused = dialog.AnswerLabel->text();
                    QTest::mouseClick(dialog.Buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
                    stayedOpen = dialog.isVisible();
                    boxesBeforeTick = int(dialogs.boxes.size());
                    QTest::qWait(100);
                    QVERIFY(fake.events().isEmpty());

                    QTest::mouseClick(dialog.UnverifiedBox, Qt::LeftButton, {},
                        QPoint(6, dialog.UnverifiedBox->height() / 2));
                    QVERIFY(dialog.UnverifiedBox->isChecked());
                    QTest::mouseClick(dialog.TestButton, Qt::LeftButton);
                    QTRY_VERIFY(!dialog.testing());
                    labAnswer = dialog.AnswerLabel->text();
                    QTest::mouseClick(dialog.Buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
                });
            QCOMPARE(refused, refusal);
            QVERIFY(stayedOpen);
            QCOMPARE(boxesBeforeTick, 1);
            QCOMPARE(dialogs.boxes[0].icon, QMessageBox::Critical);
            QCOMPARE(dialogs.boxes[0].text, refusal);
            // The answer of a server nobody checked says so.
            QCOMPARE(labAnswer,
                QStringLiteral("PostgreSQL 15.0 · 0 entries · signed in as tech1\n") + warning);
            QCOMPARE(dialogs.boxes.size(), 2);
            QCOMPARE(dialogs.boxes[1].icon, QMessageBox::Warning);
            QCOMPARE(dialogs.boxes[1].text, warning);
            QCOMPARE(portSettings().value(QStringLiteral("HistoryServer")).toString(), lab);
            QCOMPARE(portSettings().value(QStringLiteral("HistoryServerUnverified")).toString(),
                QStringLiteral("true"));
            QVERIFY(window.teamSync());
            QCOMPARE(window.teamSync()->trust(), ServerTrust::Unverified);
        }
        // The next start warns again, and uses the lab's server.
        {
            TeamDialogs dialogs;
            zam::ProgramData data;
            TMain window(data, &dialogs);
            showAndActivate(&window);
            QCOMPARE(dialogs.boxes.size(), 1);
            QCOMPARE(dialogs.boxes[0].icon, QMessageBox::Warning);
            QCOMPARE(dialogs.boxes[0].text, warning);
            QCOMPARE(window.teamSync()->trust(), ServerTrust::Unverified);
            // Untick the box, and the address is refused again; the settings keep the lab.
            bool stayedOpen = false;
            withServerDialog([&] { window.HistoryServerMenuItem->trigger(); },
                [&](HistoryServerDialog &dialog) {
                    QVERIFY(dialog.UnverifiedBox->isChecked());
                    QTest::mouseClick(dialog.UnverifiedBox, Qt::LeftButton, {},
                        QPoint(6, dialog.UnverifiedBox->height() / 2));
                    QTest::mouseClick(dialog.Buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
                    stayedOpen = dialog.isVisible();
                    dialog.reject();
                });
            QVERIFY(stayedOpen);
            QCOMPARE(dialogs.boxes.size(), 2);
            QCOMPARE(dialogs.boxes[1].text, refusal);
            QCOMPARE(portSettings().value(QStringLiteral("HistoryServerUnverified")).toString(),
                QStringLiteral("true"));
        }
        // A start with an unchecked address remembered (as the set-up once recommended) uploads
        // nothing and says why, once.
        portSettings().remove(QStringLiteral("HistoryServerUnverified"));
        SqliteStore::open(m_history)->record(
            historytest::entry(Kind::Get, QStringLiteral("COM1"), 2, QStringLiteral("Mine")));
        const int before = int(fake.events().size());
        {
            TeamDialogs dialogs;
            zam::ProgramData data;
            TMain window(data, &dialogs);
            showAndActivate(&window);
            QTRY_COMPARE(dialogs.boxes.size(), 1);
            QCOMPARE(dialogs.boxes[0].icon, QMessageBox::Warning);
            QVERIFY2(dialogs.boxes[0].text.startsWith(
                         QStringLiteral("History server tech1@127.0.0.1:%1/zamcfg: the server "
                                        "address does not check the server's certificate")
                             .arg(fake.port())),
                qPrintable(dialogs.boxes[0].text));
            QTest::qWait(200);
            QCOMPARE(dialogs.boxes.size(), 1);
        }
        QCOMPARE(int(fake.events().size()), before);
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
        QCOMPARE(bert->text(7), QStringLiteral("bert"));
        QCOMPARE(bert->text(8), QStringLiteral("laptop-9"));
        QCOMPARE(bert->text(9), QStringLiteral("Mill"));
        QCOMPARE(bert->text(10), QStringLiteral("clock off by 365 days"));
        QCOMPARE(bert->text(11), QStringLiteral("tech1")); // as the server recorded it
        QCOMPARE(history->EntryList->headerItem()->text(11), QStringLiteral("Uploaded By"));
        QVERIFY(!history->EntryList->isColumnHidden(10));
        QVERIFY(!history->EntryList->isColumnHidden(11));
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
        QTRY_VERIFY(history->NoticeLabel->isVisible());
        const QString notice = history->NoticeLabel->text();
        QVERIFY2(
            notice.startsWith(QStringLiteral("History server %1: ").arg(serverDisplayName(uri())))
                && notice.endsWith(QLatin1String(". Showing this computer's entries only."))
                && !notice.contains(QLatin1Char('\n')),
            qPrintable(notice));
        QCOMPARE(history->EntryList->topLevelItemCount(), 2); // the window's row and the Get
        QCOMPARE(history->EntryList->topLevelItem(1)->text(9), QStringLiteral("Depot South"));
        QCOMPARE(history->EntryList->topLevelItem(1)->text(10), QStringLiteral("not uploaded"));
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

    // The filter is typed while another session holds the team's table locked: each keystroke
    // is answered at once with this computer's entries and a line saying the team's are on their
    // way; the query of the filter before is cancelled on the server, and the team's entries
    // show once the lock is released.
    void typingNeverWaitsForALockedServer()
    {
        Entry other
            = historytest::entry(Kind::Get, QStringLiteral("COM7"), 1, QStringLiteral("Mill"));
        other.user = QStringLiteral("bert");
        ServerStore::connect(uri(), password())->upload({ other });
        Entry mine
            = historytest::entry(Kind::Get, QStringLiteral("COM1"), 2, QStringLiteral("Mine"));
        SqliteStore::open(m_history)->record(mine);
        portSettings().setValue(QStringLiteral("HistoryServer"), uri());
        qputenv("PGPASSWORD", historytest::kTechnicianPassword);
        TeamDialogs dialogs;
        zam::ProgramData data;
        TMain window(data, &dialogs);
        showAndActivate(&window);
        HistoryWindow *history = openHistory(window);
        QVERIFY(history);
        QTRY_COMPARE(history->EntryList->topLevelItemCount(), 3); // the window, Bert's, mine
        QTRY_VERIFY(history->LoadingLabel->isHidden());
        history->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(history));
        history->TextFilter->setFocus();

        historytest::TableLock lock(m_server);
        QTRY_VERIFY(lock.held());
        QElapsedTimer clock;
        const auto rows = [&] {
            QStringList sites;
            for (int i = 1; i < history->EntryList->topLevelItemCount(); ++i)
                sites << history->EntryList->topLevelItem(i)->text(9);
            return sites;
        };

        // "M": this computer's entry at once, the server asked once the filter is still.
        clock.start();
        QTest::keyClick(history->TextFilter, Qt::Key_M);
        QVERIFY2(clock.elapsed() < 100, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(rows(), QStringList { QStringLiteral("Mine") });
        QVERIFY(history->LoadingLabel->isVisible());
        QCOMPARE(history->LoadingLabel->text(),
            QStringLiteral("Loading the team's entries from %1...").arg(serverDisplayName(uri())));
        QTRY_COMPARE(lock.waiting().size(), 1);
        const QString first = lock.waiting().value(0);

        // "Mi" while that query waits for the lock: the window answers at once, event loop and
        // all, and the query for "M" is cancelled so the one for "Mi" can start.
        clock.restart();
        QTest::keyClick(history->TextFilter, Qt::Key_I);
        QVERIFY2(clock.elapsed() < 100, qPrintable(QString::number(clock.elapsed())));
        clock.restart();
        bool answered = false;
        QTimer::singleShot(0, history, [&] { answered = true; });
        QTRY_VERIFY(answered);
        QVERIFY2(clock.elapsed() < 100, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(rows(), QStringList { QStringLiteral("Mine") });
        QVERIFY(history->LoadingLabel->isVisible());
        // One listing thread, so the newer query can only start once the older one has ended,
        // which, with the lock held, only a cancel does (well before the statement time-out).
        QTRY_VERIFY_WITH_TIMEOUT(
            lock.waiting().size() == 1 && lock.waiting().value(0) != first, 3000);

        lock.release();
        QTRY_COMPARE(rows(), (QStringList { QStringLiteral("Mine"), QStringLiteral("Mill") }));
        QVERIFY(history->LoadingLabel->isHidden());
        // The cancelled query was not taken for a server that is away.
        QVERIFY(history->NoticeLabel->isHidden());
        QVERIFY(dialogs.boxes.isEmpty());
    }

    // A server that takes the connection and never answers (a stalled network, a hung host):
    // the window lists this computer's entries at once, answers keystrokes, and closes without
    // waiting for the connection's time-out.
    void silentServerNeverHoldsTheWindow()
    {
        const int silent = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        QCOMPARE(::bind(silent, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        QCOMPARE(::listen(silent, 8), 0); // never accepted: the kernel completes the handshake
        ::getsockname(silent, reinterpret_cast<sockaddr *>(&address), &length);
        const auto closeSilent = qScopeGuard([silent] { ::close(silent); });
        portSettings().setValue(QStringLiteral("HistoryServer"),
            QStringLiteral("postgresql://tech1@127.0.0.1:%1/zamcfg?sslmode=verify-full&"
                           "sslrootcert=%2")
                .arg(ntohs(address.sin_port))
                .arg(m_server.caFile()));
        SqliteStore::open(m_history)->record(
            historytest::entry(Kind::Get, QStringLiteral("COM1"), 2, QStringLiteral("Mine")));
        qputenv("PGPASSWORD", historytest::kTechnicianPassword);
        TeamDialogs dialogs;
        zam::ProgramData data;
        TMain window(data, &dialogs);
        showAndActivate(&window);

        QElapsedTimer clock;
        clock.start();
        QPointer<HistoryWindow> history = openHistory(window);
        QVERIFY(history);
        QCOMPARE(history->EntryList->topLevelItemCount(), 2); // the window's row and mine
        QVERIFY(history->LoadingLabel->isVisible());
        QTest::keyClick(history->TextFilter, Qt::Key_M);
        QTest::qWait(kTypingPauseMs + 200); // the server is asked, and does not answer
        QVERIFY(history->LoadingLabel->isVisible());
        QCOMPARE(history->EntryList->topLevelItemCount(), 2);

        clock.restart();
        history->close(); // deleted on close
        QTRY_VERIFY(history.isNull());
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    }

    // The Modules view while another session holds the team's table locked: the view opens at
    // once saying the team's modules are on their way, a keystroke in its filter is answered at
    // once, Enter asks afresh and the query before is cancelled on the server and never shown,
    // and the team's modules show once the lock is released.
    void modulesViewNeverWaitsForALockedServer()
    {
        const auto scene = openTeamScene();
        QVERIFY(scene->history);
        TeamDialogs &dialogs = scene->dialogs;
        HistoryWindow *history = scene->history;

        historytest::TableLock lock(m_server);
        QTRY_VERIFY(lock.held());
        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(history->ModulesButton, Qt::LeftButton);
        const qint64 opened = clock.elapsed();
        QVERIFY2(opened < 100, qPrintable(QString::number(opened)));
        auto *modules = history->findChild<ModulesWindow *>();
        QVERIFY(modules);
        QVERIFY(QTest::qWaitForWindowExposed(modules));
        QCOMPARE(modules->SummaryLabel->text(), modulesLoading());
        QCOMPARE(modules->ModuleTable->rowCount(), 0);
        QTRY_COMPARE(lock.waiting().size(), 1);
        const QString first = lock.waiting().value(0);

        // A keystroke in the Site Code filter while that query waits: answered at once, event
        // loop and all.
        modules->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(modules));
        modules->SiteFilter->setFocus();
        clock.restart();
        QTest::keyClick(modules->SiteFilter, Qt::Key_7);
        const qint64 typed = clock.elapsed();
        QVERIFY2(typed < 100, qPrintable(QString::number(typed)));
        QCOMPARE(modules->SiteFilter->text(), QStringLiteral("7"));
        clock.restart();
        bool answered = false;
        QTimer::singleShot(0, modules, [&] { answered = true; });
        QTRY_VERIFY(answered);
        QVERIFY2(clock.elapsed() < 100, qPrintable(QString::number(clock.elapsed())));
        qInfo("Modules view with the team's table locked: opened in %lld ms, a keystroke in "
              "its filter answered in %lld ms",
            opened, typed);

        // Enter asks for site 7's modules: the query for all of them is cancelled on the server
        // (well before the statement time-out), and what it found never shows.
        clock.restart();
        QTest::keyClick(modules->SiteFilter, Qt::Key_Return);
        QVERIFY2(clock.elapsed() < 100, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(modules->SummaryLabel->text(), modulesLoading());
        QTRY_VERIFY_WITH_TIMEOUT(
            lock.waiting().size() == 1 && lock.waiting().value(0) != first, 3000);
        QTest::qWait(50); // the cancelled query's answer, had it been sent, arrives here
        QCOMPARE(modules->ModuleTable->rowCount(), 0);
        QCOMPARE(modules->SummaryLabel->text(), modulesLoading());

        lock.release();
        QTRY_COMPARE(moduleLabels(*modules), QStringList { QStringLiteral("Gate 9") });
        QCOMPARE(modules->SummaryLabel->text(),
            QStringLiteral("1 labelled module(s), each with its latest known settings (from its "
                           "latest Get, backup, Send or read back)."));
        QCOMPARE(modules->ModuleTable->item(0, 2)->text(), QStringLiteral("7"));
        QCOMPARE(
            modules->ModuleTable->item(0, 6)->text(), QStringLiteral("bert@laptop-7 (by tech1)"));
        QCOMPARE(modules->SettingsTable->item(0, 1)->text(), QStringLiteral("38400"));

        // All Modules of every site, the server free: this computer's module and the team's.
        modules->SiteFilter->clear();
        QTest::mouseClick(modules->AllButton, Qt::LeftButton);
        QVERIFY(modules->SummaryLabel->text().endsWith(QLatin1Char('\n') + modulesLoading()));
        QTRY_COMPARE(moduleLabels(*modules),
            (QStringList { QStringLiteral("D-0142"), QStringLiteral("Gate 9") }));
        QVERIFY2(modules->SummaryLabel->text().startsWith(QLatin1String("2 labelled module(s), ")),
            qPrintable(modules->SummaryLabel->text()));
        QVERIFY2(!modules->SummaryLabel->text().contains(QLatin1Char('\n')),
            qPrintable(modules->SummaryLabel->text()));
        QVERIFY2(dialogs.boxes.isEmpty(), qPrintable(dialogs.boxes.value(0).text));
    }

    // Compare Modules with Settings File... with the team's table locked: a file that cannot be
    // read is told at once and leaves the listing on its way alone; the comparison supersedes
    // the listing before it, Enter in the filter repeats the comparison even before it has
    // come, and the modules that differ show once the lock is released. Closing the History
    // window while a listing waits neither blocks nor breaks.
    void compareNeverWaitsForALockedServer()
    {
        const auto scene = openTeamScene();
        QVERIFY(scene->history);
        TeamDialogs &dialogs = scene->dialogs;
        QPointer<HistoryWindow> history = scene->history;
        auto lock = std::make_unique<historytest::TableLock>(m_server);
        QTRY_VERIFY(lock->held());
        QTest::mouseClick(history->ModulesButton, Qt::LeftButton);
        auto *modules = history->findChild<ModulesWindow *>();
        QVERIFY(modules);
        QTRY_COMPARE(lock->waiting().size(), 1);
        const QString all = lock->waiting().value(0);

        const QString missing = m_dir->filePath(QStringLiteral("missing.zam"));
        dialogs.openAnswers << missing
                            << qEnvironmentVariable("ZAM_TEST_DATA")
                + QStringLiteral("/modules/standard.zam");
        QTest::mouseClick(modules->CompareButton, Qt::LeftButton);
        QCOMPARE(dialogs.boxes.size(), 1);
        QCOMPARE(dialogs.boxes[0].title, QStringLiteral("ZAM Series 2"));
        QCOMPARE(dialogs.boxes[0].text,
            QStringLiteral("Error opening file '%1' for reading").arg(missing));
        QCOMPARE(modules->SummaryLabel->text(), modulesLoading());
        QCOMPARE(lock->waiting(), QStringList { all });

        QElapsedTimer clock;
        clock.start();
        QTest::mouseClick(modules->CompareButton, Qt::LeftButton);
        QVERIFY2(clock.elapsed() < 100, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(modules->SummaryLabel->text(), modulesLoading());
        QTRY_VERIFY_WITH_TIMEOUT(
            lock->waiting().size() == 1 && lock->waiting().value(0) != all, 3000);
        const QString compare = lock->waiting().value(0);
        modules->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(modules));
        QTest::keyClick(modules->SiteFilter, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(
            lock->waiting().size() == 1 && lock->waiting().value(0) != compare, 3000);
        QTest::qWait(50);
        QCOMPARE(modules->ModuleTable->rowCount(), 0);

        lock.reset();
        QTRY_COMPARE(modules->SummaryLabel->text(),
            QStringLiteral("1 of 2 labelled module(s) differ from standard.zam."));
        QCOMPARE(moduleLabels(*modules), QStringList { QStringLiteral("Gate 9") });
        QCOMPARE(modules->ModuleTable->horizontalHeaderItem(7)->text(),
            QStringLiteral("Differing Settings"));
        QCOMPARE(modules->ModuleTable->item(0, 7)->text(), QStringLiteral("2"));
        QCOMPARE(modules->SettingsTable->rowCount(), 2);
        QCOMPARE(modules->SettingsTable->item(0, 0)->text(), QStringLiteral("Baud Rate (mem 000)"));
        QCOMPARE(modules->SettingsTable->item(0, 1)->text(), QStringLiteral("9600"));
        QCOMPARE(modules->SettingsTable->item(0, 2)->text(), QStringLiteral("38400"));
        QCOMPARE(
            modules->SettingsTable->item(1, 0)->text(), QStringLiteral("Site Code (mem 020-023)"));
        QCOMPARE(modules->SettingsTable->item(1, 1)->text(), QStringLiteral("1"));
        QCOMPARE(modules->SettingsTable->item(1, 2)->text(), QStringLiteral("7"));
        QCOMPARE(dialogs.boxes.size(), 1);

        // Closed while a listing waits: the window goes at once; the answer, when it comes,
        // finds no one.
        lock = std::make_unique<historytest::TableLock>(m_server);
        QTRY_VERIFY(lock->held());
        QTest::mouseClick(modules->AllButton, Qt::LeftButton);
        QTRY_COMPARE(lock->waiting().size(), 1);
        clock.restart();
        history->close(); // deleted on close, with the Modules view
        QTRY_VERIFY(history.isNull());
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        lock.reset();
        QTest::qWait(200);
        QCOMPARE(dialogs.boxes.size(), 1);
    }

    // A history file that the listing cannot open (here: brought up to a newer version by a
    // newer zamcfg while the window was open) is told in a box once the listing has tried.
    void modulesListingFailureIsTold()
    {
        const auto scene = openTeamScene();
        QVERIFY(scene->history);
        TeamDialogs &dialogs = scene->dialogs;
        HistoryWindow *history = scene->history;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(
                QStringLiteral("QSQLITE"), QStringLiteral("newer zamcfg"));
            db.setDatabaseName(m_history);
            QVERIFY(db.open());
            QSqlQuery bump(db);
            QVERIFY2(bump.exec(QStringLiteral("PRAGMA user_version = 99")),
                qPrintable(bump.lastError().text()));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("newer zamcfg"));

        QTest::mouseClick(history->ModulesButton, Qt::LeftButton);
        auto *modules = history->findChild<ModulesWindow *>();
        QVERIFY(modules);
        QTRY_COMPARE(dialogs.boxes.size(), 1);
        QCOMPARE(dialogs.boxes[0].title, QStringLiteral("ZAM Series 2"));
        QCOMPARE(dialogs.boxes[0].icon, QMessageBox::Warning);
        QCOMPARE(dialogs.boxes[0].text,
            QStringLiteral("The history %1 was made by a newer version of the program (schema "
                           "99); it is left as it is.")
                .arg(m_history));
        QCOMPARE(modules->SummaryLabel->text(), QString());
        QCOMPARE(modules->ModuleTable->rowCount(), 0);
    }

    // The Batch window as one of the team's stations: each module's entries go up as it ends,
    // and a label another laptop gave (on the server only) is asked about before it is used.
    void batchStationSeesAndFeedsTheTeam()
    {
        Entry other = historytest::entry(Kind::Get, QStringLiteral("COM3"), 1);
        other.label = QStringLiteral("B-0099");
        ServerStore::connect(uri(), password())->upload({ other });
        SimProcess sim;
        qputenv("ZAMCFG_EXTRA_PORTS", sim.path.toLocal8Bit());
        const auto noExtraPorts = qScopeGuard([] { qunsetenv("ZAMCFG_EXTRA_PORTS"); });
        portSettings().setValue(QStringLiteral("HistoryServer"), uri());
        qputenv("PGPASSWORD", historytest::kTechnicianPassword);
        TeamDialogs dialogs;
        dialogs.questionAnswer = QMessageBox::No;
        zam::ProgramData data;
        TMain window(data, &dialogs);
        showAndActivate(&window);
        window.BatchProgramming->trigger();
        BatchWindow *batch = window.batchWindow();
        QVERIFY(batch && QTest::qWaitForWindowExposed(batch));
        const auto items = batch->PortList->findItems(sim.path, Qt::MatchExactly);
        QVERIFY(!items.isEmpty());
        QStyleOptionViewItem option;
        option.initFrom(batch->PortList);
        option.rect = batch->PortList->visualItemRect(items[0]);
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        QTest::mouseClick(batch->PortList->viewport(), Qt::LeftButton, {},
            batch->PortList->style()
                ->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, batch->PortList)
                .center());
        QCOMPARE(items[0]->checkState(), Qt::Checked);
        QTest::mouseClick(batch->RequireLabelCheckBox, Qt::LeftButton);
        QTest::mouseClick(batch->StartButton, Qt::LeftButton);
        QLineEdit *field = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((field = batch->labelEdit(sim.path)) && field->isEnabled(), 15000);

        QTest::keyClicks(field, QStringLiteral("b-0099"));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(dialogs.boxes.size(), 1);
        QVERIFY2(dialogs.boxes[0].text.contains(QStringLiteral("team's history"))
                && dialogs.boxes[0].text.contains(QStringLiteral("laptop-7")),
            qPrintable(dialogs.boxes[0].text));
        QVERIFY(dialogs.boxes[0].buttons.testFlag(QMessageBox::No));
        QTest::qWait(500);
        QVERIFY(sim.requests().filter(QRegularExpression(QStringLiteral("^\\*"))).isEmpty());

        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("B-0100"));
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(dialogs.boxes.size(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(batch->ResultList->count(), 1, 15000);
        const QStringList mine = uuids(local());
        QCOMPARE(mine.size(), 3); // the backup, the Send and its read back
        // Up well before the uploads that come every half minute.
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QStringList held = serverUuids();
                return std::all_of(
                    mine.begin(), mine.end(), [&](const QString &u) { return held.contains(u); });
            },
            10000));
        QTest::mouseClick(batch->StopButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(batch->StartButton->isEnabled(), 5000);
    }
};

QTEST_MAIN(TestTeamWindow)
#include "tst_teamwindow.moc"
