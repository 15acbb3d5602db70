#include "files/settingsreader.h"

#include "entry/numberrule.h"

namespace zam {

namespace {

bool isLineSpace(char c)
{
    return c == ' ' || c == '\r' || c == '\n' || c == '\t' || c == '\v';
}

bool isControlOrBlank(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

char lowered(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether `text` lower-cased begins with `prefix`, which is compared as it stands.
bool startsWithLowered(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (lowered(text[i]) != prefix[i])
            return false;
    }
    return true;
}

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isControlOrBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isControlOrBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::optional<FileStep> parseLine(std::string_view line)
{
    if (!startsWithLowered(line, "memory"))
        return std::nullopt;

    FileStep step;
    step.key = std::string(line.substr(6, 3));
    std::size_t valueStart = 9;
    if (line.size() > 9 && line[9] == '-') {
        step.key += '_';
        step.key += line.substr(10, 3);
        valueStart = 13;
    }
    const std::string_view rest
        = valueStart < line.size() ? line.substr(valueStart) : std::string_view {};
    const auto value = findFileValue(trimmed(rest));
    if (!value)
        return std::nullopt;
    step.value = *value;
    return step;
}

} // namespace

std::optional<std::int64_t> findFileValue(std::string_view text)
{
    // Dropping one character at a time and reading the rest again would take time quadratic in
    // the length of a long line. Starts that must read the same as one already tried are skipped:
    // the number rule passes over leading blanks, and leading zeros of a decimal change nothing.
    std::size_t p = 0;
    while (p < text.size()) {
        const std::int64_t value = readNumber(text.substr(p), -1);
        if (value != -1)
            return value;
        if (text[p] == ' ') {
            // Every start up to the first non-blank reads as that one does, and it failed.
            std::size_t q = p;
            while (q < text.size() && text[q] == ' ')
                ++q;
            p = q + 1;
        } else if (text[p] == '0') {
            // "00...0rest" reads as decimal from every start that leaves at least two zeros; only
            // the last zero can start a "0x" prefix.
            std::size_t r = p;
            while (r < text.size() && text[r] == '0')
                ++r;
            p = r - p >= 2 ? r - 1 : p + 1;
        } else {
            ++p;
        }
    }
    return std::nullopt;
}

namespace {

// Where the header's run ends, or npos when the bytes lack the header.
std::size_t headerEnd(std::string_view bytes)
{
    const std::size_t open = bytes.find('[');
    if (open == std::string_view::npos)
        return std::string_view::npos;
    const std::size_t close = bytes.find(']', open);
    if (close == std::string_view::npos || bytes.substr(open, close - open + 1) != kSettingsHeader)
        return std::string_view::npos;
    return close + 1;
}

} // namespace

bool hasSettingsHeader(std::string_view bytes)
{
    return headerEnd(bytes) != std::string_view::npos;
}

std::vector<FileStep> parseSettingsFile(std::string_view bytes)
{
    std::vector<FileStep> steps;
    std::size_t pos = headerEnd(bytes);
    if (pos == std::string_view::npos)
        return steps;

    while (true) {
        while (pos < bytes.size() && isLineSpace(bytes[pos]))
            ++pos;
        if (pos >= bytes.size())
            break;
        std::size_t end = bytes.find_first_of("\r\n", pos);
        if (end == std::string_view::npos)
            end = bytes.size();
        if (auto step = parseLine(bytes.substr(pos, end - pos)))
            steps.push_back(std::move(*step));
        pos = end;
    }
    return steps;
}

const SettingField *resolveStep(const FileStep &step)
{
    for (const auto &field : settingFields()) {
        if (startsWithLowered(field.name.substr(7), step.key))
            return &field;
    }
    return nullptr;
}

} // namespace zam
