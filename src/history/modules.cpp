#include "history/modules.h"

#include "files/settingsapply.h"
#include "history/modulelabel.h"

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
    for (Entry &e : store.latestOfModules()) {
        ModuleState m;
        m.image = imageFromEntry(e, kDefaultSettings);
        m.siteCode = siteCodeOf(m.image);
        if (!siteCode.isEmpty() && !sameSiteCode(m.siteCode, siteCode))
            continue;
        m.entry = std::move(e);
        modules.push_back(std::move(m));
    }
    std::sort(modules.begin(), modules.end(), [](const ModuleState &a, const ModuleState &b) {
        return labelKey(a.entry.label) < labelKey(b.entry.label);
    });
    return modules;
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
