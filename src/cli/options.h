#pragma once

#include <QString>
#include <QStringList>

// The command line of zamctl, taken apart: one command, its operands and the options.
struct CliOptions
{
    QString command; // empty when none was given
    QStringList operands;
    QString port; // empty: the remembered port
    QString output; // -o; empty: standard output
    bool trace = false;
    bool verify = false;
    bool noBackup = false; // --no-backup: send without reading the module's settings first
    // --changed-only: write only the addresses whose byte the backup found otherwise; reads every
    // address back
    bool changedOnly = false;
    bool json = false; // --json: one JSON object a line
    bool longList = false; // --long: ports with their adapters' facts
    int limit = 100; // --limit: history lists the newest this many (0: all)
    QString historyServer; // --history-server: the team's server; empty: ZAMCFG_HISTORY_SERVER
    bool insecureServer = false; // --insecure-server: a lab's server, used without proving it
    QString site; // --site: the note on where the work was done, kept with each entry
    QString label; // --label: the module's label, kept with each entry; history: one module's
    bool help = false;
    bool version = false;
};

struct ParseResult
{
    CliOptions options;
    QString error; // a usage error, empty when the line makes sense
};

// arguments: the whole command line without the program's name.
ParseResult parseCommandLine(const QStringList &arguments);

// Whether the command prints its one result line with --json (history prints its own lines).
bool takesJson(const QString &command);

// The general help, or the help of one command (the general one for an unknown command).
QString helpText(const QString &command);
