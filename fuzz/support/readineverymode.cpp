/*
 * Drives one opened reader through the page count, a fixed table of page reads and the first
 * section's header and footer. Each step is wrapped so that a DocumentError ends only that step. A
 * failed open returns at once.
 */
#include "fuzz/support/readineverymode.h"

#include "engine/native/common/pagination.h"
#include "runtime/runtimeerror.h"

#include <climits>

namespace inkwright::fuzz {

namespace {

void tolerateDocumentError(const std::function<void()>& reading)
{
    try {
        reading();
    } catch (const DocumentError&) { }
}

} // namespace

void ReadInEveryMode(const DocumentOpener& open, const QString& path)
{
    std::unique_ptr<DocumentReader> reader;
    try {
        reader = open(path);
    } catch (const DocumentError&) {
        return;
    }
    // pages stays 1 when CountPages throws, so the "last page" read becomes a read of page 1.
    int pages = 1;
    tolerateDocumentError([&] { pages = CountPages(*reader); });
    struct PageRead
    {
        int page;
        int words;
    };
    // Pages 1, 2 and the last page with 5 words each, then extreme page numbers, every word of
    // page 1, and zero words of page 3.
    const PageRead reads[] = { { 1, 5 }, { 2, 5 }, { pages, 5 }, { INT_MAX, 3 }, { INT_MIN, 1 },
        { 1, INT_MAX }, { 3, 0 } };
    for (const PageRead& read : reads) {
        tolerateDocumentError([&] { TextFromPage(*reader, read.page, read.words); });
    }
    tolerateDocumentError([&] { reader->firstSectionHeaderText(); });
    tolerateDocumentError([&] { reader->firstSectionFooterText(); });
}

} // namespace inkwright::fuzz
