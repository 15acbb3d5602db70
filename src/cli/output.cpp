#include "cli/output.h"

#include "files/safesave.h"

#include <cstdio>

void say(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    std::fflush(stderr);
}

namespace {

bool g_outputFailed = false;

} // namespace

bool print(const std::string &data)
{
    // Once the reader has gone (a closed pipe, a full disk), what follows would only fail too.
    if (g_outputFailed)
        return false;
    const bool written = std::fwrite(data.data(), 1, data.size(), stdout) == data.size();
    if (!written || std::fflush(stdout) != 0 || std::ferror(stdout))
        g_outputFailed = true;
    return !g_outputFailed;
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
