/*
 * Looks up recorded entries and prints them, either one by its number or a filtered list. Both
 * ways first ask the Recorder for its store, which may be null with a reason given, and both turn
 * a HistoryError into a message and an exit status. An entry then leaves as a JSON object built by
 * entryJson(), as a settings file, or as a line of padded columns. Failures are told to a person
 * through say() or the closing warning, and with --json also as a result line.
 */
#include "cli/historycommands.h"

#include "cli/commands.h"
#include "cli/jsonlines.h"
#include "cli/output.h"
#include "cli/teamhistory.h"
#include "files/settingsapply.h"
#include "files/settingswriter.h"
#include "history/entrysettings.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

using zam::history::Entry;

// An image that is not there becomes null, which a script can tell from an empty array. Bytes are
// written as numbers from 0 to 255.
QJsonValue bytesJson(const std::optional<zam::Image> &image)
{
    if (!image)
        return QJsonValue::Null;
    QJsonArray bytes;
    for (std::uint8_t b : *image)
        bytes.append(int(b));
    return bytes;
}

// A zero char means not known and gives an empty string instead of one holding a NUL. The cast
// keeps a char above 127 from turning negative where char is signed: 0xE9 becomes U+00E9.
QString charText(char c)
{
    return c == 0 ? QString() : QString(QChar(static_cast<unsigned char>(c)));
}

// An entry's line: "history" lists entries, "history show" shows one with its bytes.
QJsonObject entryJson(const Entry &e, bool withBytes)
{
    QJsonObject o
        = JsonLines::line(withBytes ? QStringLiteral("history show") : QStringLiteral("history"),
            QStringLiteral("entry"));
    o.insert(QStringLiteral("id"), qint64(e.id));
    o.insert(QStringLiteral("uuid"), e.uuid);
    o.insert(QStringLiteral("time"), e.time.toUTC().toString(Qt::ISODateWithMs));
    o.insert(QStringLiteral("kind"), zam::history::kindName(e.kind));
    o.insert(QStringLiteral("port"), e.port);
    o.insert(QStringLiteral("series"), charText(e.series));
    o.insert(QStringLiteral("revision"), charText(e.revision));
    o.insert(QStringLiteral("status"), int(e.status));
    o.insert(QStringLiteral("outcome"), zam::history::outcomeText(e));
    // Only a negative value means that no address failed; 0 is an address like the others and is
    // kept.
    o.insert(QStringLiteral("failedAddress"),
        e.failedAddress < 0 ? QJsonValue(QJsonValue::Null) : QJsonValue(e.failedAddress));
    o.insert(QStringLiteral("program"), e.program);
    o.insert(QStringLiteral("user"), e.user);
    o.insert(QStringLiteral("host"), e.host);
    o.insert(QStringLiteral("site"), e.site);
    o.insert(QStringLiteral("label"), e.label);
    // Always an array, empty when nothing differed, unlike "written" below, where null and an
    // empty array mean different things.
    QJsonArray mismatches;
    for (int a : e.mismatches)
        mismatches.append(a);
    o.insert(QStringLiteral("mismatches"), mismatches);
    // A Send that wrote only what its backup found otherwise: those addresses; null when it wrote
    // every address.
    QJsonValue written;
    if (e.written) {
        QJsonArray addresses;
        for (int a : *e.written)
            addresses.append(a);
        written = addresses;
    }
    o.insert(QStringLiteral("written"), written);
    // Id 0 stands for no entry, here and for the backup below, which is why historyEntry() refuses
    // it as well.
    o.insert(QStringLiteral("restoredFrom"),
        e.restoredFrom == 0 ? QJsonValue(QJsonValue::Null) : QJsonValue(qint64(e.restoredFrom)));
    o.insert(QStringLiteral("uploaded"), e.uploaded);
    // The server's own record, which a laptop cannot set; null for an entry only read here.
    o.insert(QStringLiteral("uploadedBy"),
        e.uploadedBy.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(e.uploadedBy));
    o.insert(QStringLiteral("uploadedAt"),
        e.uploadedAt.isValid() ? QJsonValue(e.uploadedAt.toUTC().toString(Qt::ISODateWithMs))
                               : QJsonValue(QJsonValue::Null));
    const QString clockOff = zam::history::clockOffText(e);
    o.insert(QStringLiteral("clockOff"),
        clockOff.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(clockOff));
    o.insert(QStringLiteral("backup"),
        e.backup == 0 ? QJsonValue(QJsonValue::Null) : QJsonValue(qint64(e.backup)));
    // The list's lines leave these two out altogether, and their kind in jsonlines.cpp does not
    // name them, so they are not added as null either.
    if (withBytes) {
        o.insert(QStringLiteral("received"), bytesJson(e.received));
        o.insert(QStringLiteral("image"), bytesJson(e.image));
    }
    return o;
}

// Pads but never cuts: "42" at width 6 gets four blanks, while a text of seven characters stays
// whole and pushes the later columns right.
QString padded(const QString &text, int width)
{
    return text.leftJustified(width);
}

} // namespace

std::optional<Entry> historyEntry(
    const QString &id, zam::history::Recorder &history, QString *failure)
{
    // Says the reason, copies it for a caller that wants it, and returns the empty value, so that
    // a failing path can be a single return.
    const auto fail = [failure](const QString &text) {
        say(text);
        if (failure)
            *failure = text;
        return std::nullopt;
    };
    bool ok = false;
    const qint64 number = id.toLongLong(&ok);
    // Text that is no number, or one too large for 64 bits, leaves ok false. A negative number
    // passes and is left for the store to look up.
    if (!ok || number == 0)
        return fail(
            QStringLiteral("No history entry %1: an entry is named by its number.").arg(id));
    QString unusable;
    zam::history::Store *store = history.store(&unusable);
    if (!store) {
        // Said as the warning at the end; a caller's report needs it now.
        if (failure)
            *failure = unusable;
        return std::nullopt;
    }
    try {
        auto entry = store->entry(number);
        // The result of fail() is not needed here, since entry is already empty and is what gets
        // returned.
        if (!entry)
            fail(QStringLiteral("No history entry %1 in %2.").arg(number).arg(store->location()));
        return entry;
    } catch (const zam::history::HistoryError &e) {
        return fail(QString::fromUtf8(e.what()));
    }
}

int runHistory(const CliOptions &options, zam::history::Recorder &history, const TeamHistory *team)
{
    if (options.operands.size() == 2) {
        QString failure;
        const auto entry = historyEntry(options.operands[1], history, &failure);
        // Without --json nothing more is printed, because historyEntry() has said the reason or
        // left it to the closing warning.
        if (!entry) {
            if (options.json)
                JsonLines::writeFailure(QStringLiteral("history show"),
                    history.store() ? JsonLines::Failure::NoEntry
                                    : JsonLines::Failure::HistoryUnreadable,
                    failure, kExitUsage);
            return kExitUsage;
        }
        // This comes before the check for complete settings, so an entry whose transfer ended
        // early can still be looked at as JSON.
        if (options.json) {
            JsonLines::write(entryJson(*entry, true));
            return kExitDone;
        }
        if (!zam::history::entryBytes(*entry)) {
            say(QStringLiteral("History entry %1 holds no complete settings: its transfer ended "
                               "early.")
                    .arg(entry->id));
            return kExitUsage;
        }
        // The file the window saves right after loading the entry.
        const std::string content = zam::writeSettingsFile(
            zam::valuesAfterGet(zam::history::imageFromEntry(*entry, zam::kDefaultSettings)));
        // Without an output file the settings themselves go to standard output, ready to be
        // redirected.
        if (options.output.isEmpty()) {
            print(content);
            return kExitDone;
        }
        return saveFile(options.output, content) ? kExitDone : kExitUsage;
    }

    // For a person this adds no message; each caller has seen to that. It only writes the JSON
    // result line and gives the status.
    const auto fail = [&](const QString &message) {
        if (options.json)
            JsonLines::writeFailure(QStringLiteral("history"),
                JsonLines::Failure::HistoryUnreadable, message, kExitUsage);
        return kExitUsage;
    };
    QString unusable;
    zam::history::Store *store = history.store(&unusable);
    if (!store)
        return fail(unusable); // the reason is said as the warning
    zam::history::Filter filter;
    filter.port = options.port;
    filter.text = options.site;
    filter.label = options.label;
    filter.limit = options.limit;
    std::vector<Entry> entries;
    try {
        // The whole list is read before the first line is printed, so an error from the store
        // cannot leave half a list behind.
        entries = store->list(filter);
    } catch (const zam::history::HistoryError &e) {
        say(QString::fromUtf8(e.what()));
        return fail(QString::fromUtf8(e.what()));
    }
    // The notice is only a warning: the list follows all the same.
    if (team && !team->notice().isEmpty())
        say(QStringLiteral("zamctl: warning: ") + team->notice());
    for (const Entry &e : entries) {
        // JSON takes the values as they are, without shown(), because JsonLines::write() sends
        // them through the escaping output layer.
        if (options.json) {
            JsonLines::write(entryJson(e, false));
            continue;
        }
        // Every field but the number and the time may come from another program's history.
        QString line = padded(QString::number(e.id), 6)
            + padded(e.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), 21)
            + padded(zam::history::kindName(e.kind), 8) + padded(shown(e.port), 14)
            + padded(shown(zam::history::moduleText(e)), 4)
            + padded(shown(zam::history::outcomeText(e)), 22) + shown(e.program);
        // The way back for a module left half-written: one command.
        if (e.interrupted && e.backup != 0)
            line += QStringLiteral("  backup #%1: zamctl restore %1").arg(e.backup);
        // With a team server, whose entries come from many computers: who and where as the
        // laptop says, who uploaded it as the server says, and what is still only here or was
        // recorded by a clock far off.
        if (team) {
            // The columns before the program take 6 + 21 + 8 + 14 + 4 + 22 = 75 characters, so 83
            // leaves eight for its name. A line with the restore hint is already longer than that,
            // and its team columns simply start further right.
            line = padded(line, 83) + padded(shown(e.user + QLatin1Char('@') + e.host), 24)
                + padded(e.uploadedBy.isEmpty() ? QString()
                                                : QStringLiteral("by ") + shown(e.uploadedBy),
                    16)
                + (e.uploaded ? zam::history::clockOffText(e) : QStringLiteral("not uploaded"));
        }
        // The module's label last: free text of any width.
        if (!e.label.isEmpty())
            line = line.trimmed() + QStringLiteral("  label: ") + shown(e.label);
        // Takes off the blanks that padding left at the end of the last column.
        print(line.trimmed().toUtf8().toStdString() + "\n");
    }
    // A list without entries counts as done too and prints no entry lines.
    return kExitDone;
}
