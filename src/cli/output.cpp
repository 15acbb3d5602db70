#include "cli/output.h"

#include "files/safesave.h"

#include <cstdio>

void say(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

void print(const std::string &data)
{
    std::fwrite(data.data(), 1, data.size(), stdout);
    std::fflush(stdout);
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
