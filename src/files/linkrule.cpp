#include "files/linkrule.h"

bool mayFollowLink(const LinkFacts &link)
{
    if (!link.folderSticky || !link.folderWorldWritable)
        return true;
    return link.linkOwner == link.user || link.linkOwner == link.folderOwner;
}
