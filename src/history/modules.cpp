#include "history/modules.h"

#include "files/settingsapply.h"
#include "history/modulelabel.h"

#include <QHash>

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
    // blanks were folded): the later word of each key as it is now.
    std::vector<std::pair<ModuleKey, std::size_t>> order;
    order.reserve(latest.size());
    QHash<ModuleKey, std::size_t> byModule;
    for (std::size_t i = 0; i < latest.size(); ++i) {
        const ModuleKey key = moduleKey(latest[i].site, latest[i].label);
        const auto found = byModule.constFind(key);
        if (found == byModule.constEnd()) {
            byModule.insert(key, order.size());
            order.emplace_back(key, i);
        } else if (laterWord(latest[i], latest[order[*found].second]))
            order[*found].second = i;
    }
    std::sort(
        order.begin(), order.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[key, i] : order) {
        ModuleState m;
        const Tells tells = whatItTells(latest[i]);
        if (tells == Tells::Gone)
            continue; // retired: the label names no module now
        if (tells == Tells::Unknown) {
            m.image = kDefaultSettings;
            m.unknown = unknownText(latest[i]);
        } else {
            m.image = imageFromEntry(latest[i], kDefaultSettings);
            m.siteCode = siteCodeOf(m.image);
            if (!siteCode.isEmpty() && !sameSiteCode(m.siteCode, siteCode))
                continue;
        }
        m.entry = std::move(latest[i]);
        modules.push_back(std::move(m));
    }
    return modules;
}

std::vector<Entry> relabelEntries(
    const ModuleState &module, const QString &newLabel, const QString &program)
{
    Entry retire;
    retire.program = program;
    retire.site = module.entry.site;
    retire.series = module.entry.series;
    retire.revision = module.entry.revision;
    retire.kind = Kind::Retire;
    retire.label = module.entry.label;
    retire.otherLabel = cleanLabel(newLabel);
    std::vector<Entry> entries { retire };
    if (retire.otherLabel.isEmpty())
        return entries;
    Entry relabel = retire;
    relabel.kind = Kind::Relabel;
    relabel.label = retire.otherLabel;
    relabel.otherLabel = module.entry.label;
    if (module.unknown.isEmpty())
        relabel.received = module.image;
    else
        relabel.failedAddress = module.entry.failedAddress;
    entries.push_back(relabel);
    return entries;
}

std::vector<ModuleDrift> driftFrom(const std::vector<ModuleState> &modules, const Image &standard)
{
    std::vector<ModuleDrift> drift;
    for (const ModuleState &m : modules) {
        if (!m.unknown.isEmpty()) {
            drift.push_back({ m, {} });
            continue;
        }
        // Where the module's revision has no address, the standard stands in for it.
        std::vector<SettingRow> rows
            = differingFromStandard(standard, imageFromEntry(m.entry, standard));
        if (!rows.empty())
            drift.push_back({ m, std::move(rows) });
    }
    return drift;
}

} // namespace zam::history
