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

} // namespace inkwright
