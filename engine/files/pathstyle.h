#pragma once

namespace inkwright {

// How paths are written: Windows ("\" separates folders, a leading "\\" marks a network share)
// or POSIX ("/" separates folders).
enum class PathStyle { Windows, Posix };

// The style of the platform the program runs on.
constexpr PathStyle HostPathStyle()
{
#ifdef Q_OS_WIN
    return PathStyle::Windows;
#else
    return PathStyle::Posix;
#endif
}

constexpr char16_t Separator(PathStyle style)
{
    return style == PathStyle::Windows ? u'\\' : u'/';
}

} // namespace inkwright
