#pragma once

#include "engine/native/wordbinary/wordtextmodel.h"
#include "engine/word/documentreader.h"

#include <QString>

#include <vector>

namespace inkwright::wordbinary {

// Streams a range of character positions into a sink as Word's Range.Text shows it: deleted
// revisions left out, fields as their shown result, cell and row ends as CR + 7. With page
// breaks on, it also reports where a new page starts: after a page-break character, before a
// paragraph that breaks before, and after a section break whose next section starts a page.
class StoryReader
{
public:
    StoryReader(WordTextModel& model, BodySink& sink, bool withPageBreaks);

    // Reads [cpStart, cpEnd) until it ends or the sink stops.
    void read(quint32 cpStart, quint32 cpEnd);

private:
    struct DeletionRun
    {
        quint32 fcStart = 0;
        quint32 fcEnd = 0;
        bool deleted = false;
    };

    bool readPiece(std::size_t index, quint32 cpFrom, quint32 cpTo);
    bool handle(char16_t c, quint32 cp, quint32 fc, std::size_t pieceIndex);
    bool handleShown(char16_t c, quint32 cp);
    bool handleBreakCharacter(quint32 cp);
    bool isDeleted(quint32 fc);
    bool updateFields(char16_t c);
    bool paragraphBreaksBefore(std::size_t pieceIndex, quint32 fc);
    bool breakPage();
    bool flush();

    WordTextModel& m_model;
    BodySink& m_sink;
    bool m_withPageBreaks;
    QString m_pending;
    // One entry per open field: whether its shown result has started.
    std::vector<bool> m_fields;
    qsizetype m_fieldsInCode = 0;
    bool m_paragraphStart = true;
    DeletionRun m_deletion;
};

} // namespace inkwright::wordbinary
