/*
 * Makes the two texts a settings file dialog needs: the path to save to and the list of name
 * filters. Both save path overloads run one template, so narrow and UTF-16 names follow the same
 * rule. The filter conversion cuts its input into views, which stay valid because the caller's
 * text outlives the call, and copies them into the result.
 */
#include "files/settingsnames.h"

#include <vector>

namespace zam {

namespace {

// Changes ASCII letters only, whatever the locale.
std::string toUpper(std::string_view text)
{
    std::string out(text);
    for (auto &c : out) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

// Keeps empty parts: "a;;b" gives three and an empty text gives one, so callers skip the empty
// ones themselves.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos)
            return parts;
        text.remove_prefix(at + 1);
    }
}

std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

template <typename Char>
std::basic_string<Char> savePathWithExtension(std::basic_string_view<Char> chosen)
{
    // find_last_of takes this array as a C string: the closing zero ends the set and is no
    // separator itself.
    constexpr Char separators[] = { Char('/'), Char('\\'), Char(':'), Char(0) };
    const std::basic_string<Char> extension(SettingsExtension.begin(), SettingsExtension.end());
    const std::size_t separator = chosen.find_last_of(separators);
    const std::basic_string_view<Char> name
        = separator == std::basic_string_view<Char>::npos ? chosen : chosen.substr(separator + 1);
    std::basic_string<Char> path(chosen);
    // "radio.zam.bak" stays, "radio.ZAM" becomes "radio.ZAM.zam", and "dir.zam/radio" still gets
    // its extension because the folder part is not searched.
    if (name.find(extension) == std::basic_string_view<Char>::npos)
        path += extension;
    return path;
}

} // namespace

// Built at program start, so the initialiser of a static in another source file must not rely on
// it.
const std::string SettingsFilter
    = "ZAM Settings File (*" + std::string(SettingsExtension) + ")|*" + toUpper(SettingsExtension);

std::string settingsSavePath(std::string_view chosen)
{
    return savePathWithExtension(chosen);
}

std::u16string settingsSavePath(std::u16string_view chosen)
{
    return savePathWithExtension(chosen);
}

std::string dialogNameFilter(std::string_view filter)
{
    const auto parts = split(filter, '|');
    std::string out;
    // Parts come in pairs of description and patterns; a last description without a partner is
    // still listed.
    for (std::size_t i = 0; i < parts.size(); i += 2) {
        std::string_view description = trimBlanks(parts[i]);
        std::vector<std::string_view> patterns;
        // Patterns shown in the description's trailing parentheses come first.
        if (description.ends_with(')')) {
            const std::size_t open = description.rfind('(');
            if (open != std::string_view::npos) {
                // The 2 stands for the two parentheses: "(*.zam)" has 7 characters and open is 0,
                // which leaves the 5 of "*.zam".
                const auto shown = description.substr(open + 1, description.size() - open - 2);
                for (auto word : split(shown, ' ')) {
                    for (auto p : split(word, ';')) {
                        if (!p.empty())
                            patterns.push_back(p);
                    }
                }
                description = trimBlanks(description.substr(0, open));
            }
        }
        if (i + 1 < parts.size()) {
            for (auto p : split(parts[i + 1], ';')) {
                p = trimBlanks(p);
                // An empty pattern counts as known and is dropped. The comparison keeps case, so
                // "*.ZAM" joins "*.zam" and the result ends in "(*.zam *.ZAM)".
                bool known = p.empty();
                for (auto q : patterns)
                    known = known || q == p;
                if (!known)
                    patterns.push_back(p);
            }
        }
        if (!out.empty())
            out += ";;";
        out += description;
        out += " (";
        for (std::size_t k = 0; k < patterns.size(); ++k) {
            if (k)
                out += ' ';
            out += patterns[k];
        }
        out += ')';
    }
    return out;
}

} // namespace zam
