#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace inkwright {

// The side of the spread a page is on: page 1 is odd. A section may start on an odd or an even
// page; the word processor then leaves a blank page where the next one falls on the other side.
enum class PageSide { Any, Odd, Even };

// Receives the main story of a document in order, as the format reader streams it.
class BodySink
{
public:
    virtual ~BodySink() = default;

    // Text of the main story, in the conventions of WordDocument::selectionText().
    // Returns false when the sink needs nothing more: the reader then stops at once.
    virtual bool text(QStringView chunk) = 0;

    // A new page starts at this point: a page break the producer rendered, a paragraph that
    // breaks before (from its own properties or its style), the start of a section that starts
    // on a new page, or the point just after an explicit page-break character.
    // The sink decides whether the break starts a page (breaks at the same position count once).
    virtual bool pageBreak() = 0;

    // The same for the start of a section that starts on a page of the given side. A sink that
    // does not count pages takes it as any page break.
    virtual bool pageBreakOnSide(PageSide) { return pageBreak(); }

    // Whether page breaks still matter to the sink. A reader may then skip work that it does
    // only to find breaks (a sink that reads from page 1 never needs them).
    virtual bool wantsPageBreaks() const { return true; }
};

// What a document must answer, whatever its format: the one contract a format's reader
// implements. Created by the format's open function, which fails with DocumentError when the file
// is not a readable document of that format. The engine's numbered steps reach it through one
// adapter (ReaderDocument); what a format does not know falls back to the defaults here.
class DocumentReader
{
public:
    virtual ~DocumentReader() = default;

    // Streams the main story from its start into `sink` until the story ends or the sink stops.
    // May be called several times; each call starts again at the beginning.
    // Throws DocumentError when the document turns out to be damaged while reading.
    virtual void readBody(BodySink& sink) = 0;

    // The primary header or footer of the first section, ending in CR; a lone CR when absent,
    // which is what a format without headers and footers answers.
    virtual QString firstSectionHeaderText() { return QStringLiteral("\r"); }
    virtual QString firstSectionFooterText() { return QStringLiteral("\r"); }

    // Whether the page breaks the body streams are the document's own pages (a format with fixed
    // pages, or one where a page break is simply a character): then no layout can improve them.
    virtual bool pagesAreExact() { return false; }

    // Whether the file records where its producer's layout broke the pages. Without such
    // records, pages begin only at explicit breaks, which a laid-out document rarely matches.
    virtual bool recordsRenderedPageBreaks() { return false; }

    // The page count the producer stored with the document from its own layout (OOXML
    // docProps/app.xml Pages, ODF meta:page-count); none when it stored none.
    virtual std::optional<int> storedPageCount() { return std::nullopt; }
};

} // namespace inkwright
