// Who is asking, on Windows: the account's name and this process; there are no numeric accounts
// and no group file.
#include "ports/systemroots.h"

#include <windows.h>

UserIdentity UserIdentity::current()
{
    UserIdentity me;
    me.pid = static_cast<pid_t>(GetCurrentProcessId());
    wchar_t name[256];
    DWORD size = 256;
    if (GetUserNameW(name, &size) && size > 0)
        me.userName = QString::fromWCharArray(name, int(size) - 1);
    return me;
}

QList<GroupEntry> readGroups(const SystemRoots &)
{
    return {};
}

QString groupName(const QList<GroupEntry> &, gid_t gid)
{
    return QString::number(gid);
}

QString userName(const SystemRoots &, uid_t uid)
{
    return QString::number(uid);
}
