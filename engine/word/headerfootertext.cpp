/*
 * Adds a closing CR to a story's text when it lacks one, so an empty story becomes the lone CR.
 */
#include "engine/word/headerfootertext.h"

namespace inkwright {

QString HeaderFooterText(QString storyText)
{
    if (!storyText.endsWith(u'\r')) {
        storyText += u'\r';
    }
    return storyText;
}

} // namespace inkwright
