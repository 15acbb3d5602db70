// Loading settings files into the real window: from the menu, at start-up, and what a file of
// each kind does to the controls and the image.
#include "filestest.h"

#include "../app/windowtest.h"

#include "files/settingsapply.h"
#include "model/fieldvalue.h"

#include <QAction>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <thread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using zam::Image;
using zam::ProgramData;

namespace {

// The image the window starts from: not the defaults, so that a file that sets nothing is told
// apart from one that sets the built-in values.
Image startImage()
{
    // Bytes 2, 5 and 82 differ from the defaults. The row "built-in file" expects exactly these
    // three to go back, to 0, 3 and 66, so a file that restores defaults is seen to do so.
    Image image = zam::kDefaultSettings;
    image[2] = 1; // Handshaking: Hardware
    image[5] = 9;
    // The byte holds a character code, here 65, not the position of the item in the list.
    image[82] = 'A'; // 2 Beeps
    return image;
}

// The view does not own its characters, so the byte array must outlive it. It carries the size, so
// zero bytes inside the content do not cut it short, which the binary junk row needs.
std::string_view view(const QByteArray &bytes)
{
    return { bytes.constData(), static_cast<std::size_t>(bytes.size()) };
}

} // namespace

// Each test builds its own ProgramData, scripted dialogs and window, so no image or control value
// passes from one to the next. The pattern is to queue the file name in openAnswers, trigger
// LoadSettings, then compare three things: the message boxes recorded, the control values and the
// image.
class TestSettingsLoad : public QObject
{
    Q_OBJECT

private:
    // One folder serves the whole run and goes away with the test object. Files of earlier tests
    // and rows stay in it meanwhile, so a test writes each file it reads, or uses a name no other
    // test creates.
    QTemporaryDir m_dir;

    // QTemporaryDir refuses absolute names and returns an empty string for them, so a caller with
    // an absolute path has to bypass this helper, as loadFailure does.
    QString path(const QString &name) const { return m_dir.filePath(name); }

private slots:
    // Qt Test runs this before each test function and again before each data row, so stored
    // settings from one row cannot colour the next.
    void init()
    {
        portSettings().clear();
        QVERIFY(m_dir.isValid());
    }

    // In the controls column a MemList value is the index of the chosen item, while the image
    // column holds the stored bytes in decimal. The two can differ for one address: "tone code"
    // expects index 1 and byte 65. Two empty strings mean the file must change nothing.
    void load_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("controls"); // "MemEdit004=7 MemList000=7": what changes
        QTest::addColumn<QString>("image"); // "4:7 20:0": the bytes that change

        const QByteArray h("[ZAM SETTINGS FILES]\n\n");
        QTest::newRow("plain") << h + "Memory004 = 7\n"
                               << "MemEdit004=7"
                               << "4:7";
        QTest::newRow("upper case, no blanks") << h + "MEMORY004=7\n"
                                               << "MemEdit004=7"
                                               << "4:7";
        QTest::newRow("blanks around =") << h + "memory004   =   7\n"
                                         << "MemEdit004=7"
                                         << "4:7";
        QTest::newRow("indented with blanks and tabs, CRLF")
            << h + "  Memory004 = 7\r\n\t\tMemory005 = 8\r\n"
            << "MemEdit004=7 MemEdit005=8"
            << "4:7 5:8";
        QTest::newRow("blanks and tabs after the value, as edited by hand")
            << h + "Memory004 = 7 \r\nMemory005 = 8\t\nMemory006 = 9 \t \n"
            << "MemEdit004=7 MemEdit005=8 MemEdit006=9"
            << "4:7 5:8 6:9";
        // Characters before the first digit are skipped, but characters after the digits, as in
        // the next row, make the whole line void. The two ends of a value are deliberately not
        // treated alike.
        QTest::newRow("leading junk dropped") << h + "Memory004 = abc7\n"
                                              << "MemEdit004=7"
                                              << "4:7";
        QTest::newRow("trailing junk ignored") << h + "Memory004 = 7abc\n"
                                               << ""
                                               << "";
        QTest::newRow("dollar hex") << h + "Memory004 = $1F\n"
                                    << "MemEdit004=31"
                                    << "4:31";
        QTest::newRow("0x hex") << h + "Memory004 = 0x1F\n"
                                << "MemEdit004=31"
                                << "4:31";
        // A value out of range is dropped, not clamped to 255 or cut to its low byte (300 - 256 =
        // 44). The byte keeps what it had.
        QTest::newRow("above the maximum") << h + "Memory004 = 300\n"
                                           << ""
                                           << "";
        QTest::newRow("below the lower bound") << h + "Memory025 = 00\n"
                                               << ""
                                               << "";
        // Addresses 20 to 23 form one number with the highest byte first, so 5 becomes 0, 0, 0, 5.
        // The first address alone stands for the whole field, whereas address 21 in the next row
        // reaches nothing.
        QTest::newRow("first address of a field") << h + "Memory020 = 5\n"
                                                  << "MemEdit020_023=5"
                                                  << "20:0 21:0 22:0 23:5";
        QTest::newRow("inner address of a field") << h + "Memory021 = 5\n"
                                                  << ""
                                                  << "";
        // 4294967295 is 2^32 - 1, which fills all four bytes with 255. It does not fit a signed
        // 32-bit integer, so a narrower type on the way would lose it.
        QTest::newRow("whole field at its maximum") << h + "Memory020-023 = 4294967295\n"
                                                    << "MemEdit020_023=4294967295"
                                                    << "20:255 21:255 22:255 23:255";
        // 258 = 1 * 256 + 2, so the high byte 1 goes to address 62 and the low byte 2 to address
        // 63.
        QTest::newRow("two-byte field") << h + "Memory062-063 = 258\n"
                                        << "MemEdit062_063=258"
                                        << "62:1 63:2";
        QTest::newRow("list, last item") << h + "Memory000 = 7\n"
                                         << "MemList000=7"
                                         << "0:7";
        // Index 7 is the last item, so 8 is the first refused value. The list keeps its selection
        // and does not become empty.
        QTest::newRow("list, past its items") << h + "Memory000 = 8\n"
                                              << ""
                                              << "";
        QTest::newRow("list, negative") << h + "Memory001 = -2\n"
                                        << ""
                                        << "";
        QTest::newRow("tone code") << h + "Memory081 = 65\n"
                                   << "MemList081=1"
                                   << "81:65";
        // A tone value that fits a byte but matches no item is not ignored: the list goes to item
        // 12 and the byte becomes 66, so control and image still agree.
        QTest::newRow("tone, not a code") << h + "Memory081 = 5\n"
                                          << "MemList081=12"
                                          << "81:66";
        // 321 is more than a byte holds, so the line is dropped and address 82 keeps its 65. It
        // does not fall back to item 12 as the 5 in the row above does.
        QTest::newRow("tone, beyond a byte") << h + "Memory082 = 321\n"
                                             << ""
                                             << "";
        // The minus sign goes the way of other leading junk, so the number read is 1 and it passes
        // the range check.
        QTest::newRow("-1 reads as 1") << h + "Memory004 = -1\n"
                                       << "MemEdit004=1"
                                       << "4:1";
        QTest::newRow("last line without line end") << h + "Memory024 = 16"
                                                    << "MemEdit024=16"
                                                    << "24:16";
        QTest::newRow("address twice, later wins") << h + "Memory004 = 7\nMemory004 = 9\n"
                                                   << "MemEdit004=9"
                                                   << "4:9";
        // A refused later line does not cancel the earlier one: 7 was already accepted and stays.
        QTest::newRow("address twice, later out of range") << h + "Memory004 = 7\nMemory004 = 300\n"
                                                           << "MemEdit004=7"
                                                           << "4:7";
        // Each bad line is skipped by itself and reading goes on, so the good last line still
        // counts. A semicolon in front keeps a line from being read as a setting.
        QTest::newRow("junk lines") << h
                + "hello\n= 5\nMemory\nMemoryxyz = 5\n; Memory004 = 1\nMemory099 = 1\nMemory006 = "
                  "40\n"
                                    << "MemEdit006=40"
                                    << "6:40";
        // The header must match in case, unlike the Memory keys, which the upper case row shows
        // may be written either way. Without a matching header the valid line below it has no
        // effect.
        QTest::newRow("header in other case")
            << QByteArray("[zam settings files]\n\nMemory004 = 7\n") << ""
            << "";
        QTest::newRow("no bracket at all") << QByteArray("Memory004 = 7\n") << ""
                                           << "";
        QTest::newRow("byte order mark before the header") << "\xEF\xBB\xBF" + h + "Memory004 = 7\n"
                                                           << "MemEdit004=7"
                                                           << "4:7";
        // "Memory004 = " has 12 characters, so with 9,988 fillers the 7 comes after the first
        // 10,000 and is found only if the line is read whole. The second line is a number of
        // 10,000 digits, which must be refused as too large and not wrap round to some small
        // value.
        QTest::newRow("line of 10,000 characters") << h + "Memory004 = " + QByteArray(9988, '#')
                + "7\nMemory005 = " + QByteArray(10000, '5') + "\nMemory006 = 8\n"
                                                   << "MemEdit004=7 MemEdit006=8"
                                                   << "4:7 6:8";
        QByteArray junk;
        // 97 is odd, so i * 97 + 13 modulo 256 takes each byte value exactly once. The junk
        // therefore includes zero bytes, line ends and brackets.
        for (int i = 0; i < 256; ++i)
            junk += char((i * 97 + 13) % 256);
        // The line end before Memory004 gives the setting a line of its own; straight after the
        // junk it would be part of a junk line.
        QTest::newRow("binary junk")
            << h + junk + "\nMemory004 = 7\n" + junk + junk << "MemEdit004=7"
            << "4:7";
        QTest::newRow("built-in file")
            << fixture("builtin.zam") << "MemList002=0 MemEdit005=3 MemList082=12"
            << "2:0 5:3 82:66";
        QTest::newRow("written by hand elsewhere")
            << fixture("handwritten.zam")
            << "MemList000=7 MemEdit004=31 MemEdit020_023=4294967295 MemList081=1 MemEdit084=10"
            << "0:7 4:31 20:255 21:255 22:255 23:255 81:65 84:10";
    }

    // Through the menu into the real window. Only what the file reaches changes; every other
    // control and byte keeps what it had, and the window agrees with the core's account.
    void load()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, controls);
        QFETCH(QString, image);

        const QString file = path(QStringLiteral("case.zam"));
        QVERIFY(writeBytes(file, bytes));

        ProgramData data;
        data.SettingsImage = startImage();
        ScriptedDialogs dialogs;
        TMain window(data, &dialogs);

        // The expectation starts from what this window shows before the load. Only the changes
        // listed in the row are written over it, so an unlisted control that moves fails the
        // comparison.
        QStringList expectedControls = controlValues(window);
        for (const QString &change : controls.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString name = change.section(QLatin1Char('='), 0, 0);
            // The equals sign is part of the prefix, so a name matches only in full and not as the
            // start of a longer one.
            auto at = std::find_if(expectedControls.begin(), expectedControls.end(),
                [&](const QString &v) { return v.startsWith(name + '='); });
            // A misspelt name in a row ends the test here, before the iterator is dereferenced in
            // the next line.
            QVERIFY2(at != expectedControls.end(), qPrintable(name));
            *at = change;
        }
        Image expectedImage = startImage();
        for (const QString &change : image.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            expectedImage[change.section(':', 0, 0).toInt()]
                = std::uint8_t(change.section(':', 1).toInt());

        // The answer has to be queued before the trigger, because the dialog is asked and the file
        // loaded before trigger() returns.
        dialogs.openAnswers << file;
        window.LoadSettings->trigger();

        QCOMPARE(dialogs.openDialogs, 1);
        QCOMPARE(dialogs.filters, QStringList { "ZAM Settings File (*.zam *.ZAM)" });
        // This holds for the rows with a wrong or absent header too: a file that opens but sets
        // nothing is not reported as an error.
        QCOMPARE(dialogs.boxes.size(), 0);
        QCOMPARE(controlValues(window), expectedControls);
        QCOMPARE(data.SettingsImage, expectedImage);
        // The same bytes go straight through the core function, without window or dialog. Both
        // routes must end in the same image.
        QCOMPARE(zam::applySettingsFile(startImage(), view(bytes)), expectedImage);
    }

    // Loading runs the focus-loss handlers but moves no focus, and keeps what the user changed
    // earlier in the run.
    void loadLeavesFocusAndEarlierEdits()
    {
        ProgramData data;
        ScriptedDialogs dialogs;
        TMain window(data, &dialogs);
        showAndActivate(&window);

        auto *separator = control<QLineEdit>(window, "MemEdit006");
        auto *end = control<QLineEdit>(window, "MemEdit005");
        separator->setFocus();
        QTRY_VERIFY(separator->hasFocus());
        separator->selectAll();
        QTest::keyClicks(separator, "45");
        // Leaving the separator box is what carries the typed 45 into the image, so the focus has
        // to have moved before the byte is checked.
        end->setFocus();
        QTRY_VERIFY(end->hasFocus());
        QCOMPARE(data.SettingsImage[6], std::uint8_t(45));

        const QString file = path(QStringLiteral("focus.zam"));
        // The file sets the box that has the focus (5) and one that has not (4), and leaves out 6,
        // which must keep the typed 45.
        QVERIFY(writeBytes(file, "[ZAM SETTINGS FILES]\n\nMemory005 = 8\nMemory004 = 7\n"));
        dialogs.openAnswers << file;
        window.LoadSettings->trigger();

        QVERIFY(end->hasFocus());
        QCOMPARE(end->text(), QStringLiteral("8"));
        QCOMPARE(data.SettingsImage[5], std::uint8_t(8));
        QCOMPARE(data.SettingsImage[4], std::uint8_t(7));
        QCOMPARE(separator->text(), QStringLiteral("45"));
        QCOMPARE(data.SettingsImage[6], std::uint8_t(45));

        // The loaded box takes typing under its change check again.
        end->selectAll();
        // "3" and "30" are accepted, but the last key would make 300, above the maximum, so it is
        // refused and "30" remains.
        QTest::keyClicks(end, "300");
        QCOMPARE(end->text(), QStringLiteral("30"));
    }

    // A box being edited that a load changes undoes a later refused keystroke to the loaded
    // value, not to what it held before: the load is not lost.
    void loadIntoTheBoxBeingEdited()
    {
        ProgramData data;
        ScriptedDialogs dialogs;
        TMain window(data, &dialogs);
        showAndActivate(&window);

        auto *bits = control<QLineEdit>(window, "MemEdit024");
        bits->setFocus();
        QTRY_VERIFY(bits->hasFocus());
        bits->selectAll();
        // The 12 is typed but the box is not left, so the load meets an edit still in progress.
        QTest::keyClicks(bits, "12");

        const QString file = path(QStringLiteral("edited.zam"));
        QVERIFY(writeBytes(file, "[ZAM SETTINGS FILES]\n\nMemory024 = 7\n"));
        dialogs.openAnswers << file;
        // The shortcut starts the load while the box keeps the focus.
        QTest::keyClick(bits, Qt::Key_L, Qt::ControlModifier);
        QCOMPARE(bits->text(), QStringLiteral("7"));
        QCOMPARE(data.SettingsImage[24], std::uint8_t(7));

        // This drops any selection and puts the cursor behind the 7. With the 7 selected, the 9
        // would replace it, giving a permitted 9 instead of the refused 79.
        bits->end(false);
        QTest::keyClick(bits, Qt::Key_9); // 79 is above 32
        QCOMPARE(bits->text(), QStringLiteral("7"));
        // Leaving the box writes its text to the image once more, so a stale 12 in it would
        // overwrite the loaded 7 here.
        QTest::keyClick(bits, Qt::Key_Tab);
        QCOMPARE(data.SettingsImage[24], std::uint8_t(7));
    }

    void loadCancelled()
    {
        ProgramData data;
        data.SettingsImage = startImage();
        ScriptedDialogs dialogs;
        TMain window(data, &dialogs);
        const QStringList before = controlValues(window);
        // No answer was queued, so the scripted dialog acts as if the user had cancelled it.
        window.LoadSettings->trigger();
        QCOMPARE(dialogs.openDialogs, 1);
        QCOMPARE(dialogs.boxes.size(), 0);
        QCOMPARE(controlValues(window), before);
        QCOMPARE(data.SettingsImage, startImage());
    }

    void loadFailure_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("no such file") << "missing.zam";
        QTest::newRow("a folder") << "folder.zam";
        QTest::newRow("no such folder") << "nowhere/settings.zam";
#ifdef Q_OS_WIN
        QTest::newRow("a named pipe nobody serves") << "\\\\.\\pipe\\zam-no-settings";
        QTest::newRow("the NUL device") << "\\\\.\\NUL";
        QTest::newRow("a reserved name") << "NUL.zam";
#else
        QTest::newRow("a FIFO") << "fifo.zam";
        QTest::newRow("a device") << "/dev/null";
        QTest::newRow("a device without end") << "/dev/zero";
        QTest::newRow("larger than a settings file can be") << "big.zam";
        // A regular file whose reading fails: the kernel refuses to read the process's memory at
        // address 0.
        QTest::newRow("a read error") << "/proc/self/mem";
#endif
    }

    void loadFailure()
    {
        QFETCH(QString, name);
        // mkpath also succeeds when the folder already exists, so running this for each row does
        // no harm.
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("folder.zam")));
        // Device and pipe names are absolute and used as they are; the others are placed in the
        // temporary folder.
        const QString file
            = name.startsWith('/') || name.startsWith(QLatin1String("\\\\")) ? name : path(name);
        std::thread writer;
        // Shared by two threads, hence atomic. It tells the writer to give up once the load has
        // returned.
        std::atomic<bool> done { false };
        if (name == "big.zam") {
            // Valid in every line, so that a wrong load shows.
            QByteArray content("[ZAM SETTINGS FILES]\n\nMemory004 = 77\n");
            // Line ends pad the content to one byte more than 1 MiB. Empty lines are harmless, so
            // only the size can be the reason for refusing the file.
            content.append(1024 * 1024 + 1 - content.size(), '\n');
            QVERIFY(writeBytes(file, content));
        }
#ifdef Q_OS_UNIX
        if (name == "fifo.zam") {
            QVERIFY(::mkfifo(QFile::encodeName(file).constData(), 0600) == 0);
            // Should the loader open the FIFO, it gets a whole settings file after a while, so
            // that a wrong load shows instead of hanging.
            writer = std::thread([file, &done] {
                const QByteArray encoded = QFile::encodeName(file);
                // 300 tries with pauses of 10 ms last about 3 seconds, well beyond the one second
                // allowed to the load below.
                for (int i = 0; i < 300 && !done; ++i) {
                    // With O_NONBLOCK, opening a FIFO for writing fails at once while nobody reads
                    // it, instead of blocking. The loop can therefore keep looking at done, and
                    // the thread can be joined even if the loader never opens the FIFO.
                    const int fd = ::open(encoded.constData(), O_WRONLY | O_NONBLOCK);
                    if (fd >= 0) {
                        const QByteArray content("[ZAM SETTINGS FILES]\n\nMemory004 = 77\n");
                        [[maybe_unused]] auto n = ::write(fd, content.constData(), content.size());
                        ::close(fd);
                        return;
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
            });
        }
#endif
        ProgramData data;
        data.SettingsImage = startImage();
        ScriptedDialogs dialogs;
        TMain window(data, &dialogs);
        const QStringList before = controlValues(window);

        dialogs.openAnswers << file;
        QElapsedTimer timer;
        timer.start();
        window.LoadSettings->trigger();
        const qint64 elapsed = timer.elapsed();
        // The writer is stopped and joined before the first check. A failing check returns from
        // the function, and destroying a thread that is still joinable would end the whole
        // program.
        done = true;
        if (writer.joinable())
            writer.join();

        // Devices and FIFOs must be turned down promptly; waiting for a writer or reading an
        // endless device would exceed this limit.
        QVERIFY2(elapsed < 1000, "the load waited");
        QCOMPARE(dialogs.boxes.size(), 1);
        const auto &box = dialogs.boxes[0];
        QCOMPARE(box.text, QStringLiteral("Error opening file '%1' for reading").arg(file));
        QCOMPARE(box.title, QStringLiteral("ZAM Series 2"));
        QCOMPARE(box.icon, QMessageBox::Critical);
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // A failed load is all or nothing: the 77 offered by the big file and the FIFO must not
        // show up in any control or byte.
        QCOMPARE(controlValues(window), before);
        QCOMPARE(data.SettingsImage, startImage());
    }

    // The path is used as given: relative to the current folder, with any characters.
    void pathUsedUnchanged()
    {
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir.path()));
        // The name holds letters outside ASCII, quotes and a literal %1. The %1 would be replaced
        // if the path became part of a pattern on which arg() is called again.
        const QString name = QStringLiteral("Einstellungen \u00fc %1 '\u20ac'.zam");
        QVERIFY(writeBytes(name, "[ZAM SETTINGS FILES]\nMemory004 = 77\n"));

        ProgramData data;
        ScriptedDialogs dialogs;
        TMain window(data, &dialogs);
        window.LoadSettingsFromFile(name);
        QCOMPARE(data.SettingsImage[4], std::uint8_t(77));

        // There is no folder "sub", so opening fails. The box must show the relative path just as
        // passed, not an absolute form of it.
        window.LoadSettingsFromFile(QStringLiteral("sub/") + name);
        QVERIFY(QDir::setCurrent(previous));
        QCOMPARE(dialogs.boxes.size(), 1);
        QCOMPARE(dialogs.boxes[0].text,
            QStringLiteral(
                "Error opening file 'sub/Einstellungen \u00fc %1 '\u20ac'.zam' for reading"));
    }

    // 23 is the value address 6 has by default, so it marks the rows where no file was loaded. The
    // files give 41 and 42, which tells which of them was read.
    void startup_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("separator"); // what MemEdit006 shows after construction
        QTest::addColumn<bool>("failed");

        QTest::newRow("no argument") << QStringList() << 23 << false;
        QTest::newRow("one argument") << QStringList { "first.zam" } << 41 << false;
        QTest::newRow("two arguments, only the first counts")
            << QStringList { "first.zam", "second.zam" } << 41 << false;
        // The second file exists, but it is no substitute for a first one that fails.
        QTest::newRow("a file that cannot be opened")
            << QStringList { "missing.zam", "second.zam" } << 23 << true;
    }

    void startup()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, separator);
        QFETCH(bool, failed);
        QVERIFY(writeBytes(path("first.zam"), "[ZAM SETTINGS FILES]\n\nMemory006 = 41\n"));
        // Reading this file by mistake would show twice: as 42 at address 6 and as 9 at address 4,
        // which no row expects to change.
        QVERIFY(writeBytes(
            path("second.zam"), "[ZAM SETTINGS FILES]\n\nMemory006 = 42\nMemory004 = 9\n"));
        for (QString &a : arguments)
            a = path(a);

        ProgramData data;
        ScriptedDialogs dialogs;
        // The file is loaded inside the constructor, so all the checks that follow can be made
        // without showing the window.
        TMain window(data, arguments, &dialogs);

        QCOMPARE(control<QLineEdit>(window, "MemEdit006")->text(), QString::number(separator));
        QCOMPARE(data.SettingsImage[6], std::uint8_t(separator));
        QCOMPARE(data.SettingsImage[4], zam::kDefaultSettings[4]);
        QCOMPARE(dialogs.boxes.size(), failed ? 1 : 0);
        if (failed) {
            QCOMPARE(dialogs.boxes[0].text,
                QStringLiteral("Error opening file '%1' for reading").arg(arguments.first()));
            QVERIFY(!dialogs.boxes[0].windowVisible);
        }
        // Start-up goes on: the window works as ever.
        showAndActivate(&window);
        QVERIFY(window.isVisible());
    }

    // The real box at start-up, before the window exists on screen; start-up then goes on.
    void startupErrorBoxComesFirst()
    {
        ProgramData data;
        // This must exist before the window: no scripted dialogs are passed, so the real box opens
        // within the constructor and has to be answered there for the constructor to return.
        ModalAnswer answer;
        TMain window(data, QStringList { path("missing.zam") });
        QVERIFY(answer.seen);
        QVERIFY(!window.isVisible());
        QCOMPARE(answer.title, QStringLiteral("ZAM Series 2"));
        QCOMPARE(answer.text,
            QStringLiteral("Error opening file '%1' for reading").arg(path("missing.zam")));
        QCOMPARE(answer.icon, QMessageBox::Critical);
        QCOMPARE(data.SettingsImage, zam::kDefaultSettings);
    }

    // Random control values, saved and loaded into a fresh window, give the same controls and
    // the same image.
    void roundTrip()
    {
        // The fixed seed makes each run use the same values, so a failure can be repeated.
        QRandomGenerator random(20240601);
        for (int n = 0; n < 12; ++n) {
            ProgramData data;
            ScriptedDialogs dialogs;
            TMain window(data, &dialogs);
            for (const auto &c : window.settingControls()) {
                if (c.list) {
                    c.list->setCurrentIndex(random.bounded(c.list->count()));
                    continue;
                }
                const auto lower = zam::fieldLowerBound(c.address.first, c.address.count);
                const auto upper = zam::fieldUpperBound(c.address.first, c.address.count);
                // The + 1 makes the upper bound reachable: bounds of 0 and 255 give a remainder
                // from 0 to 255. The sum is done in 64 bits because a four-byte field spans up to
                // 2^32 values.
                const auto value = lower + qint64(random.generate64() % quint64(upper - lower + 1));
                c.edit->setText(QString::number(value));
            }
            // As the user leaves each control, its value reaches the image.
            showAndActivate(&window);
            // Moving to a control leaves the one before it, which stores that one's value.
            for (const auto &c : window.settingControls())
                window.moveFocusTo(c.widget);
            // The last control has no successor in the loop, so the focus goes on to a button to
            // make it store its value as well.
            window.moveFocusTo(window.GetButton);

            const QString file = path(QStringLiteral("round%1.zam").arg(n));
            dialogs.saveAnswers << file;
            window.SaveSettings->trigger();
            QCOMPARE(dialogs.boxes.size(), 0);

            ProgramData fresh;
            ScriptedDialogs freshDialogs;
            // The second window has its own image with the defaults, so whatever matches the first
            // window's random values can only have come through the file.
            TMain loaded(fresh, &freshDialogs);
            freshDialogs.openAnswers << file;
            loaded.LoadSettings->trigger();
            QCOMPARE(controlValues(loaded), controlValues(window));
            QCOMPARE(fresh.SettingsImage, data.SettingsImage);
        }
    }
};

// QTEST_MAIN supplies the application object that the widgets need. The moc output is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSettingsLoad)
#include "tst_settingsload.moc"
