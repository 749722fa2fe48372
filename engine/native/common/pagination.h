#pragma once

#include "engine/word/documentreader.h"

#include <QString>

#include <optional>

namespace inkwright {

// Turns the page breaks a document records into pages as the word processor lays them out: a
// break starts a new page at the next character of the story, a paragraph mark or a break
// character included, so a paragraph mark between two breaks makes a page of its own. Breaks
// at the same position (nothing between them) start one page, a break before the first
// character starts none, and a break after the last character adds no page.
class PageTracker
{
public:
    // Notes a break; whether it starts a page is known only once something follows it. A break
    // to a page of one side skips a page (left blank) when the next one is of the other side.
    void onBreak(PageSide side = PageSide::Any);
    // Feeds text; returns true when this text starts a new page.
    bool onText(QStringView chunk);

    int page() const { return m_page; }

private:
    int m_page = 1;
    bool m_pageHasContent = false;
    bool m_breakPending = false;
    PageSide m_pendingSide = PageSide::Any;
};

// Appends `chunk` to text that a reader holds whole (a header or footer story, a page's text until
// it holds the words asked for). Past a limit far above what any name needs, it fails with
// DocumentError (TooLarge), so that a document cannot make a reader hold text without bound.
void AppendToHeldText(QString& text, QStringView chunk);

// A page count as a document stores it in text: a whole number above 0, else none.
std::optional<int> StoredPageCount(QStringView text);

// Counts the pages of a document's main story.
int CountPages(DocumentReader& reader);

// The main text from the start of `page` to the end of the story, or a prefix of it that holds
// the first `wordsWanted` words (SelectionHoldsWords). A page past the last one reads from the
// start of the last page, a page below 1 from the start of page 1. Throws DocumentError (TooLarge)
// when that text grows past the limit of AppendToHeldText before it holds the words.
QString TextFromPage(DocumentReader& reader, int page, int wordsWanted);

} // namespace inkwright
