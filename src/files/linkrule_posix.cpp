// The walk along a path's links, through POSIX calls.
#include "files/linkrule.h"

#include <deque>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Links that name links end somewhere, as the system counts them.
constexpr int kMostLinks = 40;

void pushParts(std::deque<std::string> &parts, const std::string &path)
{
    std::vector<std::string> found;
    std::string part;
    for (char c : path + '/') {
        if (c != '/') {
            part += c;
        } else if (!part.empty()) {
            found.push_back(part);
            part.clear();
        }
    }
    parts.insert(parts.begin(), found.begin(), found.end());
}

std::string folderOf(const std::string &resolved)
{
    const auto slash = resolved.find_last_of('/');
    return slash == 0 || slash == std::string::npos ? std::string("/") : resolved.substr(0, slash);
}

} // namespace

bool linksMayBeFollowed(const std::string &path)
{
    std::string resolved; // no links in it; empty for the root
    std::deque<std::string> parts;
    pushParts(parts, path);
    if (path.empty() || path[0] != '/') {
        std::vector<char> cwd(4096);
        if (!::getcwd(cwd.data(), cwd.size()))
            return false;
        pushParts(parts, cwd.data());
    }
    int links = 0;
    while (!parts.empty()) {
        const std::string part = parts.front();
        parts.pop_front();
        if (part == ".")
            continue;
        if (part == "..") {
            const auto slash = resolved.find_last_of('/');
            resolved.resize(slash == std::string::npos ? 0 : slash);
            continue;
        }
        const std::string next = resolved + '/' + part;
        struct stat info
        {
        };
        if (::lstat(next.c_str(), &info) != 0)
            return true;
        if (!S_ISLNK(info.st_mode)) {
            resolved = next;
            continue;
        }
        if (++links > kMostLinks)
            return false;
        struct stat folder
        {
        };
        if (::stat(folderOf(next).c_str(), &folder) != 0)
            return false;
        LinkFacts facts;
        facts.folderSticky = (folder.st_mode & S_ISVTX) != 0;
        facts.folderWorldWritable = (folder.st_mode & S_IWOTH) != 0;
        facts.linkOwner = info.st_uid;
        facts.folderOwner = folder.st_uid;
        facts.user = ::geteuid();
        if (!mayFollowLink(facts))
            return false;
        std::vector<char> target(4096);
        const ssize_t n = ::readlink(next.c_str(), target.data(), target.size());
        if (n < 0 || n >= ssize_t(target.size()))
            return false;
        const std::string to(target.data(), std::size_t(n));
        if (!to.empty() && to[0] == '/')
            resolved.clear();
        pushParts(parts, to);
    }
    return true;
}
