#pragma once

#include "engine/native/wordbinary/compoundfile.h"

#include <QByteArray>

#include <limits>

namespace inkwright::wordbinary {

// A run of stream bytes that share one property list.
struct FormattingRun
{
    quint32 fcStart = 0;
    quint32 fcEnd = std::numeric_limits<quint32>::max();
    // The character sprms, or for paragraphs the style index (2 bytes) then the sprms; empty
    // where the file gives the run no properties.
    QByteArray properties;

    bool holds(quint32 fc) const { return fc >= fcStart && fc < fcEnd; }
};

// The character or paragraph formatting of the WordDocument stream: a bin table in the table
// stream that points to 512-byte formatted disk pages (FKPs) in the WordDocument stream. Pages
// are read when first needed, so a read that stops early touches only the pages before it.
class FormattingRuns
{
public:
    enum class Kind { Character, Paragraph };

    FormattingRuns(Kind kind, QByteArray binTable, CompoundStream wordStream);

    // The run holding stream byte `fc`. Throws DocumentError (Corrupt) for a damaged page.
    const FormattingRun& runAt(quint32 fc);

private:
    struct Page
    {
        quint32 number = std::numeric_limits<quint32>::max();
        QByteArray bytes;
    };

    FormattingRun findRun(quint32 fc);
    FormattingRun runInPage(quint32 fc, quint32 pageEnd);
    QByteArray propertiesOf(quint64 entry, quint64 count) const;

    Kind m_kind;
    QByteArray m_binTable;
    quint64 m_pageCount = 0;
    CompoundStream m_wordStream;
    Page m_page;
    FormattingRun m_run { 0, 0, {} };
};

} // namespace inkwright::wordbinary
