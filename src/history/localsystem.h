#pragma once

#include <QString>
#include <QtGlobal>

// What the history asks of the computer it runs on.
namespace zam::history::local {

// Whether a process of that number runs that started no later than startedBy (seconds since the
// epoch): a number is used again once its process has ended. A process whose start cannot be
// read counts as running when it is there at all.
bool processRunning(qint64 pid, qint64 startedBy);

// The name of the account the program runs as, from the system's account database; empty when
// none can be found.
QString accountName();

// Where libpq looks for the user's server passwords, as a user would type it: ~/.pgpass, or
// %APPDATA%\postgresql\pgpass.conf on Windows.
QString passwordFileName();

// A company CA certificate's place in the examples the windows show.
QString certificateExample();

} // namespace zam::history::local
