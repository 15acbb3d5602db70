#include "cli/modulecommands.h"

#include "cli/commands.h"
#include "cli/jsonlines.h"
#include "cli/output.h"
#include "cli/settingsinput.h"
#include "cli/teamhistory.h"
#include "files/settingsapply.h"
#include "history/modulelabel.h"
#include "history/modules.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

using zam::history::ModuleState;

// Fields from outside, separated by tabs: none can pass for a column or a line of its own.
void printFields(const QStringList &fields)
{
    QStringList safe;
    for (const QString &field : fields)
        safe << shown(field);
    print(safe.join(QLatin1Char('\t')).toUtf8().toStdString() + "\n");
}

// Local time for people; moduleJson writes the same moment in UTC with milliseconds.
QString when(const zam::history::Entry &e)
{
    return e.time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Who recorded it: the laptop's user@host, and the account that uploaded it where the server
// says.
QString who(const zam::history::Entry &e)
{
    // The account is added only where it tells something new: user anna on host lab1 gives
    // anna@lab1, and an upload by the account bench gives anna@lab1 (by bench).
    QString text = e.user + QLatin1Char('@') + e.host;
    if (!e.uploadedBy.isEmpty() && e.uploadedBy != e.user)
        text += QStringLiteral(" (by %1)").arg(e.uploadedBy);
    return text;
}

// A module's line as both commands print it: label, Site Code (or why the settings are unknown),
// where they come from, when, by whom, and the site.
void printModule(const ModuleState &m)
{
    printFields({ m.entry.label, m.unknown.isEmpty() ? m.siteCode : m.unknown,
        zam::history::sourceText(m.entry) + QStringLiteral(" #") + QString::number(m.entry.id),
        when(m.entry), who(m.entry), m.entry.site });
}

// A module's line of command ("modules" or "drift").
QJsonObject moduleJson(const QString &command, const ModuleState &m)
{
    const zam::history::Entry &e = m.entry;
    QJsonObject o = JsonLines::line(command, QStringLiteral("module"));
    o.insert(QStringLiteral("label"), e.label);
    o.insert(QStringLiteral("site"), e.site);
    o.insert(QStringLiteral("siteCode"),
        m.unknown.isEmpty() ? QJsonValue(m.siteCode) : QJsonValue(QJsonValue::Null));
    o.insert(QStringLiteral("unknown"),
        m.unknown.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(m.unknown));
    o.insert(QStringLiteral("entry"), qint64(e.id));
    o.insert(QStringLiteral("uuid"), e.uuid);
    o.insert(QStringLiteral("source"), zam::history::kindName(e.kind));
    o.insert(QStringLiteral("time"), e.time.toUTC().toString(Qt::ISODateWithMs));
    o.insert(QStringLiteral("user"), e.user);
    o.insert(QStringLiteral("host"), e.host);
    o.insert(QStringLiteral("port"), e.port);
    o.insert(QStringLiteral("series"), QString(QLatin1Char(e.series)));
    o.insert(QStringLiteral("revision"), QString(QLatin1Char(e.revision)));
    o.insert(QStringLiteral("uploadedBy"),
        e.uploadedBy.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(e.uploadedBy));
    return o;
}

struct Listing
{
    std::vector<ModuleState> modules;
    // Why these are this computer's modules and not the team's; empty when the team answered or
    // there is none.
    QString unanswered;
};

// The labelled modules from the history, or nullopt after saying why not (with --json also in
// the command's result line).
std::optional<Listing> modulesOf(
    const CliOptions &options, zam::history::Recorder &history, const TeamHistory *team)
{
    const auto fail = [&](const QString &message) {
        if (options.json)
            JsonLines::writeFailure(
                options.command, JsonLines::Failure::HistoryUnreadable, message, kExitUsage);
        else // what came before was a warning; this is why the command ends
            say(QStringLiteral("zamctl: %1: the history cannot be read, so no module is reported.")
                    .arg(options.command));
        return std::nullopt;
    };
    QString unusable;
    zam::history::Store *store = history.store(&unusable);
    if (!store)
        return fail(unusable); // the reason is said as the warning
    // A damaged file moved aside on opening leaves a new, empty history: an answer from it would
    // be an all-clear about modules it knows nothing of.
    if (const QString moved = history.takeWarning(); !moved.isEmpty()) {
        say(QStringLiteral("zamctl: ") + moved);
        return fail(moved);
    }
    Listing listing;
    try {
        listing.modules = zam::history::moduleStates(*store, options.site);
    } catch (const zam::history::HistoryError &e) {
        say(QString::fromUtf8(e.what()));
        return fail(QString::fromUtf8(e.what()));
    }
    if (team)
        listing.unanswered = team->unanswered();
    if (team && !team->notice().isEmpty()) {
        // A script reading the lines must not take this computer's modules for the team's.
        say(QStringLiteral("zamctl: warning: ") + team->notice());
        if (options.json) {
            QJsonObject o = JsonLines::line(options.command, QStringLiteral("warning"));
            o.insert(QStringLiteral("message"), team->notice());
            JsonLines::write(o);
        }
    }
    return listing;
}

// The end of a listing without the team's answer: what was listed is this computer's, which is
// no answer, least of all an all-clear.
int failUnanswered(const CliOptions &options, const QString &message)
{
    say(QStringLiteral("zamctl: %1: %2").arg(options.command, message));
    if (options.json)
        JsonLines::writeFailure(
            options.command, JsonLines::Failure::ServerUnanswered, message, kExitUsage);
    return kExitUsage;
}

} // namespace

int runModules(const CliOptions &options, zam::history::Recorder &history, const TeamHistory *team)
{
    const auto listing = modulesOf(options, history, team);
    if (!listing)
        return kExitUsage;
    for (const ModuleState &m : listing->modules) {
        if (options.json) {
            QJsonObject o = moduleJson(options.command, m);
            QJsonArray settings;
            for (const zam::history::SettingRow &row : zam::history::settingRows(m.image)) {
                QJsonObject s;
                s.insert(QStringLiteral("caption"), row.caption);
                s.insert(QStringLiteral("address"), row.address);
                s.insert(QStringLiteral("value"), row.value);
                settings.append(s);
            }
            o.insert(QStringLiteral("settings"), settings);
            JsonLines::write(o);
            continue;
        }
        // The settings themselves: zamctl history show ID.
        printModule(m);
    }
    if (!listing->unanswered.isEmpty())
        return failUnanswered(options,
            listing->unanswered
                + QStringLiteral(". The modules listed are this computer's alone; the team's "
                                 "are not known."));
    return kExitDone;
}

int runDrift(const CliOptions &options, zam::history::Recorder &history, const TeamHistory *team)
{
    const QString &path = options.operands[0];
    const SettingsInput file = readSettingsInput(path);
    if (!file.bytes) {
        if (options.json)
            JsonLines::writeFailure(
                options.command, JsonLines::Failure::FileError, file.refusal, kExitUsage);
        return kExitUsage;
    }
    // The standard as the window holds it after starting with the file.
    const zam::Image standard = zam::applySettingsFile(zam::kDefaultSettings, *file.bytes);
    const auto listing = modulesOf(options, history, team);
    if (!listing)
        return kExitUsage;
    const auto drift = zam::history::driftFrom(listing->modules, standard);
    for (const zam::history::ModuleDrift &d : drift) {
        if (options.json) {
            QJsonObject o = moduleJson(options.command, d.module);
            QJsonArray differences;
            for (const zam::history::SettingRow &row : d.rows) {
                QJsonObject s;
                s.insert(QStringLiteral("caption"), row.caption);
                s.insert(QStringLiteral("address"), row.address);
                s.insert(QStringLiteral("standard"), row.value);
                s.insert(QStringLiteral("module"), row.other);
                differences.append(s);
            }
            o.insert(QStringLiteral("differences"), differences);
            JsonLines::write(o);
            continue;
        }
        printModule(d.module);
        if (!d.module.unknown.isEmpty())
            printFields({ QString(), d.module.unknown });
        for (const zam::history::SettingRow &row : d.rows)
            printFields({ QString(), row.caption, row.address, row.value, row.other });
    }
    if (!listing->unanswered.isEmpty())
        return failUnanswered(options,
            listing->unanswered
                + QStringLiteral(". %1 of %2 labelled module(s) of this computer's history alone "
                                 "differ from %3; the team's modules are not known.")
                      .arg(drift.size())
                      .arg(listing->modules.size())
                      .arg(path));
    say(QStringLiteral("%1 of %2 labelled module(s) differ from %3.")
            .arg(drift.size())
            .arg(listing->modules.size())
            .arg(path));
    return drift.empty() ? kExitDone : kExitDifferent;
}

int runModule(const CliOptions &options, zam::history::Recorder &history, const TeamHistory *team)
{
    using namespace zam::history;
    const bool relabel = options.operands[0] == QLatin1String("relabel");
    const QString label = cleanLabel(options.operands[1]);
    const QString newLabel = relabel ? cleanLabel(options.operands[2]) : QString();
    const QString where = options.site.trimmed().isEmpty()
        ? QStringLiteral(" (of no site)")
        : QStringLiteral(" at \"%1\"").arg(options.site.trimmed());
    QString unusable;
    Store *store = history.store(&unusable);
    if (!store) {
        say(QStringLiteral("zamctl: ") + unusable);
        return kExitUsage;
    }
    std::vector<ModuleState> modules;
    try {
        modules = moduleStates(*store);
    } catch (const HistoryError &e) {
        say(QStringLiteral("zamctl: ") + QString::fromUtf8(e.what()));
        return kExitUsage;
    }
    // Whether OLD is a module, NEW one already, and what OLD holds are the team's to say.
    if (team && !team->unanswered().isEmpty()) {
        say(QStringLiteral("zamctl: module: %1. Nothing was recorded: relabel and retire go by "
                           "the team's modules.")
                .arg(team->unanswered()));
        return kExitUsage;
    }
    const auto find = [&](const QString &l) -> const ModuleState * {
        for (const ModuleState &m : modules) {
            if (moduleKey(m.entry.site, m.entry.label) == moduleKey(options.site, l))
                return &m;
        }
        return nullptr;
    };
    const ModuleState *module = find(label);
    if (!module) {
        say(QStringLiteral("zamctl: no module is labelled \"%1\"%2 in the history.")
                .arg(label, where));
        return kExitUsage;
    }
    if (relabel && find(newLabel)) {
        say(QStringLiteral("zamctl: \"%1\"%2 already names a module; retire it first.")
                .arg(newLabel, where));
        return kExitUsage;
    }
    if (relabel && sameLabel(label, newLabel)) {
        say(QStringLiteral("zamctl: \"%1\" and \"%2\" are the same label.").arg(label, newLabel));
        return kExitUsage;
    }
    std::vector<std::int64_t> ids;
    for (const Entry &e : relabelEntries(*module, newLabel, QString::fromLatin1(kProgramCli))) {
        QString failure;
        ids.push_back(history.record(e, &failure));
        if (ids.back() == 0) {
            say(QStringLiteral("zamctl: ") + failure);
            return kExitNotKept;
        }
    }
    if (!relabel) {
        print(QStringLiteral("Retired \"%1\"%2: entry #%3.\n")
                  .arg(label, where)
                  .arg(ids[0])
                  .toUtf8()
                  .toStdString());
        return kExitDone;
    }
    print(QStringLiteral("Relabelled \"%1\" to \"%2\"%3: entries #%4 and #%5.\n")
              .arg(label, newLabel, where)
              .arg(ids[0])
              .arg(ids[1])
              .toUtf8()
              .toStdString());
    return kExitDone;
}
