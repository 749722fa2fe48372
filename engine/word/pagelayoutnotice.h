#pragma once

#include <QString>

#include <optional>

namespace inkwright {

// A document whose pages were to come from a word processor's layout. When that layout failed
// and the pages come from the breaks the file records instead, the outcome of the rename says
// that the page was not laid out.
class PageLayoutNotice
{
public:
    virtual ~PageLayoutNotice() = default;

    // Why the pages were not laid out: the layout's failure, in plain words. Nothing when they
    // were laid out or needed no layout.
    virtual std::optional<QString> pagesNotLaidOut() const = 0;
};

} // namespace inkwright
