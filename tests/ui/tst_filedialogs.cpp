// The settings files' open and save dialogs as the user meets them: the real dialogs of the
// dialogs seam, looked at while they are open. They start in the folder the last save used, or,
// with none yet, where the platform's own dialogs start: the working folder on Linux, the user's
// Documents on Windows.
#include "ui/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

struct Seen
{
    bool shown = false;
    QString folder;
    QStringList selected;
    QStringList filters;
    bool confirmsOverwrite = true;
};

// Arms a look at the next modal file dialog, which is then cancelled.
void lookAtTheDialog(Seen &seen)
{
    QTimer::singleShot(0, [&seen] {
        QTRY_VERIFY(qobject_cast<QFileDialog *>(QApplication::activeModalWidget()));
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        seen.shown = true;
        seen.folder = QDir::cleanPath(dialog->directory().absolutePath());
        for (const QString &file : dialog->selectedFiles())
            seen.selected << QFileInfo(file).fileName();
        seen.filters = dialog->nameFilters();
        seen.confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        dialog->reject();
    });
}

QString clean(const QString &path)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(path));
}

const QString kFilter = QStringLiteral("ZAM Settings File (*.zam *.ZAM)");

} // namespace

class TestFileDialogs : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        QVERIFY(m_work.isValid());
        m_previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_work.path()));
    }
    void cleanup() { QDir::setCurrent(m_previous); }

    void startsWhereThePlatformStarts_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("save") << true;
        QTest::newRow("open") << false;
    }

    void startsWhereThePlatformStarts()
    {
        QFETCH(bool, save);
        Dialogs dialogs;
        Seen seen;
        lookAtTheDialog(seen);
        const QString chosen = save ? dialogs.saveFileName(nullptr, kFilter, QString())
                                    : dialogs.openFileName(nullptr, kFilter);
        QVERIFY(seen.shown);
        QVERIFY(chosen.isEmpty());
#ifdef Q_OS_WIN
        // Windows names it so for every user; a program started from the Start menu works in its
        // install folder.
        const QString expected = clean(qEnvironmentVariable("USERPROFILE")) + "/Documents";
        QVERIFY(!qEnvironmentVariableIsEmpty("USERPROFILE"));
        QCOMPARE(seen.folder.toLower(), expected.toLower());
#else
        QCOMPARE(seen.folder, clean(m_work.path()));
#endif
        QCOMPARE(seen.filters, QStringList { kFilter });
        if (save)
            QVERIFY2(!seen.confirmsOverwrite, "the dialog asks about overwriting itself");
    }

    // The save dialog keeps its file name from one save to the next: it starts in its folder,
    // with the name filled in.
    void saveStartsWithTheLastName()
    {
        QTemporaryDir elsewhere;
        QVERIFY(elsewhere.isValid());
        const QString last = elsewhere.filePath(QStringLiteral("site.zam"));
        Dialogs dialogs;
        Seen seen;
        lookAtTheDialog(seen);
        dialogs.saveFileName(nullptr, kFilter, last);
        QVERIFY(seen.shown);
        QCOMPARE(seen.folder.toLower(), clean(elsewhere.path()).toLower());
        QCOMPARE(seen.selected, QStringList { QStringLiteral("site.zam") });
    }

private:
    QTemporaryDir m_work;
    QString m_previous;
};

QTEST_MAIN(TestFileDialogs)
#include "tst_filedialogs.moc"
