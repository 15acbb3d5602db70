#include "cli/commands.h"
#include "cli/console.h"

#include "cli/doctor.h"
#include "cli/historycommands.h"
#include "cli/jsonlines.h"
#include "cli/linkports.h"
#include "cli/modulecommands.h"
#include "cli/output.h"
#include "cli/settingsinput.h"
#include "cli/teamhistory.h"
#include "files/safesave.h"
#include "files/settingsapply.h"
#include "files/settingswriter.h"
#include "history/entrysettings.h"
#include "history/recorder.h"
#include "history/sendjournal.h"
#include "link/linkmessage.h"
#include "link/sendsequence.h"
#include "link/serialport.h"
#include "link/transactions.h"
#include "ports/portdoctor.h"
#include "model/controlname.h"
#include "model/fieldtable.h"
#include "ports/portlist.h"
#include "ports/portmemory.h"

#include <QJsonArray>
#include <QString>

#include <cstdio>
#include <memory>
#include <optional>

namespace {

// The paragraphs of the window's boxes, on a terminal: a raw CR would send the cursor back over
// the first sentence.
constexpr auto kParagraph = "\n\n";

using JsonLines::Failure;

// What --json prints at the end of a command that talks to a module: the fields gathered on the
// way, and the first failure with its code. The human messages still go to standard error.
struct Report
{
    QJsonObject fields;
    std::optional<Failure> failure;
    QString message;
};

// Shared by the whole process and not cleared here, so it fits one runCommand per process: a
// second would start with the first one's fields and failure.
Report g_report;

// The first failure wins: a later call changes neither code nor message, so the JSON line names
// the earliest cause.
void failWith(Failure failure, const QString &message)
{
    if (g_report.failure)
        return;
    g_report.failure = failure;
    g_report.message = message;
}

// Unlike failWith, the last call wins: inserting a key that is already there replaces its value.
void report(const QString &key, const QJsonValue &value)
{
    g_report.fields.insert(key, value);
}

// One number per address in address order, so a reader of the JSON finds address 84 at index 84.
QJsonArray imageArray(const zam::Image &image)
{
    QJsonArray bytes;
    for (const std::uint8_t b : image)
        bytes.append(b);
    return bytes;
}

Failure openFailure(zam::OpenFailure kind)
{
    // There is no default label, so a compiler can point out a kind added to the enum later. Other
    // leaves the switch and gets the general code.
    switch (kind) {
    case zam::OpenFailure::Missing:
        return Failure::NoSuchPort;
    case zam::OpenFailure::Denied:
        return Failure::PermissionDenied;
    case zam::OpenFailure::Busy:
        return Failure::PortBusy;
    case zam::OpenFailure::Other:
        break;
    }
    return Failure::NotOpened;
}

std::optional<std::string> readSettingsFile(const QString &path)
{
    SettingsInput input = readSettingsInput(path);
    if (!input.bytes)
        failWith(Failure::FileError, input.refusal);
    return std::move(input.bytes);
}

// The module's port for one command, with the trace and the progress line wrapped around it.
class Link
{
public:
    Link(const QString &name, bool trace)
        : m_name(name)
        , m_serial(resolvePortLocation(name))
    {
        zam::Port *port = &m_serial;
        if (trace) {
            m_serial.setTrace([](const QString &line) { TracePort::note(stderr, line); });
            m_trace = std::make_unique<TracePort>(*port, stderr);
            port = m_trace.get();
        }
        // The trace and a progress line would overwrite each other.
        m_progress = std::make_unique<ProgressPort>(
            *port, !trace && console::drawsInPlace(stderr) ? stderr : nullptr);
    }

    // The outermost layer. Traffic has to go through it to be counted and traced; using m_serial
    // directly would bypass both.
    zam::Port &port() { return *m_progress; }
    const QString &name() const { return m_name; }
    ProgressPort &progress() { return *m_progress; }

    // Opens the port; on failure says why and gives the exit status.
    std::optional<int> open()
    {
        try {
            port().open();
        } catch (const zam::PortOpenError &e) {
            // Must be set before fail(), which prefers it to the code it derives from the status.
            // Handlers are tried in order, so this one stands before the general one, which knows
            // no kind.
            failureCode = openFailure(e.kind());
            fail(zam::LinkStatus::NotOpened, QString::fromUtf8(e.what()));
            return kExitNotOpened;
        } catch (const std::exception &e) {
            fail(zam::LinkStatus::NotOpened, QString::fromUtf8(e.what()));
            return kExitNotOpened;
        }
        return std::nullopt;
    }

    // Says why the link failed, keeps the failure for the JSON line and returns the exit status.
    // The progress line is finished first so that the message does not run into it.
    int fail(zam::LinkStatus status, const QString &reason = {})
    {
        m_progress->finish();
        const QString text
            = linkStatusMessage(status, m_name, reason, QLatin1String(kParagraph)).text;
        say(text);
        // Where the status is neither NotOpened nor NotSent, the last read decides: no bytes at
        // all means NoAnswer, while some bytes mean that something replied, but not properly.
        Failure failure = status == zam::LinkStatus::NotOpened ? Failure::NotOpened
            : status == zam::LinkStatus::NotSent               ? Failure::NotSent
            : m_progress->lastRead() == 0                      ? Failure::NoAnswer
                                                               : Failure::BadReply;
        // simplified() folds the blank lines between paragraphs into single spaces for the JSON
        // message. A failureCode set by the caller changes only the JSON code; the exit status
        // still follows from the link status.
        failWith(failureCode.value_or(failure), text.simplified());
        return status == zam::LinkStatus::NotOpened ? kExitNotOpened : kExitNoAnswer;
    }

    // The code a failure of the step under way is reported with, when the link's status alone
    // would say less (the backup's read, the read back).
    std::optional<Failure> failureCode;

private:
    QString m_name;
    // Declared before its wrappers because members are destroyed in reverse order: the progress
    // and trace layers go before the port they were built on.
    SerialPort m_serial;
    std::unique_ptr<TracePort> m_trace;
    std::unique_ptr<ProgressPort> m_progress;
};

// An explicit --port comes before the remembered port, and a remembered but empty name counts as
// none. With neither, the failure is already said when nullopt comes back.
std::optional<QString> chosenPort(const CliOptions &options)
{
    if (!options.port.isEmpty())
        return options.port;
    const auto remembered = PortMemory::read();
    if (remembered && !remembered->isEmpty())
        return *remembered;
    const QString text = QStringLiteral(
        "No port given and none remembered: name one with --port (see zamctl ports).");
    say(text);
    failWith(Failure::NoPort, text);
    return std::nullopt;
}

// Opens the chosen port, runs one transaction on it and closes it. A failure is said on standard
// error and becomes the exit status. A history the transaction records into starts opening once
// the port is open: while the module answers, and never for a port that did not open. (Not
// sooner: the port's lock file is synced to disk, which waits for every file change then.)
template <typename Transaction>
int onModule(const CliOptions &options, Transaction &&transaction,
    zam::history::Recorder *history = nullptr)
{
    const auto name = chosenPort(options);
    if (!name)
        return kExitUsage;
    report(QStringLiteral("port"), *name);
    Link link(*name, options.trace);
    if (const auto failed = link.open())
        return *failed;
    if (history)
        history->openAhead();
    try {
        const zam::PortCloser closer(link.port());
        const zam::LinkStatus status = transaction(link);
        link.progress().finish();
        if (status != zam::LinkStatus::Done)
            return link.fail(status);
    } catch (const zam::PortError &e) {
        link.progress().finish();
        say(QString::fromUtf8(e.what()));
        failWith(Failure::PortFailed, QString::fromUtf8(e.what()));
        return kExitNoAnswer;
    }
    return kExitDone;
}

// Called as soon as a module has identified itself, so series and revision are in the JSON line
// even when a later step fails.
void reportIdentity(const zam::ProgramData &data)
{
    report(QStringLiteral("series"), QString(QLatin1Char(data.DeviceSeries)));
    report(QStringLiteral("revision"), QString(QLatin1Char(data.DeviceRevision)));
}

// Identification and then the read of every admitted address into data, the port open; the
// Get recorded.
zam::LinkStatus readModule(Link &link, zam::ProgramData &data, zam::history::Recorder &history)
{
    using zam::history::Kind;
    const zam::LinkStatus identified = zam::identify(link.port(), data);
    if (identified == zam::LinkStatus::Done)
        reportIdentity(data);
    // The entry is made even when identification failed, so the attempt is recorded with its
    // status; the last argument tells the recorder whether the identity in data counts.
    zam::history::Entry entry
        = history.entry(Kind::Get, link.name(), data, identified == zam::LinkStatus::Done);
    entry.status = identified;
    if (identified != zam::LinkStatus::Done) {
        history.record(entry);
        return identified;
    }
    // The progress total covers just the addresses this revision admits, not the whole image.
    link.progress().begin("Reading", zam::admittedCount(data.DeviceRevision));
    int failedAddress = -1;
    entry.status = zam::readAll(link.port(), data, failedAddress);
    entry.failedAddress = failedAddress;
    // What arrived before a break is kept as received bytes, but the entry gets an image only
    // after a complete read. A Get that broke off therefore leaves an entry without one.
    entry.received
        = zam::history::bytesRead(data.ReceivedImage, data.DeviceRevision, failedAddress);
    if (entry.status == zam::LinkStatus::Done)
        entry.image = zam::imageAfterGet(data);
    // An id of 0 means that nothing was recorded. The JSON line then has no entry field, and the
    // Get still succeeds, since the link's status is what is returned.
    if (const std::int64_t id = history.record(entry); id != 0)
        report(QStringLiteral("entry"), static_cast<qint64>(id));
    return entry.status;
}

// A Get as the freshly started window runs it; on success the image it then holds.
int getModule(const CliOptions &options, zam::ProgramData &data, zam::history::Recorder &history)
{
    const int status = onModule(
        options, [&](Link &link) { return readModule(link, data, history); }, &history);
    if (status == kExitDone)
        data.SettingsImage = zam::imageAfterGet(data);
    return status;
}

int runPorts()
{
    // The same ports as doctor looks at: under ZAMCFG_ROOT, that tree's.
    for (const QString &name : portNames(portsUnder(SystemRoots::current())))
        print(shown(name).toUtf8().toStdString() + "\n");
    return kExitDone;
}

int runIdentify(const CliOptions &options)
{
    zam::ProgramData data;
    const int status = onModule(options, [&data](Link &link) {
        const zam::LinkStatus identified = zam::identify(link.port(), data);
        if (identified == zam::LinkStatus::Done)
            reportIdentity(data);
        return identified;
    });
    if (status == kExitDone && !options.json)
        print(shown(QString::fromLatin1(zam::identityText(data))).toUtf8().toStdString()
            + "\n");
    return status;
}

int runGet(const CliOptions &options, zam::history::Recorder &history)
{
    zam::ProgramData data;
    if (const int status = getModule(options, data, history); status != kExitDone)
        return status;
    const std::string content = zam::writeSettingsFile(zam::valuesAfterGet(data.SettingsImage));
    // Reported before any file is written, so the JSON line carries the image even when the save
    // below fails.
    report(QStringLiteral("image"), imageArray(data.SettingsImage));
    // With --json the settings travel in the line; a file is still written where -o names one.
    if (options.output.isEmpty() || (options.json && options.output == QLatin1String("-"))) {
        if (!options.json)
            print(content);
        return kExitDone;
    }
    // By now the module was read and the Get handed to the history, so a failed save costs only
    // the file.
    if (!saveFile(options.output, content)) {
        failWith(Failure::FileError, QStringLiteral("Error writing to %1").arg(options.output));
        return kExitUsage;
    }
    report(QStringLiteral("file"), options.output);
    return kExitDone;
}

// The command's side of a Send: each step on the port with its own progress line.
class CliSendLink : public zam::SendLink
{
public:
    explicit CliSendLink(Link &link)
        : m_link(link)
    {
    }
    // Starts a new progress line sized for the step and hands out the same port each time. A step
    // that is neither Backup nor Send is shown as verifying.
    zam::Port &port(zam::StepKind step, int frames) override
    {
        m_link.progress().begin(step == zam::StepKind::Backup ? "Backing up"
                : step == zam::StepKind::Send                 ? "Sending"
                                                              : "Verifying",
            frames);
        return m_link.port();
    }

private:
    // Only a reference: the Link belongs to onModule and outlives this object, which is local to
    // the transaction.
    Link &m_link;
};

// Sends image as the window's Send does: identify, the backup unless --no-backup, the write,
// the read back with --verify; each recorded. restoredFrom: the entry the image came from, 0 for
// a file.
int sendImage(const CliOptions &options, const zam::Image &image, std::int64_t restoredFrom,
    zam::history::Recorder &history)
{
    zam::ProgramData data;
    zam::SendResult result;
    std::optional<zam::history::RecorderJournal> journal;
    const int status = onModule(options, [&](Link &link) {
        journal.emplace(history, link.name(), restoredFrom);
        zam::SendPlan plan;
        plan.image = image;
        plan.backup = !options.noBackup;
        // A byte the backup misread is left unwritten: only the read back can tell.
        plan.verify = options.verify || options.changedOnly;
        plan.changedOnly = options.changedOnly;
        const zam::LinkStatus identified = zam::identify(link.port(), data);
        if (identified == zam::LinkStatus::Done)
            reportIdentity(data);
        if (identified != zam::LinkStatus::Done) {
            zam::Step sent;
            sent.status = identified;
            sent.image = image;
            journal->record(sent);
            return identified;
        }
        plan.series = data.DeviceSeries;
        plan.revision = data.DeviceRevision;
        CliSendLink sendLink(link);
        result = zam::sendSettings(sendLink, *journal, plan);
        if (result.end == zam::SendEnd::BackupFailed)
            link.failureCode = Failure::BackupFailed;
        else if (result.end == zam::SendEnd::Incomplete)
            link.failureCode = Failure::Incomplete;
        else if (result.end == zam::SendEnd::VerifyFailed)
            link.failureCode = Failure::VerifyFailed;
        if (!result.portError.empty())
            throw zam::PortError(result.portError);
        return result.status;
    }, &history);
    const auto id = [](std::int64_t id) {
        return id != 0 ? QJsonValue(static_cast<qint64>(id)) : QJsonValue();
    };
    report(QStringLiteral("backup"), id(result.backupId));
    report(QStringLiteral("send"), id(result.sendId));
    const bool verify = options.verify || options.changedOnly;
    if (verify)
        report(QStringLiteral("verify"), id(result.verifyId));
    if (result.written()) {
        report(QStringLiteral("sent"), result.sent);
        if (result.changedOnly)
            report(QStringLiteral("already_set"),
                zam::admittedCount(data.DeviceRevision) - static_cast<int>(result.toWrite.size()));
    }
    if (result.end == zam::SendEnd::BackupNotKept) {
        // Said here, with the way out; not again as the history's warning at the end.
        history.takeWarning();
        say(QStringLiteral("zamctl: the backup could not be kept, nothing was written "
                           "(--no-backup sends without one)."));
        say(QStringLiteral("zamctl: ") + journal->failure());
        failWith(Failure::BackupNotKept,
            QStringLiteral("the backup could not be kept, nothing was written: ")
                + journal->failure());
        return kExitNotKept;
    }
    if (status != kExitDone)
        return status;
    if (result.changedOnly)
        say(result.toWrite.empty()
                ? QStringLiteral("Already set: nothing written.")
                : QStringLiteral("%1 address(es) written; the other %2 already held their value.")
                      .arg(result.sent)
                      .arg(zam::admittedCount(data.DeviceRevision) - result.sent));
    if (!verify)
        return kExitDone;

    QJsonArray mismatches;
    for (int a : result.mismatches) {
        say(QString::asprintf(
            "Memory %03d: sent %d, read back %d", a, image[a], result.readBack[a]));
        mismatches.append(QJsonObject { { QStringLiteral("address"), a },
            { QStringLiteral("sent"), image[a] }, { QStringLiteral("read"), result.readBack[a] } });
    }
    report(QStringLiteral("mismatches"), mismatches);
    if (!result.mismatches.empty()) {
        const QString text
            = QStringLiteral("Verify failed: %1 address(es) differ.").arg(result.mismatches.size());
        say(text);
        failWith(Failure::VerifyMismatch, text);
        return kExitDifferent;
    }
    return kExitDone;
}

int runSend(const CliOptions &options, zam::history::Recorder &history)
{
    // Read before any port is opened, so an unreadable file leaves the module untouched. The file
    // is applied over the built-in settings, not over what the module holds now.
    const auto bytes = readSettingsFile(options.operands[0]);
    if (!bytes)
        return kExitUsage;
    report(QStringLiteral("file"), options.operands[0]);
    return sendImage(options, zam::applySettingsFile(zam::kDefaultSettings, *bytes), 0, history);
}

int runRestore(const CliOptions &options, zam::history::Recorder &history)
{
    QString why;
    const auto entry = historyEntry(options.operands[0], history, &why);
    if (!entry) {
        // Why, as said: the history may not even open, which says nothing of the entry.
        failWith(Failure::NoEntry,
            why.isEmpty() ? QStringLiteral("no history entry %1").arg(options.operands[0]) : why);
        return kExitUsage;
    }
    report(QStringLiteral("restored_from"), static_cast<qint64>(entry->id));
    if (!zam::history::entryBytes(*entry)) {
        const QString text = QStringLiteral("History entry %1 holds no complete settings: its "
                                            "transfer ended early.")
                                 .arg(entry->id);
        say(text);
        failWith(Failure::NoEntry, text);
        return kExitUsage;
    }
    return sendImage(
        options, zam::history::imageFromEntry(*entry, zam::kDefaultSettings), entry->id, history);
}

int runImage(const CliOptions &options)
{
    const auto bytes = readSettingsFile(options.operands[0]);
    if (!bytes)
        return kExitUsage;
    const zam::Image image = zam::applySettingsFile(zam::kDefaultSettings, *bytes);
    std::string out;
    for (int a = 0; a < zam::kAddressCount; ++a) {
        // Room to spare: "084 255" with its newline and terminating null takes 9 of the 16
        // characters.
        char line[16];
        std::snprintf(line, sizeof line, "%03d %d\n", a, image[a]);
        out += line;
    }
    print(out);
    return kExitDone;
}

// A control's value as the window shows it: an edit box's text, a list's chosen item.
std::string shownText(const zam::SettingField &field, const zam::ControlValue &value)
{
    if (field.kind == zam::ControlKind::EditBox)
        return value.text;
    // An index outside the list, such as -1 for no choice, shows as empty text. Two sides without
    // a valid choice therefore compare as equal.
    if (value.index < 0 || value.index >= static_cast<int>(field.items.size()))
        return {};
    return std::string(field.items[static_cast<std::size_t>(value.index)]);
}

int runDiff(const CliOptions &options, zam::history::Recorder &history)
{
    // Files are read first: one that is refused must not cost the module a Get.
    std::optional<std::string> files[2];
    for (int i = 0; i < 2; ++i) {
        const QString &operand = options.operands[i];
        if (operand == QLatin1String("module") || operand.startsWith(QLatin1String("history:")))
            continue;
        files[i] = readSettingsFile(operand);
        if (!files[i])
            return kExitUsage;
    }
    std::optional<std::vector<zam::ControlValue>> module;
    std::vector<zam::ControlValue> sides[2];
    for (int i = 0; i < 2; ++i) {
        const QString &operand = options.operands[i];
        if (operand == QLatin1String("module")) {
            if (!module) {
                zam::ProgramData data;
                if (const int status = getModule(options, data, history); status != kExitDone)
                    return status;
                module = zam::valuesAfterGet(data.SettingsImage);
            }
            sides[i] = *module;
        } else if (operand.startsWith(QLatin1String("history:"))) {
            const auto entry = historyEntry(operand.mid(8), history);
            if (!entry)
                return kExitUsage;
            if (!zam::history::entryBytes(*entry)) {
                say(QStringLiteral("History entry %1 holds no complete settings.").arg(entry->id));
                return kExitUsage;
            }
            // What the window shows after loading the entry.
            sides[i]
                = zam::valuesAfterGet(zam::history::imageFromEntry(*entry, zam::kDefaultSettings));
        } else {
            // What the window shows after starting with the file.
            sides[i] = zam::shownValues(zam::applySettingsFile(zam::kDefaultSettings, *files[i]));
        }
    }
    const auto fields = zam::settingFields();
    std::string out;
    for (std::size_t f = 0; f < fields.size(); ++f) {
        const std::string a = shownText(fields[f], sides[0][f]);
        const std::string b = shownText(fields[f], sides[1][f]);
        if (a == b)
            continue;
        std::string caption(fields[f].caption);
        if (!fields[f].caption2.empty()) {
            caption += ' ';
            caption += fields[f].caption2;
        }
        out += caption + "\t" + zam::addressLabel(fields[f].name) + "\t" + a + "\t" + b + "\n";
    }
    print(out);
    return out.empty() ? kExitDone : kExitDifferent;
}

int runOn(const CliOptions &options, zam::history::Recorder &history, const TeamHistory &team)
{
    const QString &c = options.command;
    // The history is written once the module has answered, and opens meanwhile (onModule);
    // restore reads it first. With a team server, opening it also readies the upload after the
    // command, which must follow the command's own use of the history: it opens when needed.
    history.allowOpenAhead(!team.named());
    if (c == QLatin1String("restore"))
        history.openAhead();
    if (c == QLatin1String("ports"))
        return options.longList ? runPortsLong() : runPorts();
    if (c == QLatin1String("doctor"))
        return runDoctor(options);
    if (c == QLatin1String("identify"))
        return runIdentify(options);
    if (c == QLatin1String("get"))
        return runGet(options, history);
    if (c == QLatin1String("send"))
        return runSend(options, history);
    if (c == QLatin1String("image"))
        return runImage(options);
    if (c == QLatin1String("diff"))
        return runDiff(options, history);
    if (c == QLatin1String("history"))
        return runHistory(options, history, team.named() ? &team : nullptr);
    if (c == QLatin1String("restore"))
        return runRestore(options, history);
    if (c == QLatin1String("modules"))
        return runModules(options, history, team.named() ? &team : nullptr);
    if (c == QLatin1String("drift"))
        return runDrift(options, history, team.named() ? &team : nullptr);
    if (c == QLatin1String("module"))
        return runModule(options, history, team.named() ? &team : nullptr);
    return kExitUsage;
}

// The one line --json ends a command with: what was gathered, and how it ended.
void writeResult(const CliOptions &options, int status)
{
    if (!options.json || !takesJson(options.command))
        return;
    QJsonObject line = JsonLines::line(options.command, QStringLiteral("result"));
    for (auto it = g_report.fields.begin(); it != g_report.fields.end(); ++it)
        line.insert(it.key(), it.value());
    if (status == kExitDone)
        line.insert(QStringLiteral("ok"), true);
    else
        JsonLines::addFailure(line, g_report.failure.value_or(Failure::Usage),
            g_report.message.isEmpty() ? QStringLiteral("failed") : g_report.message);
    line.insert(QStringLiteral("label"),
        options.label.isEmpty() ? QJsonValue() : QJsonValue(options.label));
    line.insert(QStringLiteral("exit"), status);
    JsonLines::write(line);
}

} // namespace

int runCommand(const CliOptions &options)
{
    TeamHistory team(options);
    // An address with a password would show it in the process list and the shell history; one
    // that lets any server answer would give that server the password and the trail.
    const QString refused = team.addressProblem();
    if (!refused.isEmpty()) {
        say(QStringLiteral("zamctl: ") + refused);
        // A script reading the result line must still get one.
        failWith(Failure::Usage, refused);
        writeResult(options, kExitUsage);
        return kExitUsage;
    }
    if (const QString insecure = team.insecureWarning(); !insecure.isEmpty())
        say(QStringLiteral("zamctl: warning: ") + insecure);
    zam::history::Recorder history(QString::fromLatin1(zam::history::kProgramCli),
        team.named() ? team.opener() : zam::history::Recorder::Opener());
    history.setSite(options.site);
    if (options.command != QLatin1String("history"))
        history.setLabel(options.label);
    const bool sync = options.command == QLatin1String("history")
        && options.operands == QStringList { QStringLiteral("sync") };
    // Listings show what the server has: this computer's entries go up first.
    if ((options.command == QLatin1String("history") && options.operands.isEmpty())
        || options.command == QLatin1String("modules") || options.command == QLatin1String("drift"))
        team.uploadBeforeListing(history);
    const int status = sync ? team.sync(history) : runOn(options, history, team);
    if (!sync)
        team.uploadAfterCommand();
    writeResult(options, status);
    // A history that cannot be used stops no Get; it is said once, at the end.
    const QString trouble = history.takeWarning();
    if (!trouble.isEmpty())
        say(QStringLiteral("zamctl: warning: ") + trouble);
    return status;
}
