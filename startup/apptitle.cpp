/*
 * Derives the boxes' title from the display name and installs it as the application's display
 * name.
 */
#include "startup/apptitle.h"

#include <QGuiApplication>

namespace inkwright {

namespace {

constexpr qsizetype MaxTitleLength = 40;

} // namespace

QString ApplicationTitle(const QString& displayName)
{
    QString title = displayName;
    // For example, "Inkwright Word Renamer" loses "Renamer" once and, at 14 characters, stops
    // there.
    do {
        const qsizetype lastSpace = title.lastIndexOf(u' ');
        if (lastSpace < 0) {
            break;
        }
        title.truncate(lastSpace);
    } while (title.size() > MaxTitleLength);
    return title;
}

void SetAppTitle()
{
    QGuiApplication::setApplicationDisplayName(ApplicationTitle(QString::fromUtf16(DisplayName)));
}

} // namespace inkwright
