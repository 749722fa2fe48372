/*
 * Walks a document's main story through BodySink callbacks, either to count pages or to collect
 * text from a page on, with PageTracker turning recorded breaks into page numbers. The collector
 * holds only the current page's text until the target page begins, then returns false to stop the
 * reader once the words are held. Held text grows only through AppendToHeldText, capped at 4 << 20
 * characters.
 */
#include "engine/native/common/pagination.h"

#include "engine/word/wordtake.h"
#include "runtime/runtimeerror.h"

namespace inkwright {

namespace {

constexpr qsizetype MaxHeldTextLength = 4 << 20;

class PageCounter : public BodySink
{
public:
    bool text(QStringView chunk) override
    {
        m_tracker.onText(chunk);
        return true;
    }
    bool pageBreak() override { return pageBreakOnSide(PageSide::Any); }
    bool pageBreakOnSide(PageSide side) override
    {
        m_tracker.onBreak(side);
        return true;
    }
    int pages() const { return m_tracker.page(); }

private:
    PageTracker m_tracker;
};

// Collects the text from the start of the target page on. Until the target page is reached,
// the text of the current page is kept, since the story may end before the target page.
class PageTextCollector : public BodySink
{
public:
    PageTextCollector(int targetPage, int wordsWanted)
        : m_targetPage(qMax(1, targetPage))
        , m_watch(wordsWanted)
    { }

    bool text(QStringView chunk) override
    {
        if (reachedTarget()) {
            AppendToHeldText(m_pageText, chunk);
            // Returns false, stopping the reader, once feed reports the words held.
            return !m_watch.feed(chunk);
        }
        // When a chunk starts a new page before the target is reached, the previous page's text
        // and word count are dropped. If the story ends early, the last page read becomes the
        // result.
        if (m_tracker.onText(chunk)) {
            m_pageText.clear();
            m_watch.reset();
        }
        appendToPage(chunk);
        // The chunk that reaches the target page stops the reader at once if that page's text
        // already holds the words.
        return !(reachedTarget() && m_watch.holds());
    }

    bool pageBreak() override { return pageBreakOnSide(PageSide::Any); }
    bool pageBreakOnSide(PageSide side) override
    {
        if (!reachedTarget()) {
            m_tracker.onBreak(side);
        }
        return true;
    }

    // Breaks are asked for only until the target page is reached; after that they cannot change
    // the result.
    bool wantsPageBreaks() const override { return !reachedTarget(); }

    QString result() const { return m_pageText; }

private:
    bool reachedTarget() const { return m_tracker.page() >= m_targetPage; }

    void appendToPage(QStringView chunk)
    {
        // Text past the words wanted is not held, but onText still counts the pages.
        if (!m_watch.holds()) {
            AppendToHeldText(m_pageText, chunk);
            m_watch.feed(chunk);
        }
    }

    PageTracker m_tracker;
    int m_targetPage;
    QString m_pageText;
    SelectionWordWatch m_watch;
};

} // namespace

void AppendToHeldText(QString& text, QStringView chunk)
{
    if (text.size() + chunk.size() > MaxHeldTextLength) {
        throw DocumentError(DocumentErrorCode::TooLarge,
            QStringLiteral("The document is too large: it holds more than %1 characters of text "
                           "where a few words were wanted.")
                .arg(MaxHeldTextLength));
    }
    text += chunk;
}

void PageTracker::onBreak(PageSide side)
{
    if (!m_pageHasContent) {
        return;
    }
    m_breakPending = true;
    // An Any break keeps a side set by an earlier break at the same position, so Odd followed by
    // Any still lands on an odd page.
    if (side != PageSide::Any) {
        m_pendingSide = side;
    }
}

bool PageTracker::onText(QStringView chunk)
{
    if (chunk.isEmpty()) {
        return false;
    }
    m_pageHasContent = true;
    if (!m_breakPending) {
        return false;
    }
    m_breakPending = false;
    ++m_page;
    // On page 3, an Even break makes m_page 4, which is even, so there is no skip; an Odd break
    // makes it 4 and then 5.
    const bool odd = m_page % 2 == 1;
    if ((m_pendingSide == PageSide::Odd && !odd) || (m_pendingSide == PageSide::Even && odd)) {
        ++m_page;
    }
    m_pendingSide = PageSide::Any;
    return true;
}

std::optional<int> StoredPageCount(QStringView text)
{
    bool ok = false;
    const int count = text.trimmed().toInt(&ok);
    return ok && count > 0 ? std::optional<int>(count) : std::nullopt;
}

int CountPages(DocumentReader& reader)
{
    PageCounter counter;
    reader.readBody(counter);
    return counter.pages();
}

QString TextFromPage(DocumentReader& reader, int page, int wordsWanted)
{
    PageTextCollector collector(page, wordsWanted);
    reader.readBody(collector);
    return collector.result();
}

} // namespace inkwright
