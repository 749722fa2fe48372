#include "engine/native/common/readerdocument.h"

#include "engine/native/common/pagination.h"

namespace inkwright {

void ReaderDocument::goToPage(int page)
{
    m_page = page;
    m_extended = false;
}

QString ReaderDocument::selectionText(int wordsWanted)
{
    if (!m_extended) {
        return {};
    }
    return TextFromPage(m_reader, m_page, wordsWanted);
}

int ReaderDocument::pageCount()
{
    if (m_pageCount == 0) {
        m_pageCount = CountPages(m_reader);
    }
    return m_pageCount;
}

// The document's own pages stand when they are exact, or when it records its producer's page
// breaks and they give the page count the producer stored with them (when it stored one):
// otherwise breaks went unrecorded.
bool ReaderDocument::pagesNeedLayout()
{
    if (m_reader.pagesAreExact()) {
        return false;
    }
    if (!m_reader.recordsRenderedPageBreaks()) {
        return true;
    }
    const std::optional<int> stored = m_reader.storedPageCount();
    return stored && *stored != pageCount();
}

} // namespace inkwright
