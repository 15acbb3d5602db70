// Saving settings files from the real window: the file's bytes, save names, the overwrite question,
// the remembered name, and failures that must leave the previous file as it was.
#include "filestest.h"
#include "specialfiles.h"

#include "../app/windowtest.h"

#include <QAction>
#include <QApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using zam::ProgramData;

namespace {

// Drives the real window's save action with scripted dialogs standing in for the user, then
// compares what reached the disk and what the dialogs were asked. ScriptedDialogs hands out the
// queued save names in order, treats an empty queue as a cancel, and records the names offered and
// the boxes shown, so a second trigger reveals what the window remembered. The tests work in
// temporary folders and list them afterwards, which exposes stray files as well as wrong contents.
// The executable has two roles: main() runs the tests, or, when writeFailsPartWay() starts it
// again as a child, a single save under a file size limit.
const QString kFilter = QStringLiteral("ZAM Settings File (*.zam *.ZAM)");

ScriptedDialogs::Box onlyBox(const ScriptedDialogs &dialogs)
{
    // The test macros return from a void function, so they cannot be used in a helper that returns
    // a value. qFatal ends the whole run instead, before first() could be called on an empty list.
    if (dialogs.boxes.size() != 1)
        qFatal("expected one box, got %d", int(dialogs.boxes.size()));
    return dialogs.boxes.first();
}

// Run in a process of its own: saves the built-in settings to argv[2], answering Yes to the
// overwrite question, and prints each box as "caption|text". With argv[3], the file size is
// limited to that many bytes (the limit must not reach the tests). The caller may run it as
// another user, since root may write any file. A Windows program cannot limit its own file size:
// tests/windows/safesave-limits.sh runs it as one under a limit set from the Linux side.
int saveInAChild(int argc, char **argv)
{
    QApplication app(argc, argv);
    ProgramData data;
    ScriptedDialogs dialogs;
    dialogs.saveAnswers << QFile::decodeName(argv[2]);
    TMain window(data, &dialogs);

    if (argc == 4) {
#ifdef Q_OS_UNIX
        std::signal(SIGXFSZ, SIG_IGN);
        const rlim_t limit = std::strtoull(argv[3], nullptr, 10);
        const rlimit size { limit, limit };
        if (setrlimit(RLIMIT_FSIZE, &size) != 0)
            return 2;
#else
        return 2;
#endif
    }
    window.SaveSettings->trigger();

    for (const auto &box : dialogs.boxes)
        std::printf("%s|%s\n", qPrintable(box.title), qPrintable(box.text));
    std::fflush(stdout);
    return 0;
}

#ifdef Q_OS_UNIX
constexpr uid_t kNobody = 65534;
#endif

} // namespace

class TestSettingsSave : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and again for each data row, so port settings
    // stored by one window cannot reach the next.
    void init() { portSettings().clear(); }

    void builtInFileByteForByte()
    {
        QTemporaryDir dir;
        ProgramData data;
        ScriptedDialogs dialogs;
        TMain window(data, &dialogs);
        dialogs.saveAnswers << dir.filePath("builtin");
        window.SaveSettings->trigger();

        QCOMPARE(dialogs.filters, QStringList { kFilter });
        QCOMPARE(dialogs.boxes.size(), 0);
        QCOMPARE(readBytes(dir.filePath("builtin.zam")), fixture("builtin.zam"));
        QCOMPARE(entries(dir.path()), QStringList { "builtin.zam" });
    }

    // The writer reads the controls as they stand and runs no handler first: a box being edited is
    // written as typed, and nothing changes in the window.
    void controlsWrittenAsTheyStand()
    {
        QTemporaryDir dir;
        ProgramData data;
        ScriptedDialogs dialogs;
        TMain window(data, &dialogs);
        showAndActivate(&window);

        auto *userBits = control<QLineEdit>(window, "MemEdit025");
        userBits->setFocus();
        // Focus can arrive some time after setFocus(), so the test polls for it before typing.
        QTRY_VERIFY(userBits->hasFocus());
        userBits->selectAll();
        QTest::keyClicks(userBits, "00");
        auto *separator = control<QLineEdit>(window, "MemEdit006");
        separator->setFocus();
        QTRY_VERIFY(separator->hasFocus());
        separator->selectAll();
        QTest::keyClick(separator, Qt::Key_Backspace);
        QCOMPARE(separator->text(), QString());
        // Index -1 leaves the list with nothing selected. The saved file is expected to hold that
        // as the plain number -1.
        control<QComboBox>(window, "MemList001")->setCurrentIndex(-1);

        dialogs.saveAnswers << dir.filePath("edited.zam");
        // The shortcut is sent to the box being edited, so the focus stays there and the save
        // meets an edit that has not been finished.
        QTest::keyClick(separator, Qt::Key_S, Qt::ControlModifier);

        const QByteArray saved = readBytes(dir.filePath("edited.zam"));
        // The line breaks on both sides pin the whole line: an emptied box gives a name, an equals
        // sign and one space, with no value after it.
        QVERIFY(saved.contains("\nMemory006 = \n"));
        QVERIFY(saved.contains("\nMemory025 = 00\n"));
        QVERIFY(saved.contains("\nMemory001 = -1\n"));
        QVERIFY(separator->hasFocus());
        QCOMPARE(separator->text(), QString());
        // The box for address 6 was emptied and written out empty, yet the program's own data
        // still holds the default.
        QCOMPARE(data.SettingsImage[6], zam::kDefaultSettings[6]);
    }

    // Together the rows fix the rule: ".zam" is added unless the last part of the path already
    // contains it in lower case, at any position. So "old.zamx" stays as it is, "settings.ZAM"
    // gains a second extension, and the ".zam" in the folder of "x.zam/set" does not count.
    void saveNames_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("saved");

        QTest::newRow("no extension") << "settings"
                                      << "settings.zam";
        QTest::newRow("extension in other case") << "settings.ZAM"
                                                 << "settings.ZAM.zam";
        QTest::newRow("extension inside") << "a.zam.txt"
                                          << "a.zam.txt";
        QTest::newRow("extension as a prefix") << "old.zamx"
                                               << "old.zamx";
        QTest::newRow("extension there") << "settings.zam"
                                         << "settings.zam";
        QTest::newRow("folder with .zam") << "x.zam/set"
                                          << "x.zam/set.zam";
        QTest::newRow("any characters") << "R\u00e4ume 1+2 %1"
                                        << "R\u00e4ume 1+2 %1.zam";
        QTest::newRow("beyond any 8-bit code page") << "\u8a2d\u5b9a \u03a9 \U0001F600"
                                                    << "\u8a2d\u5b9a \u03a9 \U0001F600.zam";
    }

    // The ".zam" rule works on the name as chosen: every UTF-16 unit is kept, even one that no
    // 8-bit encoding of a file name can carry, and the dialog offers it back unchanged.
    void saveNameKeepsEveryUnit()
    {
#ifdef Q_OS_WIN
        // Wine keeps a Windows file name as UTF-8 on Linux, where a lone surrogate has no form.
        if (GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version"))
            QSKIP("Wine cannot name a file with a lone surrogate");
#endif
        QTemporaryDir dir;
        ProgramData data;
        ScriptedDialogs dialogs;
        TMain window(data, &dialogs);
        const QString chosen = dir.filePath(QStringLiteral("set")) + QChar(0xD800);
        dialogs.saveAnswers << chosen;
        window.SaveSettings->trigger();
        window.SaveSettings->trigger();
        QCOMPARE(dialogs.saveNamesOffered.value(1), chosen + QStringLiteral(".zam"));
        QCOMPARE(entries(dir.path()).size(), 1);
    }

    void saveNames()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, saved);
        QTemporaryDir dir;
        // The folder is needed by the row that saves inside it, but it is made for every row, so
        // it belongs in each expected listing.
        QVERIFY(QDir(dir.path()).mkdir("x.zam"));

        ProgramData data;
        ScriptedDialogs dialogs;
        TMain window(data, &dialogs);
        dialogs.saveAnswers << dir.filePath(chosen);
        window.SaveSettings->trigger();
        window.SaveSettings->trigger(); // cancelled: shows what the dialog offers next

        QCOMPARE(readBytes(dir.filePath(saved)), fixture("builtin.zam"));
        // Only the top level is listed: "x.zam/set.zam" gives "x.zam", which is already expected,
        // while "settings.zam" gives itself and is added.
        const QString top = saved.section('/', 0, 0);
        QStringList expected { "x.zam" };
        if (top != "x.zam")
            expected << top;
        expected.sort();
        QCOMPARE(entries(dir.path()), expected);
        QCOMPARE(dialogs.saveNamesOffered, (QStringList { QString(), dir.filePath(saved) }));
    }

    void overwrite_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("Yes") << int(QMessageBox::Yes);
        QTest::newRow("No") << int(QMessageBox::No);
    }

    void overwrite()
    {
        QFETCH(int, answer);
        QTemporaryDir dir;
        const QString file = dir.filePath("site.zam");
        QVERIFY(writeBytes(file, "old settings\n"));
        QVERIFY(
            QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        // The permissions are read back rather than reused from the call above, because Qt also
        // reports flags for the current user that were not set explicitly.
        const QFile::Permissions permissions = QFile::permissions(file);

        ProgramData data;
        ScriptedDialogs dialogs;
        dialogs.questionAnswer = QMessageBox::StandardButton(answer);
        TMain window(data, &dialogs);
        // The name is chosen without its extension while "site.zam" exists, so the question
        // appears only if the check uses the completed name.
        dialogs.saveAnswers << dir.filePath("site");
        window.SaveSettings->trigger();

        const auto box = onlyBox(dialogs);
        QCOMPARE(box.title, QStringLiteral("Warning"));
        QCOMPARE(box.text, QStringLiteral("Overwrite existing file?"));
        QCOMPARE(box.icon, QMessageBox::Question);
        QCOMPARE(box.buttons, QMessageBox::Yes | QMessageBox::No);
        if (answer == QMessageBox::Yes) {
            QCOMPARE(readBytes(file), fixture("builtin.zam"));
            // The replacement keeps the old file's permissions.
            QCOMPARE(QFile::permissions(file), permissions);
        } else {
            QCOMPARE(readBytes(file), QByteArray("old settings\n"));
        }
        QCOMPARE(entries(dir.path()), QStringList { "site.zam" });
    }

    void specialTargets_data() { addSpecialTargetRows(); }

    // Saving over what a renamed temporary file cannot stand in for: a device or a FIFO is written
    // in place and stays what it was; a link stays a link, and the file it names gets the settings.
    void specialTargets()
    {
        QFETCH(QString, target);
        QFETCH(QString, after);
        QFETCH(QString, written);
        QTemporaryDir dir;
        const QString chosen = makeTarget(QDir(dir.path()), target);
        if (chosen.isEmpty())
            QSKIP("this target cannot be made here (a device node needs root, Windows has none, "
                  "and Wine makes no symbolic links)");
        const QStringList before = entries(dir.path());
        FifoReader reader(dir.filePath("pipe.zam"));
        QVERIFY(target != "fifo" || reader.isOpen());

        ProgramData data;
        ScriptedDialogs dialogs;
        TMain window(data, &dialogs);
        dialogs.saveAnswers << chosen;
        window.SaveSettings->trigger();

        for (const auto &box : dialogs.boxes)
            QVERIFY2(box.title == QStringLiteral("Warning"), qPrintable(box.text));
        QCOMPARE(pathKind(chosen), after);
        if (target.contains("device"))
            QCOMPARE(pathKind(dir.filePath("null.zam")), QStringLiteral("character device 1,3"));
        if (written == "fifo")
            QCOMPARE(reader.readAll(), fixture("builtin.zam"));
        else if (!written.isEmpty())
            QCOMPARE(readBytes(dir.filePath(written)), fixture("builtin.zam"));
        // Nothing left beside it: no temporary file, no second copy.
        QStringList expected = before;
        if (!written.isEmpty() && written != "fifo" && !expected.contains(written))
            expected << written;
        expected.sort();
        QCOMPARE(entries(dir.path()), expected);
    }

#ifdef Q_OS_WIN
    // A reserved name is the device in every folder: saved as NUL (NUL.zam once the extension is
    // added), the settings go nowhere and no file of that name is made, which Windows' own tools
    // could not remove again.
    void reservedDeviceName()
    {
        QTemporaryDir dir;
        ProgramData data;
        ScriptedDialogs dialogs;
        TMain window(data, &dialogs);
        dialogs.saveAnswers << dir.filePath("NUL");
        window.SaveSettings->trigger();
        for (const auto &box : dialogs.boxes)
            QVERIFY2(box.title == QStringLiteral("Warning"), qPrintable(box.text));
        QCOMPARE(pathKind(dir.filePath("NUL.zam")), QStringLiteral("nothing"));
        QCOMPARE(entries(dir.path()), QStringList());
    }
#endif

    // A FIFO that nobody reads cannot take the settings: the save says so at once instead of
    // waiting in open() for a reader that may never come, and the FIFO stays a FIFO.
    void fifoWithoutReader()
    {
        QTemporaryDir dir;
        const QString chosen = makeTarget(QDir(dir.path()), QStringLiteral("fifo"));
        QVERIFY(!chosen.isEmpty());
        const QStringList entriesBefore = entries(dir.path());

        LateFifoReader rescue(chosen);
        ProgramData data;
        ScriptedDialogs dialogs;
        TMain window(data, &dialogs);
        dialogs.saveAnswers << chosen;
        window.SaveSettings->trigger();
        QVERIFY2(!rescue.finish(), "the save waited for a reader");
#ifdef Q_OS_WIN
        // A named pipe is there only while its server offers it: nothing to overwrite.
        QCOMPARE(dialogs.boxes.size(), 1);
#else
        // The FIFO is there, so the overwrite question comes first.
        QCOMPARE(dialogs.boxes.size(), 2);
        QCOMPARE(dialogs.boxes.first().text, QStringLiteral("Overwrite existing file?"));
#endif
        const auto box = dialogs.boxes.last();
        QCOMPARE(box.title, QStringLiteral("Error"));
        QCOMPARE(box.text, QStringLiteral("Error opening file for writing"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(pathKind(chosen), QStringLiteral("fifo"));
        QCOMPARE(entries(dir.path()), entriesBefore);
    }

    // A file its user may not write keeps its bytes, as a plain write would leave it: the new
    // file is not renamed over it just because the folder allows that. A file its user may write
    // takes the settings, also in a folder where no new file can be made beside it.
    void protectedFile_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("folderMode");
        QTest::addColumn<QByteArray>("boxes");
        QTest::addColumn<bool>("replaced");
        QTest::newRow("read-only") << 0444 << 0700
                                   << QByteArray("Warning|Overwrite existing file?\n"
                                                 "Error|Error opening file for writing\n")
                                   << false;
        QTest::newRow("writable") << 0644 << 0700
                                  << QByteArray("Warning|Overwrite existing file?\n") << true;
        QTest::newRow("writable in a folder closed to new files")
            << 0644 << 0500 << QByteArray("Warning|Overwrite existing file?\n") << true;
    }

    void protectedFile()
    {
        QFETCH(int, mode);
        QFETCH(int, folderMode);
        QFETCH(QByteArray, boxes);
        QFETCH(bool, replaced);
        QTemporaryDir dir;
        const QString file = dir.filePath("standard.zam");
        QVERIFY(writeBytes(file, "kept settings\n"));
#ifdef Q_OS_WIN
        // A file's read-only mark is what Windows has of its mode; a folder's is ignored, and its
        // security, which could close it to new files, is not enforced under Wine.
        if (folderMode != 0700)
            QSKIP("a folder closed to new files needs the folder's security");
        const bool writable = mode & 0200;
        QVERIFY(QFile::setPermissions(file,
            writable ? QFileDevice::ReadOwner | QFileDevice::WriteOwner : QFileDevice::ReadOwner));
        const auto writableAgain = qScopeGuard([&] {
            QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        });
        QProcess helper;
        helper.start(QCoreApplication::applicationFilePath(), { "--save", file });
        QVERIFY(helper.waitForFinished(60000));
        QVERIFY2(helper.exitCode() == 0, helper.readAllStandardError().constData());
        QCOMPARE(helper.readAllStandardOutput().replace("\r\n", "\n"), boxes);
        QCOMPARE(
            readBytes(file), replaced ? fixture("builtin.zam") : QByteArray("kept settings\n"));
        QCOMPARE(QFileInfo(file).isWritable(), writable);
        QCOMPARE(entries(dir.path()), QStringList { "standard.zam" });
#else
        const bool root = ::geteuid() == 0;
        // The folder is the saving user's own: only the permissions given here stand in the way.
        if (root) {
            QVERIFY(::chown(QFile::encodeName(dir.path()).constData(), kNobody, kNobody) == 0);
            QVERIFY(::chown(QFile::encodeName(file).constData(), kNobody, kNobody) == 0);
        }
        QVERIFY(::chmod(QFile::encodeName(file).constData(), mode_t(mode)) == 0);
        QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), mode_t(folderMode)) == 0);
        // Open again whatever happens, so that the folder can be removed.
        const auto reopen
            = qScopeGuard([&] { ::chmod(QFile::encodeName(dir.path()).constData(), 0700); });

        QProcess helper;
        QString program = QCoreApplication::applicationFilePath();
        QTemporaryDir bin;
        if (root) {
            // The build tree may be closed to that user (a checkout in a 0700 folder): it runs a
            // copy of this program, from a folder it may enter.
            program = bin.filePath(QStringLiteral("tst_settingssave"));
            QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), program));
            QVERIFY(QFile::setPermissions(bin.path(), QFile::permissions(bin.path())
                    | QFileDevice::ExeOther | QFileDevice::ReadOther));
            QVERIFY(QFile::setPermissions(
                program, QFile::permissions(program) | QFileDevice::ExeOther));
            helper.setWorkingDirectory(bin.path());
            helper.setChildProcessModifier([] {
                if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                    ::_exit(99);
            });
        }
        helper.start(program, { "--save", file });
        QVERIFY(helper.waitForFinished(60000));
        QVERIFY2(helper.exitCode() == 0, helper.readAllStandardError().constData());
        QCOMPARE(helper.readAllStandardOutput(), boxes);
        QCOMPARE(
            readBytes(file), replaced ? fixture("builtin.zam") : QByteArray("kept settings\n"));
        struct stat info
        {
        };
        QVERIFY(::stat(QFile::encodeName(file).constData(), &info) == 0);
        QCOMPARE(int(info.st_mode & 07777), mode);
        QCOMPARE(entries(dir.path()), QStringList { "standard.zam" });
#endif
    }

    // The save dialog offers the last name, with the extension the save added; a cancel keeps it.
    void rememberedName()
    {
        QTemporaryDir dir;
        ProgramData data;
        ScriptedDialogs dialogs;
        TMain window(data, &dialogs);
        // The four saves take "first", a cancel, "second.ZAM" and, with the queue empty, another
        // cancel. The cancel in second place is why "first.zam" is offered twice.
        dialogs.saveAnswers << dir.filePath("first") << QString() << dir.filePath("second.ZAM");
        for (int i = 0; i < 4; ++i)
            window.SaveSettings->trigger();
        window.LoadSettings->trigger();
        window.LoadSettings->trigger();

        QCOMPARE(dialogs.saveNamesOffered,
            (QStringList { QString(), dir.filePath("first.zam"), dir.filePath("first.zam"),
                dir.filePath("second.ZAM.zam") }));
        QCOMPARE(dialogs.openDialogs, 2);
        QCOMPARE(dialogs.boxes.size(), 0);
        QCOMPARE(entries(dir.path()), (QStringList { "first.zam", "second.ZAM.zam" }));
    }

    void cancel()
    {
        QTemporaryDir dir;
        const QString previous = QDir::currentPath();
        // The temporary folder becomes the current one, so a file written under a relative name
        // would show up in its listing.
        QVERIFY(QDir::setCurrent(dir.path()));
        ProgramData data;
        ScriptedDialogs dialogs;
        TMain window(data, &dialogs);
        window.SaveSettings->trigger();
        // The old folder is restored before the comparisons, because a failing one returns at once
        // and would leave later tests in a deleted folder.
        QVERIFY(QDir::setCurrent(previous));
        QCOMPARE(dialogs.saveNamesOffered.size(), 1);
        QCOMPARE(dialogs.boxes.size(), 0);
        QCOMPARE(entries(dir.path()), QStringList());
        QCOMPARE(data.SettingsImage, zam::kDefaultSettings);
    }

    void cannotCreate_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::newRow("no such folder") << "nowhere/settings.zam";
        QTest::newRow("a folder of that name") << "folder.zam";
    }

    void cannotCreate()
    {
        QFETCH(QString, chosen);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("folder.zam"));
        ProgramData data;
        ScriptedDialogs dialogs;
        TMain window(data, &dialogs);
        dialogs.saveAnswers << dir.filePath(chosen);
        window.SaveSettings->trigger();

        // A single box also means that no overwrite question came first, even where a folder
        // already has the chosen name.
        const auto box = onlyBox(dialogs);
        QCOMPARE(box.title, QStringLiteral("Error"));
        QCOMPARE(box.text, QStringLiteral("Error opening file for writing"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(entries(dir.path()), QStringList { "folder.zam" });
        QVERIFY(QFileInfo(dir.filePath("folder.zam")).isDir());
        QCOMPARE(entries(dir.filePath("folder.zam")), QStringList());
    }

    // A save whose writes fail part-way (the file size limit stands in for a full disk) reports
    // the failure and leaves the previous file byte for byte, with nothing else beside it.
    void writeFailsPartWay_data()
    {
        QTest::addColumn<QByteArray>("limit");
        QTest::newRow("no byte fits") << QByteArray("0");
        QTest::newRow("part-way") << QByteArray("100");
        // Derived from the expected file, so that only its last byte exceeds the limit: for a size
        // of N bytes the limit is N - 1.
        QTest::newRow("all but the last byte")
            << QByteArray::number(fixture("builtin.zam").size() - 1);
    }

    void writeFailsPartWay()
    {
        QFETCH(QByteArray, limit);
#ifdef Q_OS_WIN
        QSKIP("a Windows program cannot limit its own file size: tests/windows/safesave-limits.sh");
#endif
        QTemporaryDir dir;
        const QString file = dir.filePath("kept.zam");
        QByteArray previous = fixture("builtin.zam");
        previous.replace("Memory004 = 2\n", "Memory004 = 99\n");
        QVERIFY(writeBytes(file, previous));

        auto save = [&](const QByteArray &limit) {
            QProcess helper;
            helper.start(QCoreApplication::applicationFilePath(),
                { "--save", file, QString::fromLatin1(limit) });
            if (!helper.waitForFinished(60000) || helper.exitCode() != 0)
                return QByteArray("helper failed: ") + helper.readAllStandardError();
            return helper.readAllStandardOutput();
        };

        QCOMPARE(save(limit),
            QByteArray("Warning|Overwrite existing file?\nError|Error writing to settings file\n"));
        QCOMPARE(readBytes(file), previous);
        QCOMPARE(entries(dir.path()), QStringList { "kept.zam" });

        // The same save with room to spare goes through.
        QCOMPARE(save("100000"), QByteArray("Warning|Overwrite existing file?\n"));
        QCOMPARE(readBytes(file), fixture("builtin.zam"));
        QCOMPARE(entries(dir.path()), QStringList { "kept.zam" });
    }
};

int main(int argc, char **argv)
{
    if ((argc == 3 || argc == 4) && qstrcmp(argv[1], "--save") == 0)
        return saveInAChild(argc, argv);
    QApplication app(argc, argv);
    TestSettingsSave test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settingssave.moc"
