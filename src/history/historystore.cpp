/*
 * Names the kinds of entry, and judges entries by what they say of a module and which of two
 * counts as later. Store::latestOfModules() brings the judgements together: it lists the whole
 * history, drops the entries for which whatItTells() answers Nothing, and keeps for each module
 * the one laterWord() puts last. laterWord() rests in turn on clockOffText(), through clockOff(),
 * so a change to the clock tolerance also changes which entry speaks for a module.
 */
#include "history/historystore.h"

#include "history/modulelabel.h"

#include <QCoreApplication>
#include <QHash>

#include <array>

namespace zam::history {

namespace {

struct KindName
{
    Kind kind;
    const char *name;
};

// Both lookups search this one table, so a name given by kindName() is found again by
// kindFromName(). A kind without a row would get a null name.
constexpr std::array<KindName, 7> kKindNames = { {
    { Kind::Get, "Get" },
    { Kind::Send, "Send" },
    { Kind::Backup, "Backup" },
    { Kind::Verify, "Verify" },
    { Kind::Restore, "Restore" },
    { Kind::Relabel, "Relabel" },
    { Kind::Retire, "Retire" },
} };

} // namespace

QString kindName(Kind kind)
{
    for (const KindName &k : kKindNames) {
        if (k.kind == kind)
            return QString::fromLatin1(k.name);
    }
    return {};
}

std::optional<Kind> kindFromName(const QString &name)
{
    for (const KindName &k : kKindNames) {
        if (name == QLatin1String(k.name))
            return k.kind;
    }
    return std::nullopt;
}

} // namespace zam::history

namespace zam::history {

QString clockOffText(const Entry &entry)
{
    if (!entry.uploadedAt.isValid() || !entry.time.isValid())
        return {};
    // To the millisecond, as the server compares the two times: a whole-second count would call
    // an entry 600.5 s ahead on time where the server calls it off.
    const qint64 aheadMs = entry.uploadedAt.msecsTo(entry.time);
    // An entry uploaded after its recorded time gives a negative count and ends here too. At 600.5
    // s ahead, 600500 is above 600000 and the text says 10 min.
    if (aheadMs <= kClockToleranceSeconds * qint64(1000))
        return {};
    const qint64 ahead = aheadMs / 1000;
    QString amount;
    // Half a unit is added before each division to round to the nearest: 7199 s gives 120 min,
    // 7200 s gives 2 h.
    if (ahead >= 2 * 86400)
        amount = QCoreApplication::translate("HistoryText", "%1 days").arg((ahead + 43200) / 86400);
    else if (ahead >= 2 * 3600)
        amount = QCoreApplication::translate("HistoryText", "%1 h").arg((ahead + 1800) / 3600);
    else
        amount = QCoreApplication::translate("HistoryText", "%1 min").arg((ahead + 30) / 60);
    return QCoreApplication::translate("HistoryText", "clock off by %1").arg(amount);
}

} // namespace zam::history

namespace zam::history {

Tells whatItTells(const Entry &entry)
{
    switch (entry.kind) {
    case Kind::Send:
    case Kind::Restore:
        // A write cut short may have changed some addresses, so doubt gives Unknown here, where a
        // read below gives Nothing.
        if (entry.status != LinkStatus::Done || entry.begun || entry.stopped || !entry.image
            || entry.revision == 0)
            return Tells::Unknown;
        return Tells::Settings;
    case Kind::Get:
    case Kind::Backup:
    case Kind::Verify:
        if (entry.status != LinkStatus::Done || entry.begun || entry.stopped || entry.revision == 0
            || !entry.received)
            return Tells::Nothing;
        return Tells::Settings;
    case Kind::Relabel:
        // What was known under the old label: its settings, or that they were unknown.
        return entry.received && entry.revision != 0 ? Tells::Settings : Tells::Unknown;
    case Kind::Retire:
        return Tells::Gone;
    }
    return Tells::Nothing;
}

QString unknownText(const Entry &entry)
{
    // Whole sentences, for the translators.
    const bool restore = entry.kind == Kind::Restore;
    if (entry.failedAddress < 0)
        return restore ? QCoreApplication::translate("HistoryText", "unknown since partial Restore")
                       : QCoreApplication::translate("HistoryText", "unknown since partial Send");
    const QString address = QStringLiteral("%1").arg(entry.failedAddress, 3, 10, QLatin1Char('0'));
    return restore
        ? QCoreApplication::translate("HistoryText", "unknown since partial Restore at %1")
              .arg(address)
        : QCoreApplication::translate("HistoryText", "unknown since partial Send at %1")
              .arg(address);
}

bool laterWord(const Entry &a, const Entry &b)
{
    const bool aOff = clockOff(a), bOff = clockOff(b);
    // With just one clock off, a is later exactly when b is the one that is off, whatever the
    // times say.
    if (aOff != bOff)
        return bOff;
    if (a.time != b.time)
        return a.time > b.time;
    return a.id > b.id;
}

std::vector<Entry> Store::latestOfModules()
{
    Filter all;
    // 0 lifts the default limit of 100, which could leave out modules whose entries are all older.
    all.limit = 0;
    QHash<ModuleKey, std::size_t> byModule;
    std::vector<Entry> latest;
    for (Entry &e : list(all)) {
        const ModuleKey key = moduleKey(e.site, e.label);
        if (key.first.isEmpty() || whatItTells(e) == Tells::Nothing)
            continue;
        const auto found = byModule.constFind(key);
        if (found == byModule.constEnd()) {
            // The index is taken before push_back, so it is the new element's; it still holds
            // after the vector grows, as a pointer might not.
            byModule.insert(key, latest.size());
            latest.push_back(std::move(e));
        } else if (laterWord(e, latest[*found]))
            latest[*found] = std::move(e);
    }
    return latest;
}

} // namespace zam::history
