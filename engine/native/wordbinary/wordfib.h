#pragma once

#include "runtime/runtimeerror.h"

#include <QByteArray>

namespace inkwright::wordbinary {

// Where a structure lies in the table stream.
struct TableRange
{
    quint32 offset = 0;
    quint32 length = 0;
};

// The parts of the File Information Block that locate the text and its properties.
struct WordFib
{
    bool tableStreamOne = false;
    quint32 mainTextLength = 0;
    quint32 footnoteTextLength = 0;
    quint32 headerTextLength = 0;
    TableRange styles;
    TableRange sections;
    TableRange headerStories;
    TableRange characterRuns;
    TableRange paragraphRuns;
    TableRange pieceTable;
};

// The refusal of a document older than Word 97, which the office reads instead.
DocumentError OlderWordDocument();

// Reads the FIB at the start of the WordDocument stream. Throws DocumentError: Encrypted for an
// encrypted or obfuscated file, Unsupported for a file older than Word 97 (by its identifier or
// by a Word 6 or 95 version number), Corrupt for a FIB that is not a Word 97-2003 one.
WordFib ReadWordFib(const QByteArray& head);

} // namespace inkwright::wordbinary
