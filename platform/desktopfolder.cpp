/*
 * Maps the shell's folder numbers onto Qt standard locations and returns them with native
 * separators. GetDesktopFolder falls back to the home folder when the desktop location is empty or
 * is not a folder, and always ends the result with a separator.
 */
#include "platform/desktopfolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <optional>

namespace inkwright {

namespace {

std::optional<QStandardPaths::StandardLocation> LocationOf(int folder)
{
    // Any int can be cast here. A number that is not an enumerator, such as 7, matches no case and
    // gives nullopt.
    switch (static_cast<SpecialFolder>(folder)) {
    case SpecialFolder::Desktop:
        return QStandardPaths::DesktopLocation;
    case SpecialFolder::Documents:
        return QStandardPaths::DocumentsLocation;
    case SpecialFolder::Music:
        return QStandardPaths::MusicLocation;
    case SpecialFolder::Videos:
        return QStandardPaths::MoviesLocation;
    case SpecialFolder::Pictures:
        return QStandardPaths::PicturesLocation;
    case SpecialFolder::Home:
        return QStandardPaths::HomeLocation;
    }
    return std::nullopt;
}

} // namespace

QString GetSpecialFolderPath(int folder)
{
    const auto location = LocationOf(folder);
    if (!location) {
        return {};
    }
    // writableLocation can return empty text, which is passed on unchanged.
    return QDir::toNativeSeparators(QStandardPaths::writableLocation(*location));
}

QString GetDesktopFolder()
{
    QString folder = GetSpecialFolderPath(static_cast<int>(SpecialFolder::Desktop));
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = GetSpecialFolderPath(static_cast<int>(SpecialFolder::Home));
    }
    // The separator is native here, matching the conversion above. Example: "/home/u/Desktop"
    // becomes "/home/u/Desktop/".
    if (!folder.endsWith(QDir::separator())) {
        folder += QDir::separator();
    }
    return folder;
}

} // namespace inkwright
