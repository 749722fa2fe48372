#pragma once

#include "engine/word/wordautomation.h"

#include <memory>

namespace inkwright {

// Reads each document natively and hands it to the office where the native reader falls
// short: formats it does not read (never a file it refused for another reason), and the pages
// of a document that records none of its producer's page breaks, or breaks that give another
// page count than the one it stored (the page modes, from page 2 on, and the page count). When
// the office fails over such pages, they come from the breaks the file records, and the
// document says so (WordDocument::pagesNotLaidOut). Without an office every document is read
// natively. The office is started only when a document needs it.
class AutomaticWordAutomation : public WordAutomation
{
public:
    // `office` may be null: no office is installed.
    AutomaticWordAutomation(
        std::shared_ptr<WordAutomation> native, std::shared_ptr<WordAutomation> office);

    std::unique_ptr<WordApplication> start() override;
    std::unique_ptr<WordApplication> attach() override;

private:
    std::shared_ptr<WordAutomation> m_native;
    std::shared_ptr<WordAutomation> m_office;
};

} // namespace inkwright
