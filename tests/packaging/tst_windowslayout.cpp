// The Windows package's folder as Qt meets it on a user's machine. tests/windows/package-layout.sh
// runs this from a copy of the staged folder, with nothing on Wine's search path and no Qt
// variables set: what Qt finds, it finds in the folder alone. Qt takes the program's folder for
// its own when its library lies there and no Qt build surrounds it, so plugins/ and translations/
// beside the programs need no qt.conf.
#include "about/help.h"
#include "ui/language.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStyle>
#include <QTest>

class TstWindowsLayout : public QObject
{
    Q_OBJECT

private slots:
    void qtFoldersBesideTheProgram_data();
    void qtFoldersBesideTheProgram();
    void nativePlatformAndStyle();
    void historyDatabaseDriver();
    void helpBesideTheProgram();
    void qtDialogTexts_data();
    void qtDialogTexts();
};

void TstWindowsLayout::qtFoldersBesideTheProgram_data()
{
    QTest::addColumn<QLibraryInfo::LibraryPath>("path");
    QTest::addColumn<QString>("folder");
    QTest::newRow("plugins") << QLibraryInfo::PluginsPath << QStringLiteral("plugins");
    QTest::newRow("translations") << QLibraryInfo::TranslationsPath
                                  << QStringLiteral("translations");
}

void TstWindowsLayout::qtFoldersBesideTheProgram()
{
    QFETCH(QLibraryInfo::LibraryPath, path);
    QFETCH(QString, folder);
    const QDir beside(QDir(QCoreApplication::applicationDirPath()).filePath(folder));
    QVERIFY2(beside.exists(), qPrintable(beside.path()));
    QCOMPARE(QDir(QLibraryInfo::path(path)).canonicalPath(), beside.canonicalPath());
}

void TstWindowsLayout::nativePlatformAndStyle()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("windows"));
    // Without its plugin Qt falls back to the plain "windows" style, and the window looks like
    // no program of this decade.
    QCOMPARE(QApplication::style()->name().toLower(), QStringLiteral("windowsvista"));
}

void TstWindowsLayout::historyDatabaseDriver()
{
    QVERIFY(QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "layout");
        db.setDatabaseName(QStringLiteral(":memory:"));
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("select sqlite_version()")));
        QVERIFY(query.next());
        QVERIFY(!query.value(0).toString().isEmpty());
    }
    QSqlDatabase::removeDatabase("layout");
}

// Help opens the page the package put beside the program.
void TstWindowsLayout::helpBesideTheProgram()
{
    const QString page = findHelpFile(helpFileCandidates());
    QVERIFY2(!page.isEmpty(), qPrintable(helpFileCandidates().join(QLatin1Char('\n'))));
    QCOMPARE(QFileInfo(page).canonicalFilePath(),
        QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/help/index.html"))
            .canonicalFilePath());
}

void TstWindowsLayout::qtDialogTexts_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("German") << "de"
                            << "Abbrechen";
    QTest::newRow("French") << "fr"
                            << "Annuler";
    QTest::newRow("Spanish") << "es"
                             << "Cancelar";
}

// Qt's own buttons speak the program's languages, from the package's translations folder.
void TstWindowsLayout::qtDialogTexts()
{
    QFETCH(QString, language);
    QFETCH(QString, cancel);
    QVERIFY(language::install(*qApp, language));
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Cancel);
    QCOMPARE(box.button(QMessageBox::Cancel)->text(), cancel);
    language::uninstall(*qApp);
}

QTEST_MAIN(TstWindowsLayout)
#include "tst_windowslayout.moc"
