/*
 * Cuts an entry's texts and address lists down to the server's limits. Text lengths go through
 * firstCharacters, which counts code points and not UTF-16 units. An overlong site note is
 * reported by siteProblem but cut without a word by fittedForServer.
 */
#include "history/entrylimits.h"

namespace zam::history {

QString firstCharacters(const QString &text, int count)
{
    qsizetype units = 0;
    for (int characters = 0; units < text.size() && characters < count; ++characters) {
        const bool pair = text.at(units).isHighSurrogate() && units + 1 < text.size()
            && text.at(units + 1).isLowSurrogate();
        // For "a" followed by an emoji, a count of 2 gives 3 units. A surrogate without its
        // partner counts as one character.
        units += pair ? 2 : 1;
    }
    return text.left(units);
}

QString siteProblem(const QString &site)
{
    if (firstCharacters(site, kSiteMaxLength) != site)
        return QStringLiteral("A site note has at most %1 characters.").arg(kSiteMaxLength);
    return {};
}

Entry fittedForServer(Entry entry)
{
    entry.program = firstCharacters(entry.program, kProgramMaxLength);
    entry.user = firstCharacters(entry.user, kUserMaxLength);
    entry.host = firstCharacters(entry.host, kHostMaxLength);
    entry.port = firstCharacters(entry.port, kPortMaxLength);
    entry.site = firstCharacters(entry.site, kSiteMaxLength);
    // Cleaned first so that the limit counts the cleaned text, and again because the cut gives the
    // label a new end.
    entry.label = cleanLabel(firstCharacters(cleanLabel(entry.label), kLabelMaxLength));
    entry.otherLabel = cleanLabel(firstCharacters(cleanLabel(entry.otherLabel), kLabelMaxLength));
    std::vector<int> addresses;
    // Order and duplicates are kept, and addresses out of range do not use up the limit.
    for (int a : entry.mismatches) {
        if (a >= 0 && a < kAddressCount && int(addresses.size()) < kMismatchesMax)
            addresses.push_back(a);
    }
    entry.mismatches = std::move(addresses);
    // An absent list stays absent and does not turn into an empty one.
    if (entry.written) {
        std::vector<int> written;
        for (int a : *entry.written) {
            if (a >= 0 && a < kAddressCount && int(written.size()) < kAddressCount)
                written.push_back(a);
        }
        entry.written = std::move(written);
    }
    return entry;
}

} // namespace zam::history
