#pragma once

#include <string>

// Files this program writes by name (a settings file, a log, a dump) follow a symbolic link only
// where the system's own guard against links planted in shared folders would: a link in a
// sticky folder that everyone may write is followed only when it belongs to the user following
// it or to the folder's owner. The program applies the rule itself, since a save that resolves a
// link and renames over its target never meets the system's guard, and the guard may be off.

// What the rule looks at for one link.
struct LinkFacts
{
    bool folderSticky = false;
    bool folderWorldWritable = false;
    unsigned long linkOwner = 0;
    unsigned long folderOwner = 0;
    unsigned long user = 0; // the one who follows it
};

bool mayFollowLink(const LinkFacts &link);

// Whether every link met on the way to path (its folders' and its own, through links that name
// links) may be followed. A part that does not exist ends the walk: nothing is followed there.
bool linksMayBeFollowed(const std::string &path);
