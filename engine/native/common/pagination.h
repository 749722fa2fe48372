#pragma once

#include "engine/native/common/documentreader.h"

#include <QString>

namespace inkwright {

// Turns the page breaks a document records into pages: a break starts a new page only when
// text stands on the current page, and only once text follows it, so breaks with nothing
// between them count as one and no break makes an empty page.
class PageTracker
{
public:
    // Notes a break; returns nothing since whether it starts a page is known only later.
    void onBreak();
    // Feeds text; when this text starts a new page, returns true (the page begins at the break,
    // before any blank text that came between the break and this chunk).
    bool onText(QStringView chunk);

    int page() const { return m_page; }

private:
    int m_page = 1;
    bool m_pageHasText = false;
    bool m_breakPending = false;
};

// Appends `chunk` to text that a reader holds whole (a header or footer story, a page's text until
// it holds the words asked for). Past a limit far above what any name needs, it fails with
// DocumentError (TooLarge), so that a document cannot make a reader hold text without bound.
void AppendToHeldText(QString& text, QStringView chunk);

// Counts the pages of a document's main story.
int CountPages(DocumentReader& reader);

// The main text from the start of `page` to the end of the story, or a prefix of it that holds
// the first `wordsWanted` words (SelectionHoldsWords). A page past the last one reads from the
// start of the last page, a page below 1 from the start of page 1. Throws DocumentError (TooLarge)
// when that text grows past the limit of AppendToHeldText before it holds the words.
QString TextFromPage(DocumentReader& reader, int page, int wordsWanted);

} // namespace inkwright
