#include "cli/commands.h"

#include "app/portlist.h"
#include "app/portmemory.h"
#include "cli/linkports.h"
#include "files/safesave.h"
#include "files/settingsapply.h"
#include "files/settingswriter.h"
#include "link/linkmessage.h"
#include "link/serialport.h"
#include "link/transactions.h"
#include "model/controlname.h"
#include "model/fieldtable.h"

#include <QFile>
#include <QString>

#include <cstdio>
#include <memory>
#include <optional>
#include <unistd.h>

namespace {

void say(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

void print(const std::string &data)
{
    std::fwrite(data.data(), 1, data.size(), stdout);
    std::fflush(stdout);
}

// The paragraphs of the window's boxes, on a terminal: a raw CR would send the cursor back over
// the first sentence.
constexpr auto kParagraph = "\n\n";

std::optional<std::string> readSettingsFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        say(QStringLiteral("Error opening file '%1' for reading").arg(path));
        return std::nullopt;
    }
    return file.readAll().toStdString();
}

// The module's port for one command, with the trace and the progress line wrapped around it.
class Link
{
public:
    Link(const QString &name, bool trace)
        : m_name(name)
        , m_serial(portLocation(listSerialPorts(), name))
    {
        zam::Port *port = &m_serial;
        if (trace) {
            m_trace = std::make_unique<TracePort>(*port, stderr);
            port = m_trace.get();
        }
        // The trace and a progress line would overwrite each other.
        m_progress = std::make_unique<ProgressPort>(
            *port, !trace && isatty(STDERR_FILENO) ? stderr : nullptr);
    }

    zam::Port &port() { return *m_progress; }
    ProgressPort &progress() { return *m_progress; }

    // Opens the port; on failure says why and gives the exit status.
    std::optional<int> open()
    {
        try {
            port().open();
        } catch (const std::exception &e) {
            fail(zam::LinkStatus::NotOpened, QString::fromUtf8(e.what()));
            return kExitNotOpened;
        }
        return std::nullopt;
    }

    int fail(zam::LinkStatus status, const QString &reason = {})
    {
        m_progress->finish();
        say(linkStatusMessage(status, m_name, reason, QLatin1String(kParagraph)).text);
        return status == zam::LinkStatus::NotOpened ? kExitNotOpened : kExitNoAnswer;
    }

private:
    QString m_name;
    SerialPort m_serial;
    std::unique_ptr<TracePort> m_trace;
    std::unique_ptr<ProgressPort> m_progress;
};

int admittedCount(char revision)
{
    int count = 0;
    for (int a = 0; a < zam::kAddressCount; ++a)
        count += zam::addressAdmitted(a, revision) ? 1 : 0;
    return count;
}

std::optional<QString> chosenPort(const CliOptions &options)
{
    if (!options.port.isEmpty())
        return options.port;
    const auto remembered = PortMemory::read();
    if (remembered && !remembered->isEmpty())
        return *remembered;
    say(QStringLiteral(
        "No port given and none remembered: name one with --port (see zamctl ports)."));
    return std::nullopt;
}

// Opens the chosen port, runs one transaction on it and closes it. A failure is said on standard
// error and becomes the exit status.
template <typename Transaction> int onModule(const CliOptions &options, Transaction &&transaction)
{
    const auto name = chosenPort(options);
    if (!name)
        return kExitUsage;
    Link link(*name, options.trace);
    if (const auto failed = link.open())
        return *failed;
    try {
        const zam::PortCloser closer(link.port());
        const zam::LinkStatus status = transaction(link);
        link.progress().finish();
        if (status != zam::LinkStatus::Done)
            return link.fail(status);
    } catch (const zam::PortError &e) {
        link.progress().finish();
        say(QString::fromUtf8(e.what()));
        return kExitNoAnswer;
    }
    return kExitDone;
}

// Identification and then the read of every admitted address into data, the port open.
zam::LinkStatus readModule(Link &link, zam::ProgramData &data)
{
    const zam::LinkStatus status = zam::identify(link.port(), data);
    if (status != zam::LinkStatus::Done)
        return status;
    link.progress().begin("Reading", admittedCount(data.DeviceRevision));
    return zam::readAll(link.port(), data);
}

// A Get as the freshly started window runs it; on success the image it then holds.
int getModule(const CliOptions &options, zam::ProgramData &data)
{
    const int status = onModule(options, [&data](Link &link) { return readModule(link, data); });
    if (status == kExitDone)
        data.SettingsImage = zam::imageAfterGet(data);
    return status;
}

bool saveFile(const QString &path, const std::string &content)
{
    switch (saveFileSafely(path, content)) {
    case SaveResult::Done:
        return true;
    case SaveResult::CannotCreate:
        say(QStringLiteral("Error opening file for writing"));
        return false;
    case SaveResult::WriteFailed:
        say(QStringLiteral("Error writing to settings file"));
        return false;
    }
    return false;
}

int runPorts()
{
    for (const QString &name : portNames(listSerialPorts()))
        print(name.toLocal8Bit().toStdString() + "\n");
    return kExitDone;
}

int runIdentify(const CliOptions &options)
{
    zam::ProgramData data;
    const int status
        = onModule(options, [&data](Link &link) { return zam::identify(link.port(), data); });
    if (status == kExitDone)
        print(zam::identityText(data) + "\n");
    return status;
}

int runGet(const CliOptions &options)
{
    zam::ProgramData data;
    if (const int status = getModule(options, data); status != kExitDone)
        return status;
    const std::string content = zam::writeSettingsFile(zam::valuesAfterGet(data.SettingsImage));
    if (options.output.isEmpty()) {
        print(content);
        return kExitDone;
    }
    return saveFile(options.output, content) ? kExitDone : kExitUsage;
}

int runSend(const CliOptions &options)
{
    const auto bytes = readSettingsFile(options.operands[0]);
    if (!bytes)
        return kExitUsage;
    zam::ProgramData data;
    data.SettingsImage = zam::applySettingsFile(zam::kDefaultSettings, *bytes);

    const int status = onModule(options, [&](Link &link) {
        zam::LinkStatus result = zam::identify(link.port(), data);
        if (result == zam::LinkStatus::Done) {
            link.progress().begin("Sending", admittedCount(data.DeviceRevision));
            result = zam::writeAll(link.port(), data);
        }
        if (result == zam::LinkStatus::Done && options.verify) {
            link.progress().begin("Verifying", admittedCount(data.DeviceRevision));
            result = zam::readAll(link.port(), data);
        }
        return result;
    });
    if (status != kExitDone)
        return status;
    if (!options.verify)
        return kExitDone;

    int mismatches = 0;
    for (int a = 0; a < zam::kAddressCount; ++a) {
        if (!zam::addressAdmitted(a, data.DeviceRevision)
            || data.ReceivedImage[a] == data.SettingsImage[a])
            continue;
        ++mismatches;
        say(QString::asprintf(
            "Memory %03d: sent %d, read back %d", a, data.SettingsImage[a], data.ReceivedImage[a]));
    }
    if (mismatches != 0) {
        say(QStringLiteral("Verify failed: %1 address(es) differ.").arg(mismatches));
        return kExitDifferent;
    }
    return kExitDone;
}

int runImage(const CliOptions &options)
{
    const auto bytes = readSettingsFile(options.operands[0]);
    if (!bytes)
        return kExitUsage;
    const zam::Image image = zam::applySettingsFile(zam::kDefaultSettings, *bytes);
    std::string out;
    for (int a = 0; a < zam::kAddressCount; ++a) {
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
    if (value.index < 0 || value.index >= static_cast<int>(field.items.size()))
        return {};
    return std::string(field.items[static_cast<std::size_t>(value.index)]);
}

int runDiff(const CliOptions &options)
{
    std::optional<std::vector<zam::ControlValue>> module;
    std::vector<zam::ControlValue> sides[2];
    for (int i = 0; i < 2; ++i) {
        const QString &operand = options.operands[i];
        if (operand == QLatin1String("module")) {
            if (!module) {
                zam::ProgramData data;
                if (const int status = getModule(options, data); status != kExitDone)
                    return status;
                module = zam::valuesAfterGet(data.SettingsImage);
            }
            sides[i] = *module;
        } else {
            const auto bytes = readSettingsFile(operand);
            if (!bytes)
                return kExitUsage;
            // What the window shows after starting with the file.
            sides[i] = zam::shownValues(zam::applySettingsFile(zam::kDefaultSettings, *bytes));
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
        if (!fields[f].caption2.empty())
            caption += " " + std::string(fields[f].caption2);
        out += caption + "\t" + zam::addressLabel(fields[f].name) + "\t" + a + "\t" + b + "\n";
    }
    print(out);
    return out.empty() ? kExitDone : kExitDifferent;
}

} // namespace

int runCommand(const CliOptions &options)
{
    const QString &c = options.command;
    if (c == QLatin1String("ports"))
        return runPorts();
    if (c == QLatin1String("identify"))
        return runIdentify(options);
    if (c == QLatin1String("get"))
        return runGet(options);
    if (c == QLatin1String("send"))
        return runSend(options);
    if (c == QLatin1String("image"))
        return runImage(options);
    if (c == QLatin1String("diff"))
        return runDiff(options);
    return kExitUsage;
}
