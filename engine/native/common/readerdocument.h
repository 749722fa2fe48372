#pragma once

#include "engine/native/common/documentreader.h"
#include "engine/word/renderedpagebreaks.h"
#include "engine/word/wordautomation.h"

namespace inkwright {

// A format's reader behind the word processor's document interface: the selection runs from
// the page gone to until the end of the main text, once it has been extended there. The reader
// must outlive the document.
class ReaderDocument : public WordDocument, public RenderedPageBreaks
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
    bool recordsRenderedPageBreaks() override { return m_reader.recordsRenderedPageBreaks(); }
    std::optional<int> storedPageCount() override { return m_reader.storedPageCount(); }

private:
    DocumentReader& m_reader;
    int m_page = 1;
    int m_pageCount = 0;
    bool m_extended = false;
};

} // namespace inkwright
