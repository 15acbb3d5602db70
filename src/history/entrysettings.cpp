/*
 * Turns a history entry into images and display texts. entryBytes decides whether an entry has
 * bytes to offer, and imageFromEntry lays them over a base image address by address. The row
 * functions start from images instead: they give each setting control a caption, an address label
 * and a shown value, and compare two images by those shown values, so bytes that differ but read
 * alike give no row.
 */
#include "history/entrysettings.h"

#include "files/settingsapply.h"
#include "model/controlname.h"
#include "model/fieldtable.h"

#include <QCoreApplication>

#include <string>

namespace zam::history {

namespace {

// The table's texts as the main window shows them, in its language (ui/fieldtexts.h lists them
// for the translators); zamctl installs no translation and keeps them English.
QString shown(std::string_view text)
{
    // The copy into a std::string supplies the terminating null that translate() needs and a
    // string_view does not promise.
    return QCoreApplication::translate("SettingFields", std::string(text).c_str());
}

QString shownText(const SettingField &field, const ControlValue &value)
{
    if (field.kind == ControlKind::EditBox)
        return QString::fromStdString(value.text);
    // Covers -1, a list with nothing chosen, as well as an index past the items; both show as
    // empty text.
    if (value.index < 0 || value.index >= static_cast<int>(field.items.size()))
        return {};
    return shown(field.items[static_cast<std::size_t>(value.index)]);
}

QString captionOf(const SettingField &field)
{
    QString caption = shown(field.caption);
    if (!field.caption2.empty())
        caption += QLatin1Char(' ') + shown(field.caption2);
    return caption;
}

} // namespace

std::optional<Image> entryBytes(const Entry &entry)
{
    // Send and Restore offer their image whatever the outcome, even after a failure. The kinds
    // that rely on received bytes offer them only when the exchange finished and the revision is
    // known.
    switch (entry.kind) {
    case Kind::Send:
    case Kind::Restore:
        return entry.image;
    case Kind::Get:
    case Kind::Backup:
    case Kind::Verify:
    case Kind::Relabel:
        if (entry.status != LinkStatus::Done || entry.revision == 0)
            return std::nullopt;
        return entry.received;
    case Kind::Retire:
        return std::nullopt;
    }
    return std::nullopt;
}

Image imageFromEntry(const Entry &entry, const Image &base)
{
    // An entry without bytes falls back to base, so the result is then base unchanged.
    const Image bytes = entryBytes(entry).value_or(base);
    Image image = base;
    for (int a = 0; a < kAddressCount; ++a) {
        // With revision 0 there is nothing to test an address against, so every byte is taken.
        // Otherwise an address the revision does not admit keeps its byte from base.
        if (entry.revision == 0 || addressAdmitted(a, entry.revision))
            image[a] = bytes[a];
    }
    return image;
}

QString outcomeText(const Entry &entry)
{
    // In the window's language; zamctl installs no translation, so its --json stays English.
    if (entry.kind == Kind::Relabel)
        return QCoreApplication::translate("HistoryText", "Relabelled from \"%1\"")
            .arg(entry.otherLabel);
    if (entry.kind == Kind::Retire)
        return entry.otherLabel.isEmpty()
            ? QCoreApplication::translate("HistoryText", "Retired")
            : QCoreApplication::translate("HistoryText", "Relabelled to \"%1\"")
                  .arg(entry.otherLabel);
    // The order of these tests matters: interrupted wins over begun, begun over stopped, and
    // status is looked at only when none of the three is set.
    if (entry.interrupted)
        return QCoreApplication::translate(
            "HistoryText", "interrupted: the module may hold part of it");
    if (entry.begun)
        return QCoreApplication::translate("HistoryText", "Sending");
    // A negative failedAddress means no address was reached; others are padded to three digits, so
    // 7 reads "mem 007".
    if (entry.stopped)
        return entry.failedAddress < 0
            ? QCoreApplication::translate("HistoryText", "Stopped")
            : QCoreApplication::translate("HistoryText", "Stopped at mem %1")
                  .arg(entry.failedAddress, 3, 10, QLatin1Char('0'));
    QString what;
    switch (entry.status) {
    case LinkStatus::Done:
        return QCoreApplication::translate("HistoryText", "Done");
    case LinkStatus::NotSent:
        what = QCoreApplication::translate("HistoryText", "Not sent");
        break;
    case LinkStatus::NoReply:
        what = QCoreApplication::translate("HistoryText", "No reply");
        break;
    case LinkStatus::NotOpened:
        return QCoreApplication::translate("HistoryText", "Port not opened");
    }
    // Only NotSent and NoReply get this far, and both need the place where the exchange ended.
    if (entry.failedAddress < 0)
        return what + QCoreApplication::translate("HistoryText", " at identify");
    return what
        + QCoreApplication::translate("HistoryText", " at mem %1")
              .arg(entry.failedAddress, 3, 10, QLatin1Char('0'));
}

QString moduleText(const Entry &entry)
{
    if (entry.series == 0)
        return {};
    // Series and revision are held as character codes: 65 and 66 give "AB". The casts keep a code
    // above 127 from turning negative on the way to QChar.
    return QString(QChar(static_cast<unsigned char>(entry.series)))
        + QChar(static_cast<unsigned char>(entry.revision));
}

std::vector<SettingRow> settingRows(const Image &image)
{
    const auto fields = settingFields();
    // Values come in the same component order as the fields, so one index serves both.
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
        // Both lists have one row per setting field in the same order, so equal indexes mean the
        // same control. Two different bytes beyond a list's items both show its last item and
        // count as equal here.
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
    // The two sides are read differently on purpose: the standard as the window shows it, the
    // module as a Get would bring it, where an edit box shows even a value beyond its field's
    // bounds. In each row value is the standard's text and other the module's.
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
