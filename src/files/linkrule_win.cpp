// Windows has no sticky shared folders, and making a link takes a right of its own: every link
// may be followed.
#include "files/linkrule.h"

bool linksMayBeFollowed(const std::string &)
{
    return true;
}
