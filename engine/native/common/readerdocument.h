#pragma once

#include "engine/word/documentreader.h"
#include "engine/word/wordautomation.h"

namespace inkwright {

// The one adapter from a format's reader to the word processor's document interface: the
// selection runs from the page gone to until the end of the main text, once it has been extended
// there. The reader must outlive the document.
class ReaderDocument : public WordDocument
{
public:
    explicit ReaderDocument(DocumentReader& reader)
        : m_reader(reader)
    { }

    void goToPage(int page) override;
    void extendToEnd() override { m_extended = true; }
    QString selectionText(int wordsWanted) override;
    int pageCount() override;
    QString firstSectionHeaderText() override { return m_reader.firstSectionHeaderText(); }
    QString firstSectionFooterText() override { return m_reader.firstSectionFooterText(); }
    bool pagesNeedLayout() override;

private:
    DocumentReader& m_reader;
    int m_page = 1;
    int m_pageCount = 0;
    bool m_extended = false;
};

} // namespace inkwright
