/*
 * Splits and cleans paths as strings only. Separators come from the PathStyle, while the extension
 * functions split at "." whatever the style.
 */
#include "engine/files/pathhelpers.h"

namespace inkwright {

QString FileNameOf(QStringView path, PathStyle style)
{
    const qsizetype last = path.lastIndexOf(QChar(Separator(style)));
    // lastIndexOf gives -1 when there is no separator, so the slice starts at 0 and keeps the
    // whole text.
    return path.sliced(last + 1).toString();
}

QString FolderOf(QStringView path, PathStyle style)
{
    const qsizetype last = path.lastIndexOf(QChar(Separator(style)));
    return path.first(last + 1).toString();
}

QString StripExtension(QStringView text)
{
    const qsizetype dot = text.lastIndexOf(u'.');
    // dot == 0 keeps a name such as ".bashrc" whole.
    if (dot <= 0) {
        return text.toString();
    }
    return text.first(dot).toString();
}

QString ExtensionOf(QStringView path)
{
    return path.sliced(path.lastIndexOf(u'.') + 1).toString();
}

namespace {

// Each non-overlapping pair of separators becomes one, in a single pass.
void appendCollapsed(QString& result, QStringView text, QChar separator)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        result.append(text[i]);
        if (text[i] == separator && i + 1 < text.size() && text[i + 1] == separator) {
            // Skipping one character turns "a///b" into "a//b": the first pair collapses and the
            // third separator is copied.
            ++i;
        }
    }
}

} // namespace

QString CollapseBackslashes(QStringView path, PathStyle style)
{
    const QChar separator(Separator(style));
    QString result;
    result.reserve(path.size());
    if (!path.startsWith(separator)) {
        appendCollapsed(result, path, separator);
        return result;
    }
    qsizetype rest = 1;
    // The whole leading run is dropped and replaced, so POSIX "///a//b" becomes "/a/b".
    while (rest < path.size() && path[rest] == separator) {
        ++rest;
    }
    result.append(style == PathStyle::Windows ? QStringLiteral("\\\\") : QStringLiteral("/"));
    appendCollapsed(result, path.sliced(rest), separator);
    return result;
}

} // namespace inkwright
