#pragma once

namespace inkwright {

// A document that can tell whether it records where its producer's layout broke the pages
// (OOXML w:lastRenderedPageBreak, ODF text:soft-page-break). Without such records, pages read
// from the file alone begin only at explicit breaks.
class RenderedPageBreaks
{
public:
    virtual ~RenderedPageBreaks() = default;
    virtual bool recordsRenderedPageBreaks() = 0;
};

} // namespace inkwright
