#pragma once

#include "engine/native/wordbinary/compoundfile.h"
#include "engine/native/wordbinary/formattingruns.h"
#include "engine/native/wordbinary/piecetable.h"
#include "engine/native/wordbinary/sectiontable.h"
#include "engine/native/wordbinary/stylesheet.h"

namespace inkwright::wordbinary {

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

} // namespace inkwright::wordbinary
