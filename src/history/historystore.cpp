/*
 * Holds the parts of the history that do not depend on where entries are stored: the names of the
 * kinds, the check of a recorded time against the server's, and the choice of each module's newest
 * telling entry, made through the virtual list().
 */
#include "history/historystore.h"

#include "history/modulelabel.h"

#include <QHash>

#include <array>

namespace zam::history {

namespace {

struct KindName
{
    Kind kind;
    const char *name;
};

// Serves both kindName() and kindFromName(), so a name written can be read back. A changed name
// would no longer match entries already stored.
constexpr std::array<KindName, 5> kKindNames = { {
    { Kind::Get, "Get" },
    { Kind::Send, "Send" },
    { Kind::Backup, "Backup" },
    { Kind::Verify, "Verify" },
    { Kind::Restore, "Restore" },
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
    // An upload follows its command within seconds, or waits for the server; it never comes
    // before the entry. Ten minutes allows for the server's own clock.
    constexpr qint64 kToleranceSeconds = 10 * 60;
    if (!entry.uploadedAt.isValid() || !entry.time.isValid())
        return {};
    const qint64 ahead = entry.uploadedAt.secsTo(entry.time);
    if (ahead <= kToleranceSeconds)
        return {};
    QString amount;
    // Each unit starts at two of itself, and adding half a unit rounds to the nearest: 5400 s
    // gives "90 min", 9000 s gives (9000 + 1800) / 3600 = "3 h".
    if (ahead >= 2 * 86400)
        amount = QStringLiteral("%1 days").arg((ahead + 43200) / 86400);
    else if (ahead >= 2 * 3600)
        amount = QStringLiteral("%1 h").arg((ahead + 1800) / 3600);
    else
        amount = QStringLiteral("%1 min").arg((ahead + 30) / 60);
    return QStringLiteral("clock off by %1").arg(amount);
}

} // namespace zam::history

namespace zam::history {

bool tellsSettings(const Entry &entry)
{
    if (entry.status != LinkStatus::Done || entry.begun || entry.stopped || entry.revision == 0
        || !entry.received)
        return false;
    // Send and Restore do not count, though they hold an image: it tells what was sent, not what
    // the module was found to hold.
    return entry.kind == Kind::Get || entry.kind == Kind::Backup
        || (entry.kind == Kind::Verify && entry.mismatches.empty());
}

std::vector<Entry> Store::latestOfModules()
{
    // Every entry, newest first: the first of each label is its newest.
    Filter all;
    all.limit = 0;
    QHash<QString, bool> seen;
    std::vector<Entry> latest;
    for (Entry &e : list(all)) {
        // An entry that tells nothing is passed over without marking its label as seen, so an
        // older Get of the same module still counts.
        const QString key = labelKey(e.label);
        if (key.isEmpty() || !tellsSettings(e) || seen.contains(key))
            continue;
        seen.insert(key, true);
        latest.push_back(std::move(e));
    }
    return latest;
}

} // namespace zam::history
