// How long reading settings files takes: an ordinary file, a large file of settings lines, and
// lines built to make a character-by-character value search slow. Prints figures, asserts nothing.
#include "entry/numberrule.h"
#include "files/settingsapply.h"
#include "files/settingsreader.h"
#include "files/settingswriter.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

// Returns the mean over all the runs, so one slow run raises the figure rather than being dropped.
// The total is divided by `runs`, which must be above zero.
template <typename F> double millisecondsPerRun(int runs, F &&work)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < runs; ++i)
        work();
    const std::chrono::duration<double, std::milli> spent
        = std::chrono::steady_clock::now() - start;
    return spent.count() / runs;
}

// The value search as the format states it, for comparison.
bool droppingLoop(std::string_view text)
{
    // The fallback -1 doubles as the mark for "no number here". Each failed call drops one leading
    // character and hands the whole rest to readNumber again.
    while (!text.empty() && zam::readNumber(text, -1) == -1)
        text.remove_prefix(1);
    return zam::readNumber(text, -1) != -1;
}

// A store to a volatile must really happen, so the compiler can't discard the timed calls whose
// results end up here.
volatile std::size_t g_sink;

} // namespace

int main()
{
    const std::string builtIn = zam::writeSettingsFile(zam::shownValues(zam::kDefaultSettings));
    std::printf("built-in file (%zu bytes), parse and apply: %.4f ms\n", builtIn.size(),
        millisecondsPerRun(
            2000, [&] { g_sink = zam::applySettingsFile(zam::kDefaultSettings, builtIn)[0]; }));

    std::string large(zam::kSettingsHeader);
    large += "\n\n";
    // Whole copies are appended, so the text ends past 10,000,000 bytes by less than one copy.
    while (large.size() < 10'000'000)
        large += builtIn.substr(22);
    std::printf("10 MB of settings lines, parse and apply: %.1f ms\n", millisecondsPerRun(3, [&] {
        g_sink = zam::applySettingsFile(zam::kDefaultSettings, large)[0];
    }));

    for (std::size_t n : { 10'000u, 100'000u, 1'000'000u }) {
        // Twenty nines are about 1.0e20, above the 1.8e19 a 64-bit integer can hold. Leading zeros
        // don't change that value, so dropping them one by one never makes it fit.
        const std::string zeros = std::string(n, '0') + std::string(20, '9');
        // The number sits at the very end, behind a letter and n blanks.
        const std::string blanks = "x" + std::string(n, ' ') + "-1";
        std::printf("value text of %zu zeros before an overflow: %.3f ms", n,
            millisecondsPerRun(3, [&] { g_sink = zam::findFileValue(zeros).value_or(0); }));
        // The slow loop runs once and at the smallest size, because its calls grow with the
        // characters dropped.
        if (n <= 10'000u)
            std::printf(" (one character at a time: %.1f ms)",
                millisecondsPerRun(1, [&] { g_sink = droppingLoop(zeros); }));
        std::printf("\nvalue text of %zu blanks before -1: %.3f ms", n,
            millisecondsPerRun(3, [&] { g_sink = zam::findFileValue(blanks).value_or(0); }));
        if (n <= 10'000u)
            std::printf(" (one character at a time: %.1f ms)",
                millisecondsPerRun(1, [&] { g_sink = droppingLoop(blanks); }));
        std::printf("\n");
    }
    return 0;
}
