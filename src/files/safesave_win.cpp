// Special files, writing in place and the replacement on Windows: the reserved device names and
// \\.\ paths, CreateFileW, FlushFileBuffers and MoveFileExW.
#include "files/safesave_p.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

#include <windows.h>

namespace safesave {

namespace {

// How long a replace waits for another program (a virus scanner, a search indexer) that has just
// opened the new file or the target to let go of it.
constexpr int kBusyWaitMs = 1000;
constexpr int kBusyPollMs = 50;
// The marks of the old file that its replacement takes over; it is new content for a backup all
// the same.
constexpr DWORD kKeptAttributes
    = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

const wchar_t *wide(const QString &text)
{
    return reinterpret_cast<const wchar_t *>(text.utf16());
}

// The file a symbolic link names, through every link; the path itself otherwise.
QString followLinks(const QString &path)
{
    QString target = path;
    QFileInfo info(path);
    for (int depth = 0; depth < 32 && info.isSymbolicLink(); ++depth) {
        target = info.symLinkTarget();
        info.setFile(target);
    }
    return target;
}

bool inDeviceNamespace(const QString &path)
{
    return path.startsWith(QLatin1String("\\\\.\\")) || path.startsWith(QLatin1String("//./"));
}

// The last part of the path: after the last separator or a drive's colon.
QString lastPart(const QString &path)
{
    qsizetype start = qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    if (start < 0 && path.size() >= 2 && path.at(1) == QLatin1Char(':'))
        start = 1;
    return path.mid(start + 1);
}

// The device a reserved name stands for, in every folder and with any extension ("nul.zam",
// "COM1 .txt", "Lpt2.tar.gz"), as Windows reads a name: trailing colons and blanks go, then
// everything from the first dot, then blanks again. Empty for any other name.
QString reservedDevice(const QString &path)
{
    if (path.startsWith(QLatin1String("\\\\?\\")))
        return {}; // a path that asks for the file by its very name
    QString name = lastPart(path);
    while (name.endsWith(QLatin1Char(':')) || name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    name = name.section(QLatin1Char('.'), 0, 0);
    while (name.endsWith(QLatin1Char(' ')))
        name.chop(1);
    static const QRegularExpression reserved(
        QStringLiteral("^(CON|PRN|AUX|NUL|CONIN\\$|CONOUT\\$|COM[0-9\u00b9\u00b2\u00b3]|"
                       "LPT[0-9\u00b9\u00b2\u00b3])$"),
        QRegularExpression::CaseInsensitiveOption);
    return reserved.match(name).hasMatch() ? name.toUpper() : QString();
}

// The name Windows' own calls take for a file: absolute, cleaned and with the prefix that lifts
// the limit of 260 characters, as Qt's file calls use it, so both reach the same file.
QString systemPath(const QString &path)
{
    const QString absolute
        = QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    if (absolute.startsWith(QLatin1String("\\\\?\\")))
        return absolute;
    if (absolute.startsWith(QLatin1String("\\\\")))
        return QStringLiteral("\\\\?\\UNC\\") + absolute.mid(2);
    return QStringLiteral("\\\\?\\") + absolute;
}

bool writeAll(HANDLE file, const char *data, qint64 size)
{
    while (size > 0) {
        const DWORD chunk = DWORD(qMin<qint64>(size, 1 << 20));
        DWORD written = 0;
        if (!WriteFile(file, data, chunk, &written, nullptr) || written == 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

// What another program that has the target open says: a file open without leave to delete it
// cannot be replaced. Windows says it in more than one way.
bool busy(DWORD error)
{
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION
        || error == ERROR_ACCESS_DENIED;
}

} // namespace

bool isSpecialFile(const QString &path)
{
    const QString target = followLinks(path);
    return inDeviceNamespace(target) || !reservedDevice(target).isEmpty();
}

SaveResult writeInPlace(const QString &path, const std::string &content, ReaderWait)
{
    // Opened by the name as given, which Windows reads as the device it means. Qt puts \\?\ before
    // every name, and under that prefix a reserved name is a file of that name. A device that is
    // not there (no COM7) fails here; no file of its name is made.
    const QString name = QDir::toNativeSeparators(followLinks(path));
    const HANDLE file = CreateFileW(wide(name), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return SaveResult::CannotCreate;
    bool done = writeAll(file, content.data(), static_cast<qint64>(content.size()));
    // A system that no longer reserves the name opened a file: it ends where the content does.
    if (done && GetFileType(file) == FILE_TYPE_DISK)
        done = SetEndOfFile(file);
    CloseHandle(file);
    return done ? SaveResult::Done : SaveResult::WriteFailed;
}

struct Replacement::Private
{
    QString given;
    QString target; // the file a link names, as Windows' calls take it
    QString temporary; // the new file; empty when the target is written in place
    HANDLE file = INVALID_HANDLE_VALUE;
    bool committed = false;
};

Replacement::Replacement(const QString &path)
    : d(std::make_unique<Private>())
{
    d->given = path;
}

Replacement::~Replacement()
{
    if (d->file != INVALID_HANDLE_VALUE)
        CloseHandle(d->file);
    if (!d->committed && !d->temporary.isEmpty())
        DeleteFileW(wide(d->temporary));
}

bool Replacement::open()
{
    const QString final = followLinks(d->given);
    d->target = systemPath(final);
    const DWORD attributes = GetFileAttributesW(wide(d->target));
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    // A file its user may not write keeps its bytes, as a copy onto it would leave it: the new
    // file does not take its place just because the folder allows that.
    if (exists && (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)))
        return false;

    const QString folder = QFileInfo(d->target).absolutePath();
    const QString name = QFileInfo(final).fileName();
    DWORD error = ERROR_FILE_EXISTS;
    for (int attempt = 0; attempt < 16 && error == ERROR_FILE_EXISTS; ++attempt) {
        const QString candidate = QDir::toNativeSeparators(folder) + QLatin1Char('\\') + name
            + QLatin1Char('.')
            + QString::number(QRandomGenerator::global()->generate() & 0xffffff, 16)
            + QStringLiteral(".tmp");
        // Nobody else writes or removes it while it is being written.
        d->file = CreateFileW(wide(candidate), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
            FILE_ATTRIBUTE_NORMAL, nullptr);
        if (d->file != INVALID_HANDLE_VALUE) {
            d->temporary = candidate;
            return true;
        }
        error = GetLastError();
    }
    // A file its user may write, in a folder where no new file can be made beside it, is written
    // in place as a last resort: refusing would keep the user from saving over it at all.
    if (!exists || error != ERROR_ACCESS_DENIED)
        return false;
    d->file = CreateFileW(wide(d->target), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (d->file == INVALID_HANDLE_VALUE)
        return false;
    return SetEndOfFile(d->file);
}

bool Replacement::write(const char *data, qint64 size)
{
    return writeAll(d->file, data, size);
}

bool Replacement::commit()
{
    // Qt's own save lets a failed flush pass: the bytes may then never reach the disk, and the
    // file put in place would be cut after a crash.
    const bool flushed = FlushFileBuffers(d->file);
    const bool closed = CloseHandle(d->file);
    d->file = INVALID_HANDLE_VALUE;
    if (!flushed || !closed)
        return false;
    if (d->temporary.isEmpty())
        return d->committed = true;

    // One rename, told to be done on the disk before it returns. ReplaceFileW would keep more of
    // the old file, but it is no single step where it matters: Wine's moves the old file aside
    // first and leaves it there under a name of its own when the rename then fails. What a user
    // sets on a settings file, hidden or not, goes to the new file before it takes the name.
    const DWORD attributes = GetFileAttributesW(wide(d->target));
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & kKeptAttributes))
        SetFileAttributesW(
            wide(d->temporary), (attributes & kKeptAttributes) | FILE_ATTRIBUTE_ARCHIVE);
    QDeadlineTimer deadline(kBusyWaitMs);
    for (;;) {
        if (MoveFileExW(wide(d->temporary), wide(d->target),
                MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return d->committed = true;
        if (!busy(GetLastError()) || deadline.hasExpired())
            return false;
        QThread::msleep(kBusyPollMs);
    }
}

} // namespace safesave

QString qtOpenName(const QString &path)
{
    // Qt takes a \\.\ name as it is and prefixes every other one with \\?\, under which no name is
    // a device.
    const QString device = safesave::reservedDevice(safesave::followLinks(path));
    return device.isEmpty() ? path : QStringLiteral("\\\\.\\") + device;
}
