#include "about/versionsource.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>
#include <vector>

#include <windows.h>

namespace {

// A string of the table prefix names, as the record's code page (1252) gives it.
std::optional<std::string> query(const std::vector<char> &block, const QString &path)
{
    void *value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), reinterpret_cast<const wchar_t *>(path.utf16()), &value,
            &length)
        || !value)
        return std::nullopt;
    // The length counts characters, with the closing zero where the resource has one.
    QString text = QString::fromWCharArray(static_cast<const wchar_t *>(value), int(length));
    while (text.endsWith(QChar(0)))
        text.chop(1);
    return text.toLatin1().toStdString();
}

} // namespace

std::optional<zam::VersionRecord> readVersionRecordFrom(const QString &source)
{
    const std::wstring file = QDir::toNativeSeparators(source).toStdWString();
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(file.c_str(), &ignored);
    if (size == 0)
        return std::nullopt;
    std::vector<char> block(size);
    if (!GetFileVersionInfoW(file.c_str(), 0, size, block.data()))
        return std::nullopt;

    zam::VersionRecord record;
    // Will point into block rather than to a copy, so block must outlive it; for this entry the
    // length counts bytes, not characters.
    void *pairs = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), L"\\VarFileInfo\\Translation", &pairs, &length)
        || length < 2 * sizeof(WORD))
        return record; // a record without its translation entry names no table
    const auto *pair = static_cast<const WORD *>(pairs);
    record.translation = zam::VersionRecord::Translation { pair[0], pair[1] };

    // Eight hex digits and the closing zero: the pair 0x0409, 0x04E4 gives "040904E4", the table's
    // name in the resource.
    char table[9];
    std::snprintf(table, sizeof table, "%04X%04X", unsigned(pair[0]), unsigned(pair[1]));
    const QString prefix = QStringLiteral("\\StringFileInfo\\") + QLatin1String(table)
        + QLatin1Char('\\');
    auto &strings = record.stringTables[table];
    for (const char *key : { "FileVersion", "LegalCopyright" }) {
        // A string the table lacks leaves its key unset rather than stored as empty.
        if (auto text = query(block, prefix + QLatin1String(key)))
            strings[key] = std::move(*text);
    }
    return record;
}

QString ownVersionSource()
{
    return QCoreApplication::applicationFilePath();
}
