#include "history/modules.h"

#include "files/settingsapply.h"
#include "history/modulelabel.h"

#include <QSet>

#include <algorithm>

namespace zam::history {

QString sourceText(const Entry &entry)
{
    return entry.kind == Kind::Verify ? QStringLiteral("Verified Send") : kindName(entry.kind);
}

QString siteCodeOf(const Image &image)
{
    // The edit box shows the four bytes as one number, first byte highest, whatever its bounds;
    // read straight from them, so that listing a fleet builds no other setting's text.
    const quint32 code = quint32(image[20]) << 24 | quint32(image[21]) << 16
        | quint32(image[22]) << 8 | quint32(image[23]);
    return QString::number(code);
}

bool sameSiteCode(const QString &shown, const QString &asked)
{
    bool a = false, b = false;
    const qulonglong x = shown.trimmed().toULongLong(&a);
    const qulonglong y = asked.trimmed().toULongLong(&b);
    if (a && b)
        return x == y;
    return shown.trimmed() == asked.trimmed();
}

std::vector<ModuleState> moduleStates(Store &store, const QString &siteCode)
{
    std::vector<ModuleState> modules;
    std::vector<Entry> latest = store.latestOfModules();
    // A store may keep an older key for some of a module's entries (recorded before runs of
    // blanks were folded): the newest of each key as it is now.
    std::stable_sort(latest.begin(), latest.end(),
        [](const Entry &a, const Entry &b) { return a.time > b.time; });
    QSet<QString> seen;
    for (Entry &e : latest) {
        const QString key = labelKey(e.label);
        if (seen.contains(key))
            continue;
        seen.insert(key);
        ModuleState m;
        m.image = imageFromEntry(e, kDefaultSettings);
        m.siteCode = siteCodeOf(m.image);
        if (!siteCode.isEmpty() && !sameSiteCode(m.siteCode, siteCode))
            continue;
        m.entry = std::move(e);
        modules.push_back(std::move(m));
    }
    // Each key made once, not at every comparison of the sort.
    std::vector<std::pair<QString, std::size_t>> order;
    order.reserve(modules.size());
    for (std::size_t i = 0; i < modules.size(); ++i)
        order.emplace_back(labelKey(modules[i].entry.label), i);
    std::sort(order.begin(), order.end());
    std::vector<ModuleState> sorted;
    sorted.reserve(modules.size());
    for (const auto &[key, i] : order)
        sorted.push_back(std::move(modules[i]));
    return sorted;
}

std::vector<ModuleDrift> driftFrom(const std::vector<ModuleState> &modules, const Image &standard)
{
    std::vector<ModuleDrift> drift;
    for (const ModuleState &m : modules) {
        // Where the module's revision has no address, the standard stands in for it.
        std::vector<SettingRow> rows
            = differingFromStandard(standard, imageFromEntry(m.entry, standard));
        if (!rows.empty())
            drift.push_back({ m, std::move(rows) });
    }
    return drift;
}

} // namespace zam::history
