/*
 * Builds the full path of a renamed copy from its folder, name, collision suffix and extension,
 * shortening only the name so that the path fits the limits of the chosen path style. TargetPath
 * joins the folder with the style's separator and passes that folder part to the Windows or the
 * POSIX cutter. It then joins the cut name back with the suffix and extension. Both cutters first
 * measure the room left after the suffix and extension, and throw a DocumentError through noRoom
 * when none is left.
 */
#include "engine/rename/targetpath.h"

#include "engine/files/pathhelpers.h"
#include "runtime/runtimeerror.h"

#include <QFile>

#include <climits>

namespace inkwright {

namespace {

constexpr qsizetype MaxWindowsPath = 254;
constexpr qsizetype MaxNameCharacters = 254;

// The first `length` characters of `text`, one fewer where the cut would split a
// surrogate pair.
QString cutAtCharacter(const QString& text, qsizetype length)
{
    if (length >= text.size()) {
        return text;
    }
    // A high surrogate just before the cut means the cut would split a pair, so the cut moves back
    // one; e.g. length 3 on "ab" plus one emoji (four code units) keeps "ab".
    if (length > 0 && text[length - 1].isHighSurrogate()) {
        --length;
    }
    return text.first(qMax<qsizetype>(length, 0));
}

QString fileName(const QString& name, const TargetParts& parts)
{
    if (parts.extension.isEmpty()) {
        return name + parts.suffix;
    }
    return name + parts.suffix + u'.' + parts.extension;
}

qsizetype byteLength(const QString& text)
{
    return QFile::encodeName(text).size();
}

[[noreturn]] void noRoom(const QString& folder)
{
    throw DocumentError(DocumentErrorCode::NoRoomForName,
        QStringLiteral("The destination folder path is too long to hold a file name: %1")
            .arg(folder));
}

QString cutForWindows(const QString& folderPart, const TargetParts& parts)
{
    // Windows counts the whole path in UTF-16 units; e.g. a 200-character folder part with suffix
    // "!" and extension "docx" (6 units) leaves 48 for the name.
    const qsizetype room = MaxWindowsPath - folderPart.size() - fileName(QString(), parts).size();
    if (room < 1) {
        noRoom(folderPart);
    }
    return cutAtCharacter(parts.name, room);
}

QString cutForPosix(const QString& folderPart, const TargetParts& parts)
{
    const qsizetype room = MaxNameCharacters - fileName(QString(), parts).size();
    if (room < 1) {
        noRoom(folderPart);
    }
    QString name = cutAtCharacter(parts.name, room);
    // Multi-byte characters can overflow the byte limits even within 254 characters, so the name
    // is trimmed one character at a time until the encoded file name fits NAME_MAX and the whole
    // path stays below PATH_MAX.
    while (!name.isEmpty()
        && (byteLength(fileName(name, parts)) > NAME_MAX
            || byteLength(folderPart + fileName(name, parts)) >= PATH_MAX)) {
        name = cutAtCharacter(name, name.size() - 1);
    }
    // A name that was empty from the start is allowed; only a name cut down to nothing means the
    // folder leaves no room.
    if (name.isEmpty() && !parts.name.isEmpty()) {
        noRoom(folderPart);
    }
    return name;
}

} // namespace

QString TargetPath(const TargetParts& parts, PathStyle style)
{
    const QString folderPart = CollapseBackslashes(parts.folder + QChar(Separator(style)), style);
    const QString name = style == PathStyle::Windows ? cutForWindows(folderPart, parts)
                                                     : cutForPosix(folderPart, parts);
    return CollapseBackslashes(folderPart + fileName(name, parts), style);
}

} // namespace inkwright
