#include "cli/output.h"

#include "cli/console.h"
#include "files/safesave.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <string_view>

namespace {

bool g_outputFailed = false;

constexpr char32_t kReplacement = 0xFFFD;

// The text with each character that steers the screen replaced, or (for JSON) escaped; those in
// keep stay as they are.
QString screenSafe(const QString &text, std::u32string_view keep, bool escape)
{
    QString out;
    out.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        if (!steersScreen(c) || keep.find(c) != std::u32string_view::npos) {
            out.append(QString::fromUcs4(&c, 1));
        } else if (escape) {
            // Only ever inside a JSON string: every structural character is printable ASCII.
            // Beyond the first plane, as JSON spells it: a surrogate pair.
            for (const QChar unit : QString::fromUcs4(&c, 1))
                out += QStringLiteral("\\u%1").arg(unit.unicode(), 4, 16, QLatin1Char('0'));
        } else {
            out.append(QString::fromUcs4(&kReplacement, 1));
        }
    }
    return out;
}

// Standard output, once the text is safe.
bool write(const QByteArray &bytes)
{
    // Once the reader has gone (a closed pipe, a full disk), what follows would only fail too.
    if (g_outputFailed)
        return false;
    const bool written = console::write(stdout, std::string_view(bytes.constData(), bytes.size()));
    if (!written || std::fflush(stdout) != 0 || std::ferror(stdout))
        g_outputFailed = true;
    return !g_outputFailed;
}

} // namespace

bool steersScreen(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Other_Control: // C0, DEL, C1
    case QChar::Other_Format: // bidirectional marks and overrides, zero-width characters
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return false;
    }
}

QString shown(const QString &text)
{
    return screenSafe(text, {}, false);
}

void say(const QString &text)
{
    const QString safe = screenSafe(text, U"\n", false) + QLatin1Char('\n');
    console::write(stderr, safe.toUtf8().toStdString());
    std::fflush(stderr);
}

bool print(const std::string &data)
{
    return write(screenSafe(
        QString::fromUtf8(data.data(), static_cast<qsizetype>(data.size())), U"\n\t", false)
                     .toUtf8());
}

QString screenSafeJson(const QString &json)
{
    return screenSafe(json, {}, true);
}

bool printJson(const QJsonObject &object)
{
    // JSON is UTF-8 whatever the locale.
    const QString json = QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact));
    return write(screenSafeJson(json).toUtf8() + '\n');
}

bool outputFailed()
{
    return g_outputFailed;
}

bool saveFile(const QString &path, const std::string &content)
{
    if (path == QLatin1String("-")) {
        print(content);
        return true;
    }
    switch (saveFileSafely(path, content)) {
    case SaveResult::Done:
        return true;
    case SaveResult::CannotCreate:
        say(QStringLiteral("Error opening file for writing"));
        return false;
    case SaveResult::WriteFailed:
        say(QStringLiteral("Error writing to settings file"));
        return false;
    }
    return false;
}
