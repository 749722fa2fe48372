#pragma once

#include <QString>

namespace inkwright {

// The text that WordDocument::firstSectionHeaderText() and firstSectionFooterText() give for a
// header or footer story whose text a reader collected as `storyText` (empty when the document
// has no such story). A story ends with a paragraph mark, so the text gets that mark when it lacks
// one, and an absent story reads as the mark alone.
QString HeaderFooterText(QString storyText);

} // namespace inkwright
