#include "history/historystore.h"

#include <array>

namespace zam::history {

namespace {

struct KindName
{
    Kind kind;
    const char *name;
};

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
