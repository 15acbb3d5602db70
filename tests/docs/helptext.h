#pragma once

// What the programs' own --help says, read from the running programs: the tests of the manual
// pages and of the completion hold them to it, so a new command or option shows up there first.

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace helptext {

// The standard output of one run, or a null string when it did not end with status 0.
inline QString output(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// Every option the text names (-o, --port), once each, in the order they come.
inline QStringList options(const QString &text)
{
    static const QRegularExpression option(QStringLiteral("(?<![\\w-])(--?[A-Za-z][\\w-]*)"));
    QStringList found;
    for (const auto &match : option.globalMatch(text)) {
        if (!found.contains(match.captured(1)))
            found << match.captured(1);
    }
    return found;
}

// The commands of a "Commands:" list: each entry's leading lower-case words ("get",
// "history show"), before its operands and options.
inline QStringList commands(const QString &help)
{
    QStringList found;
    bool inList = false;
    for (const QString &line : help.split(QLatin1Char('\n'))) {
        if (line.trimmed() == QLatin1String("Commands:")) {
            inList = true;
            continue;
        }
        if (!inList)
            continue;
        if (line.trimmed().isEmpty())
            break;
        // Continuation lines are indented further than the entries.
        static const QRegularExpression entry(
            QStringLiteral("^  ([a-z][a-z-]*(?: [a-z][a-z-]*)*)"));
        const auto match = entry.match(line);
        if (match.hasMatch() && !found.contains(match.captured(1)))
            found << match.captured(1);
    }
    return found;
}

// The environment variables of the program the text names (ZAMCFG_EXTRA_PORTS).
inline QStringList variables(const QString &text)
{
    static const QRegularExpression variable(QStringLiteral("\\bZAMCFG_[A-Z0-9_]+"));
    QStringList found;
    for (const auto &match : variable.globalMatch(text)) {
        if (!found.contains(match.captured(0)))
            found << match.captured(0);
    }
    return found;
}

} // namespace helptext
