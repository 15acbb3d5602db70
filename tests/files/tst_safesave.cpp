// The safe save on real files, as the window's Save and zamctl's -o use it: the target complete or
// as it was, nothing left beside it, and on Windows the names that are devices written in place
// and never replaced. (tst_settingssave saves through the window; safesave-limits.sh, under
// tests/windows, has a Windows program's writes fail part-way.)
#include "files/safesave.h"

#include "specialfiles.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace {

// Longer than one page of the settings, and no two lines alike.
std::string content(char tag)
{
    std::string text = "[ZAM SETTINGS FILES]\n\n";
    for (int a = 0; a < 100; ++a)
        text += "Memory" + std::to_string(1000 + a).substr(1) + " = " + tag + "\n";
    return text;
}

QByteArray bytes(const std::string &text)
{
    return QByteArray::fromStdString(text);
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

bool writeBytes(const QString &path, const QByteArray &data)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size();
}

// Every entry of the folder, hidden and system ones too: a left-over temporary file, or a file
// made under a device's name, shows here. Qt lists a folder by the names the files have, not as
// devices.
QStringList entries(const QString &dir)
{
    return QDir(dir).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

#ifdef Q_OS_WIN
const wchar_t *wide(const QString &text)
{
    return reinterpret_cast<const wchar_t *>(text.utf16());
}

QString pipeName(const char *what)
{
    return QStringLiteral("\\\\.\\pipe\\zam-safesave-%1-%2")
        .arg(GetCurrentProcessId())
        .arg(QLatin1String(what));
}
#endif

} // namespace

class TestSafeSave : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }
    void cleanup() { m_dir.reset(); }

    void replacedWhole_data()
    {
        QTest::addColumn<QByteArray>("before"); // empty: no file yet
        QTest::newRow("a new file") << QByteArray();
        QTest::newRow("over an older file") << bytes(content('1'));
        QTest::newRow("over a longer file") << bytes(content('1') + content('1'));
    }

    void replacedWhole()
    {
        QFETCH(QByteArray, before);
        const QString path = m_dir->filePath(QStringLiteral("site.zam"));
        if (!before.isEmpty())
            QVERIFY(writeBytes(path, before));
        QCOMPARE(saveFileSafely(path, content('2')), SaveResult::Done);
        QCOMPARE(readBytes(path), bytes(content('2')));
        QCOMPARE(entries(m_dir->path()), QStringList { "site.zam" });
    }

    void cannotCreate_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("no such folder") << "nowhere/site.zam";
        QTest::newRow("a folder of that name") << "folder.zam";
    }

    void cannotCreate()
    {
        QFETCH(QString, name);
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("folder.zam")));
        QCOMPARE(saveFileSafely(m_dir->filePath(name), content('2')), SaveResult::CannotCreate);
        QCOMPARE(entries(m_dir->path()), QStringList { "folder.zam" });
        QCOMPARE(entries(m_dir->filePath(QStringLiteral("folder.zam"))), QStringList());
    }

    // A file its user may not write keeps its bytes, as a copy onto it would leave it, though the
    // folder would let a new file take its place.
    void readOnlyFileKept()
    {
#ifdef Q_OS_UNIX
        if (::geteuid() == 0)
            QSKIP("root writes any file; tst_settingssave saves as another user");
#endif
        const QString path = m_dir->filePath(QStringLiteral("standard.zam"));
        QVERIFY(writeBytes(path, bytes(content('1'))));
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadUser));
        QCOMPARE(saveFileSafely(path, content('2')), SaveResult::CannotCreate);
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(readBytes(path), bytes(content('1')));
        QCOMPARE(entries(m_dir->path()), QStringList { "standard.zam" });
    }

#ifdef Q_OS_WIN
    // Another program holds the target open, as an editor or a spreadsheet does: the new file
    // cannot take its place. The save fails and leaves the target whole and nothing beside it;
    // one that lets go within a moment, as a virus scanner does, lets the save through.
    void targetHeldOpen_data()
    {
        QTest::addColumn<int>("heldMs");
        QTest::addColumn<bool>("saved");
        QTest::newRow("held throughout") << 5000 << false;
        QTest::newRow("let go after a moment") << 300 << true;
    }

    void targetHeldOpen()
    {
        QFETCH(int, heldMs);
        QFETCH(bool, saved);
        const QString path = m_dir->filePath(QStringLiteral("open.zam"));
        QVERIFY(writeBytes(path, bytes(content('1'))));
        const HANDLE held = CreateFileW(wide(QDir::toNativeSeparators(path)), GENERIC_READ,
            FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
            nullptr);
        QVERIFY(held != INVALID_HANDLE_VALUE);
        std::thread release([held, heldMs] {
            Sleep(DWORD(heldMs));
            CloseHandle(held);
        });
        const SaveResult result = saveFileSafely(path, content('2'));
        release.join();
        QCOMPARE(result, saved ? SaveResult::Done : SaveResult::WriteFailed);
        QCOMPARE(readBytes(path), bytes(content(saved ? '2' : '1')));
        QCOMPARE(entries(m_dir->path()).join(" "), QStringLiteral("open.zam"));
    }

    // What Windows keeps of a file across a save stays: here its hidden mark.
    void attributesKept()
    {
        const QString path = m_dir->filePath(QStringLiteral("hidden.zam"));
        QVERIFY(writeBytes(path, bytes(content('1'))));
        QVERIFY(SetFileAttributesW(wide(QDir::toNativeSeparators(path)), FILE_ATTRIBUTE_HIDDEN));
        QCOMPARE(saveFileSafely(path, content('2')), SaveResult::Done);
        QCOMPARE(readBytes(path), bytes(content('2')));
        const DWORD attributes = GetFileAttributesW(wide(QDir::toNativeSeparators(path)));
        QVERIFY(attributes != INVALID_FILE_ATTRIBUTES);
        QVERIFY2(attributes & FILE_ATTRIBUTE_HIDDEN, "the hidden mark was lost");
        QCOMPARE(entries(m_dir->path()), QStringList { "hidden.zam" });
    }

    // A reserved name is the device in every folder and with any extension: what is saved there
    // goes to the device (NUL drops it), and no file of that name is made, which Windows' own
    // tools could not remove again. A name that only begins like one is a file as any other.
    void deviceNames_data()
    {
        QTest::addColumn<QString>("name"); // in the test's folder unless it starts with \\ or //
        QTest::addColumn<bool>("device");
        QTest::newRow("NUL") << "NUL" << true;
        QTest::newRow("nul.zam") << "nul.zam" << true;
        QTest::newRow("Nul .zam") << "Nul .zam" << true;
        QTest::newRow("NUL.tar.zam") << "NUL.tar.zam" << true;
        QTest::newRow("in a folder") << "sub/NUL.zam" << true;
        QTest::newRow("\\\\.\\NUL") << "\\\\.\\NUL" << true;
        QTest::newRow("//./nul") << "//./nul" << true;
        QTest::newRow("NULL.zam") << "NULL.zam" << false;
        QTest::newRow("nul-site.zam") << "nul-site.zam" << false;
        QTest::newRow("COM10.zam") << "COM10.zam" << false;
        QTest::newRow("console.zam") << "console.zam" << false;
        QTest::newRow("LPT.zam") << "LPT.zam" << false;
    }

    void deviceNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, device);
        const QString path = name.startsWith(QLatin1String("\\\\")) || name.startsWith("//")
            ? name
            : m_dir->filePath(name);
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("sub")));
        QCOMPARE(saveFileSafely(path, content('2')), SaveResult::Done);
        QStringList made = entries(m_dir->path()) + entries(m_dir->filePath(QStringLiteral("sub")));
        made.removeOne(QStringLiteral("sub"));
        if (device) {
            QCOMPARE(made, QStringList());
        } else {
            QCOMPARE(made, QStringList { name });
            QCOMPARE(readBytes(path), bytes(content('2')));
        }
    }

    // A named pipe is Windows' FIFO: its server gets the settings whole, and a pipe that no server
    // offers fails at once instead of waiting for one.
    void namedPipe()
    {
        const QString name = pipeName("served");
        FifoReader reader(name);
        QVERIFY(reader.isOpen());
        QCOMPARE(saveFileSafely(name, content('3'), ReaderWait::DoNotWait), SaveResult::Done);
        QCOMPARE(reader.readAll(), bytes(content('3')));
    }

    void namedPipeNobodyServes()
    {
        QElapsedTimer timer;
        timer.start();
        QCOMPARE(saveFileSafely(pipeName("nobody"), content('3')), SaveResult::CannotCreate);
        QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
    }
#endif

private:
    std::unique_ptr<QTemporaryDir> m_dir;
};

QTEST_GUILESS_MAIN(TestSafeSave)
#include "tst_safesave.moc"
