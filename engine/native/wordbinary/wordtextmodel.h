#pragma once

#include "compoundfile.h"
#include "formattingruns.h"
#include "piecetable.h"
#include "sectiontable.h"
#include "stylesheet.h"

namespace inkwright {

// The structures of an open Word 97-2003 document that reading its stories needs.
struct WordTextModel
{
    CompoundStream wordStream;
    PieceTable pieces;
    FormattingRuns characters;
    FormattingRuns paragraphs;
    StyleSheet styles;
    SectionTable sections;
};

} // namespace inkwright
