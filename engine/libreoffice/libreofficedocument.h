#pragma once

#include "engine/libreoffice/officereadablefile.h"
#include "engine/libreoffice/storytext.h"
#include "engine/word/wordautomation.h"

#include <QString>

#include <com/sun/star/lang/XComponent.hpp>
#include <com/sun/star/text/XTextRange.hpp>
#include <memory>

namespace inkwright {

class Office;

// One document loaded in the office. Page operations ask the office's layout; reading from
// page 1 and the header and footer modes need none, so the document is loaded without a view
// until a page operation needs one.
class LibreOfficeDocument : public WordDocument
{
public:
    LibreOfficeDocument(std::shared_ptr<Office> office, const QString& path);
    ~LibreOfficeDocument() override;

    void goToPage(int page) override;
    void extendToEnd() override;
    QString selectionText(int wordsWanted) override;
    int pageCount() override;
    QString firstSectionHeaderText() override;
    QString firstSectionFooterText() override;

private:
    QString pageStyleText(const char* storyName, const char* isOnName);
    void needLayout();
    void prepareText();
    template<typename Read> QString readText(Read read);

    std::shared_ptr<Office> m_office;
    OfficeReadableFile m_file;
    int m_generation;
    bool m_laidOut = false;
    ReadingRules m_rules;
    css::uno::Reference<css::lang::XComponent> m_document;
    // The insertion point; empty for the start of the main text.
    css::uno::Reference<css::text::XTextRange> m_start;
    bool m_extended = false;
};

} // namespace inkwright
