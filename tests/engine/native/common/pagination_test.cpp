/*
 * Tests CountPages, TextFromPage and ReaderDocument::pagesNeedLayout against ScriptedReader.
 * ScriptedReader is a DocumentReader that plays back a script string in which "|" stands for a
 * recorded page break. It counts reads, pieces begun and characters delivered, so a test can see
 * when the sink stopped reading early. Its exact, records and stored fields are returned by the
 * matching overrides to steer pagesNeedLayout.
 */
#include "engine/native/common/pagination.h"
#include "engine/native/common/readerdocument.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace inkwright;

namespace {

// A story scripted as text pieces, with "|" standing for a recorded page break.
class ScriptedReader : public DocumentReader
{
public:
    explicit ScriptedReader(QString script)
        : m_script(std::move(script))
    { }

    // Splits the script on "|" and calls pageBreak before every piece but the first. For "a|b"
    // that gives text "a", pageBreak, text "b". A false return from either sink call ends the read
    // at once.
    void readBody(BodySink& sink) override
    {
        ++reads;
        // piecesRead restarts with each read, but charactersRead keeps adding up over every read
        // of the same reader.
        piecesRead = 0;
        for (const QString& piece : m_script.split(u'|')) {
            // A trailing "|" leaves an empty last piece, so "one\r|" still sends a pageBreak with
            // no text after it. Likewise "|||" sends three breaks with empty pieces between them.
            if (piecesRead++ > 0 && !sink.pageBreak()) {
                return;
            }
            // Deliver character by character, so that stopping early shows.
            for (const QChar c : piece) {
                ++charactersRead;
                if (!sink.text(QStringView(&c, 1))) {
                    return;
                }
            }
        }
    }
    bool pagesAreExact() override { return exact; }
    bool recordsRenderedPageBreaks() override { return records; }
    std::optional<int> storedPageCount() override { return stored; }

    // By default pages are not exact, breaks are recorded and no page count was stored.
    bool exact = false;
    bool records = true;
    std::optional<int> stored;
    int reads = 0;
    int piecesRead = 0;
    int charactersRead = 0;

private:
    QString m_script;
};

struct PageCase
{
    const char* what;
    const char16_t* script;
    int pages;
};

void PrintTo(const PageCase& c, std::ostream* os)
{
    *os << c.what;
}

class CountPagesTest : public testing::TestWithParam<PageCase>
{
};

TEST_P(CountPagesTest, StartsAPageAtTheFirstCharacterAfterABreak)
{
    ScriptedReader reader(QString::fromUtf16(GetParam().script));
    EXPECT_EQ(CountPages(reader), GetParam().pages);
}

// Worked case: "one\r|||two\r" sends three breaks at the same position with no text between them.
// They start a single page, so the count is 2. A "\r" or "\f" between breaks, by contrast, is text
// and makes a page of its own.
INSTANTIATE_TEST_SUITE_P(Cases, CountPagesTest,
    testing::Values(PageCase { "NoBreak", u"one\r", 1 }, PageCase { "OneBreak", u"one\r|two\r", 2 },
        PageCase { "BreakBeforeFirstParagraphStartsNothing", u"|one\r|two\r", 2 },
        PageCase { "BreaksAtTheSamePositionCountOnce", u"one\r|||two\r", 2 },
        PageCase { "ParagraphMarkBetweenBreaksMakesAPage", u"one\r|\r|two\r", 3 },
        PageCase { "BreakCharacterBetweenBreaksMakesAPage", u"one\r|\f|two\r", 3 },
        PageCase { "EmptyParagraphAfterTheLastBreakIsAPage", u"one\r|\r", 2 },
        PageCase { "BreakAfterTheLastCharacterAddsNoPage", u"one\r|", 1 },
        PageCase { "EmptyStory", u"\r", 1 }));

struct TextCase
{
    const char* what;
    const char16_t* script;
    int page;
    int words;
    const char16_t* text;
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.what;
}

class TextFromPageTest : public testing::TestWithParam<TextCase>
{
};

TEST_P(TextFromPageTest, ReadsFromTheStartOfThePageOn)
{
    const TextCase& c = GetParam();
    ScriptedReader reader(QString::fromUtf16(c.script));
    EXPECT_EQ(TextFromPage(reader, c.page, c.words), QString::fromUtf16(c.text));
}

// In the last case only 2 words are wanted. The expected text ends one character into the third
// word, "alpha beta g", which shows how far reading runs before it stops. Pages past the end fall
// back to the last page, and pages below one fall back to page one.
INSTANTIATE_TEST_SUITE_P(Cases, TextFromPageTest,
    testing::Values(TextCase { "PageOneToTheEnd", u"one\r|two\r", 1, 99, u"one\rtwo\r" },
        TextCase { "PageTwoIncludesLaterPages", u"one\r|two\r|three\r", 2, 99, u"two\rthree\r" },
        TextCase { "PastTheEndStopsAtTheLastPage", u"one\r|two\r|three\r", 9, 99, u"three\r" },
        TextCase { "BelowOneIsPageOne", u"one\r|two\r", -3, 99, u"one\rtwo\r" },
        TextCase { "BlankAfterBreakBelongsToTheNewPage", u"one\f|\r\rtwo\r", 2, 99, u"\r\rtwo\r" },
        TextCase { "PageBetweenBreaksHoldsTheParagraphMark", u"one\r|\r|two\r", 2, 99, u"\rtwo\r" },
        TextCase { "PageAfterTheMarkBetweenBreaks", u"one\r|\r|two\r", 3, 99, u"two\r" },
        TextCase { "BlankLastPageIsWherePastTheEndStarts", u"one\r|two\r|\r", 5, 99, u"\r" },
        TextCase { "BreakAfterTheLastCharacterKeepsTheLastPage", u"one\r|two\r|", 5, 99, u"two\r" },
        TextCase { "StopsOnceTheWordsAreInHand", u"alpha beta gamma delta\r|two\r", 1, 2,
            u"alpha beta g" }));

// The title holds 4 words and 3 are wanted, so the sink must refuse more text within the first
// piece. Hence fewer than 30 characters are read and no pageBreak is reached out of the 500 pieces
// that follow.
TEST(TextFromPageTest, ReadingStopsEarlyOnceTheWordsAreInHand)
{
    QString script = QStringLiteral("Title of the report\r");
    for (int page = 0; page < 500; ++page) {
        script += QStringLiteral("|page text here\r");
    }
    ScriptedReader reader(script);
    TextFromPage(reader, 1, 3);
    EXPECT_LT(reader.charactersRead, 30);
    EXPECT_EQ(reader.piecesRead, 1);
}

// The script has no "|", so the story is a single page and page 3 falls back to it. With 2 words
// wanted, the result is "word word w", not all 2000 words.
TEST(TextFromPageTest, LastPageTextOfALongStoryIsNotKeptWhole)
{
    // A last page beyond reach keeps only what decides the words of the page being read.
    QString script;
    for (int i = 0; i < 2000; ++i) {
        script += QStringLiteral("word ");
    }
    ScriptedReader reader(script);
    EXPECT_EQ(TextFromPage(reader, 3, 2), QStringLiteral("word word w"));
}

// The pages read from the file stand unless breaks went unrecorded: none are recorded, or the
// recorded ones give another count than the one the producer stored. Exact pages always stand.
TEST(PagesNeedLayoutTest, OnlyWhenBreaksWentUnrecorded)
{
    // The script "one\r|two\r" has 2 pages. A stored 2 therefore agrees, while a stored 5 or 1
    // disagrees and calls for layout.
    const struct
    {
        const char* what;
        bool exact;
        bool records;
        std::optional<int> stored;
        bool needsLayout;
    } cases[] = {
        { "counts agree", false, true, 2, false },
        { "no stored count", false, true, std::nullopt, false },
        { "more pages stored", false, true, 5, true },
        { "fewer pages stored", false, true, 1, true },
        { "no breaks recorded", false, false, std::nullopt, true },
        { "exact pages without records", true, false, 5, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedReader reader(QStringLiteral("one\r|two\r"));
        reader.exact = c.exact;
        reader.records = c.records;
        reader.stored = c.stored;
        ReaderDocument document(reader);
        EXPECT_EQ(document.pagesNeedLayout(), c.needsLayout);
    }
}

} // namespace
