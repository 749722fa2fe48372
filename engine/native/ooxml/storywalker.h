#pragma once

#include "engine/native/common/xmlstream.h"
#include "engine/native/ooxml/paragraphstyles.h"
#include "engine/word/documentreader.h"

#include <QString>
#include <QStringView>

#include <optional>
#include <vector>

namespace inkwright::ooxml {

// What a section's properties (w:sectPr) say that the reader needs.
struct SectionProperties
{
    // The side of the new page the section starts on: any for next page (the default), none
    // when it starts on the same page (continuous, next column).
    std::optional<PageSide> newPage = PageSide::Any;
    // Relationship ids of the primary header and footer; empty when the section names none.
    QString headerId;
    QString footerId;
};

// Receives a story as StoryWalker reads it. Each handler returns false to stop the walk.
class StoryEvents
{
public:
    virtual ~StoryEvents() = default;

    virtual bool text(QStringView chunk) = 0;
    virtual bool pageBreak() = 0;
    // Whether pageBreak() still matters; when not, the walker skips work done only for it.
    virtual bool wantsPageBreaks() const = 0;
    // A section ends: at the end of the paragraph whose properties hold `section`, or at the
    // body's own section properties (`atBodyEnd`).
    virtual bool sectionEnd(const SectionProperties& section, bool atBodyEnd) = 0;
};

// Reads one story (the document body, a header or a footer) from a WordprocessingML part, in the
// text conventions of the word processor's selection text: paragraph marks 13, line breaks 11,
// tabs 9, page and section breaks 12, column breaks 14, cell and row ends 13 + 7. Deleted
// revisions, field codes, text boxes and other stories anchored in the text are left out.
class StoryWalker
{
public:
    StoryWalker(XmlStream& xml, ParagraphStyles& styles, StoryEvents& events);

    // Walks on until the story ends (true) or a handler stops the walk (false); a later call
    // goes on from where the walk stopped. Throws DocumentError when the part is damaged.
    bool run();

private:
    // Rendered breaks in the open cell of a table row, and in its cells before.
    struct RowBreaks
    {
        int breaksInCell = 0;
        int mostBreaksInACell = 0;
    };

    struct Paragraph
    {
        QString style;
        std::optional<bool> breakBefore;
        std::optional<SectionProperties> section;
        bool markDeleted = false;
    };

    bool onStart();
    bool onEnd();
    bool onWordStart(QStringView name);
    bool onWordEnd(QStringView name);
    void onCompatibilityStart(QStringView name);

    bool startParagraph();
    bool openParagraph();
    bool endParagraph();
    bool endCell();
    bool flushCellParagraphMark();

    void readParagraphProperties();
    void readParagraphMarkProperties();
    SectionProperties readSectionProperties();

    bool onBreak();
    bool startsAPageInItsRows();
    void onFieldChar();
    bool emitShown(QStringView chunk);
    // Pass text and breaks on, after a page break held back by onBreak().
    bool text(QStringView chunk);
    bool pageBreak();
    bool releaseHeldPageBreak();

    XmlStream& m_xml;
    ParagraphStyles& m_styles;
    StoryEvents& m_events;
    bool m_finished = false;

    bool m_inText = false;
    bool m_inParagraph = false;
    bool m_paragraphPending = false;
    Paragraph m_paragraph;
    int m_cellDepth = 0;
    bool m_cellMarkPending = false;
    // The rendered breaks of each open table row, outermost first.
    std::vector<RowBreaks> m_rows;
    // An explicit page break whose page has not started yet (see onBreak()).
    bool m_pageBreakHeld = false;

    // One entry per open complex field: whether its result has begun.
    std::vector<bool> m_fieldInResult;
    int m_fieldCodeDepth = 0;
    // One entry per open mc:AlternateContent: whether one of its choices has been read.
    std::vector<bool> m_choiceRead;
};

} // namespace inkwright::ooxml
