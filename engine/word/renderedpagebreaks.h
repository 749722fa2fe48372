#pragma once

#include <optional>

namespace inkwright {

// A document that can tell whether it records where its producer's layout broke the pages
// (OOXML w:lastRenderedPageBreak, ODF text:soft-page-break), and how many pages that layout
// had when the document was saved. Without such records, pages read from the file alone begin
// only at explicit breaks; a stored count that differs from the recorded breaks shows breaks
// that went unrecorded.
class RenderedPageBreaks
{
public:
    virtual ~RenderedPageBreaks() = default;
    virtual bool recordsRenderedPageBreaks() = 0;
    // None when the document stored no page count.
    virtual std::optional<int> storedPageCount() = 0;
};

} // namespace inkwright
