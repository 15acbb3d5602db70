/*
 * Turns history entries and settings images into what a user reads. entryBytes() decides whether
 * an entry has complete settings, and imageFromEntry() lays them over a base image. The row
 * functions decode an image into control values, one per setting, and shownText() renders each;
 * two images are compared by these texts. Nothing here keeps state.
 */
#include "history/entrysettings.h"

#include "files/settingsapply.h"
#include "model/controlname.h"
#include "model/fieldtable.h"

namespace zam::history {

namespace {

QString shownText(const SettingField &field, const ControlValue &value)
{
    if (field.kind == ControlKind::EditBox)
        return QString::fromStdString(value.text);
    // An index outside the item list, such as -1, shows as empty text instead of reading past the
    // items.
    if (value.index < 0 || value.index >= static_cast<int>(field.items.size()))
        return {};
    const std::string_view item = field.items[static_cast<std::size_t>(value.index)];
    return QString::fromLatin1(item.data(), static_cast<qsizetype>(item.size()));
}

QString captionOf(const SettingField &field)
{
    QString caption = QString::fromLatin1(field.caption.data(), qsizetype(field.caption.size()));
    if (!field.caption2.empty())
        caption += QLatin1Char(' ')
            + QString::fromLatin1(field.caption2.data(), qsizetype(field.caption2.size()));
    return caption;
}

} // namespace

std::optional<Image> entryBytes(const Entry &entry)
{
    switch (entry.kind) {
    case Kind::Send:
    case Kind::Restore:
        return entry.image;
    case Kind::Get:
    case Kind::Backup:
    case Kind::Verify:
        // A read needs a known revision as well as a completed link, since the revision decides
        // which addresses the bytes cover.
        if (entry.status != LinkStatus::Done || entry.revision == 0)
            return std::nullopt;
        return entry.received;
    }
    return std::nullopt;
}

Image imageFromEntry(const Entry &entry, const Image &base)
{
    const Image bytes = entryBytes(entry).value_or(base);
    Image image = base;
    for (int a = 0; a < kAddressCount; ++a) {
        // Revision 0 means the module was never identified, so no address can be ruled out and
        // every byte is taken. Otherwise an address the revision lacks keeps the base's value.
        if (entry.revision == 0 || addressAdmitted(a, entry.revision))
            image[a] = bytes[a];
    }
    return image;
}

QString outcomeText(const Entry &entry)
{
    // An interrupted entry is a begun one that no program writes any more, so this test must come
    // before the one for begun, which would report it as "Sending".
    if (entry.interrupted)
        return QStringLiteral("interrupted: the module may hold part of it");
    if (entry.begun)
        return QStringLiteral("Sending");
    if (entry.stopped)
        return entry.failedAddress < 0
            ? QStringLiteral("Stopped")
            : QStringLiteral("Stopped at mem %1").arg(entry.failedAddress, 3, 10, QLatin1Char('0'));
    QString what;
    switch (entry.status) {
    case LinkStatus::Done:
        return QStringLiteral("Done");
    case LinkStatus::NotSent:
        what = QStringLiteral("Not sent");
        break;
    case LinkStatus::NoReply:
        what = QStringLiteral("No reply");
        break;
    case LinkStatus::NotOpened:
        return QStringLiteral("Port not opened");
    }
    // No address means the link failed before any transfer, while identifying the module.
    if (entry.failedAddress < 0)
        return what + QStringLiteral(" at identify");
    return what + QStringLiteral(" at mem %1").arg(entry.failedAddress, 3, 10, QLatin1Char('0'));
}

QString moduleText(const Entry &entry)
{
    if (entry.series == 0)
        return {};
    return QString(QChar(static_cast<unsigned char>(entry.series)))
        + QChar(static_cast<unsigned char>(entry.revision));
}

std::vector<SettingRow> settingRows(const Image &image)
{
    const auto fields = settingFields();
    const auto values = valuesAfterGet(image);
    std::vector<SettingRow> rows;
    for (std::size_t f = 0; f < fields.size(); ++f) {
        rows.push_back({ captionOf(fields[f]), QString::fromStdString(addressLabel(fields[f].name)),
            shownText(fields[f], values[f]), {} });
    }
    return rows;
}

std::vector<SettingRow> differingRows(const Image &a, const Image &b)
{
    std::vector<SettingRow> rows = settingRows(a);
    const std::vector<SettingRow> others = settingRows(b);
    std::vector<SettingRow> differing;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Compared as shown, not byte by byte: bytes that differ but display alike give no row.
        // Both lists follow the same field table, so index i is the same setting in each.
        if (rows[i].value == others[i].value)
            continue;
        rows[i].other = others[i].value;
        differing.push_back(rows[i]);
    }
    return differing;
}

std::vector<SettingRow> differingFromStandard(const Image &standard, const Image &module)
{
    const auto fields = settingFields();
    const auto wanted = shownValues(standard);
    const auto held = valuesAfterGet(module);
    std::vector<SettingRow> differing;
    for (std::size_t f = 0; f < fields.size(); ++f) {
        const QString a = shownText(fields[f], wanted[f]);
        const QString b = shownText(fields[f], held[f]);
        if (a != b)
            differing.push_back({ captionOf(fields[f]),
                QString::fromStdString(addressLabel(fields[f].name)), a, b });
    }
    return differing;
}

} // namespace zam::history
