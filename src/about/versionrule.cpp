#include "about/versionrule.h"

namespace zam {

namespace {

std::string_view beforeLastDot(std::string_view text)
{
    const auto dot = text.rfind('.');
    return dot == std::string_view::npos ? std::string_view {} : text.substr(0, dot);
}

} // namespace

std::string cutVersion(std::string_view fileVersion)
{
    // Major.minor is what users quote; the build and patch parts are for us.
    return std::string(beforeLastDot(beforeLastDot(fileVersion)));
}

std::string versionLabel(std::string_view fileVersion)
{
    return "Version " + cutVersion(fileVersion);
}

} // namespace zam
