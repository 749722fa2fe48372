/*
 * Feeds already decoded PdfText straight to ReaderOfText, so the rules for running lines, text
 * clean-up, pages and refusals are checked without opening any file. The helpers page and pages
 * build the input from (place, text) pairs under the Read status. Each case then reads the result
 * through the same reading modes as a real document. Lines found to run move out of the body into
 * Header and Footer. The tables show where running stops: a single page, a line in the middle, a
 * head on too few pages, or the same words far from their place.
 */
#include "engine/native/pdf/pdfreader.h"
#include "engine/native/pdf/runningheads.h"
#include "runtime/runtimeerror.h"
#include "tests/support/modereading.h"

#include <gtest/gtest.h>

namespace inkwright::pdf {
namespace {

using test::ReadInMode;

// Lines keep the order they are given in.
PdfPage page(std::initializer_list<std::pair<quint16, const char16_t*>> lines)
{
    PdfPage result;
    for (const auto& [place, text] : lines) {
        result << PdfLine { place, QString::fromUtf16(text) };
    }
    return result;
}

PdfText pages(std::initializer_list<PdfPage> list)
{
    return { PdfStatus::Read, QList<PdfPage>(list) };
}

TEST(PdfRunningLines, HeadsAndFeetOnMostPagesAreTheHeaderAndFooterNeverTheBody)
{
    // The head matches despite different case, doubled spaces and places of 40 against 42. It runs
    // though it appears on two of the three pages. The feet match though each carries its own page
    // number.
    const auto reader = ReaderOfText(pages({
        page({ { 40, u"Company Confidential" }, { 300, u"Opening words" }, { 960, u"Page 1" } }),
        page({ { 42, u"COMPANY  confidential" }, { 300, u"Second page" }, { 961, u"Page 2" } }),
        page({ { 300, u"Third page without a head" }, { 960, u"Page 3" } }),
    }));
    // The third page's words stay in the body even though that page has no head.
    EXPECT_EQ(ReadInMode(*reader, { RenameMode::Body }),
        QStringLiteral("Opening words\rSecond page\rThird page without a head\r"));
    EXPECT_EQ(ReadInMode(*reader, { RenameMode::PageTwo }),
        QStringLiteral("Second page\rThird page without a head\r"));
    EXPECT_EQ(ReadInMode(*reader, { RenameMode::LastPage }),
        QStringLiteral("Third page without a head\r"));
    // Header gives the first page's spelling of the head, not the second page's.
    EXPECT_EQ(
        ReadInMode(*reader, { RenameMode::Header }), QStringLiteral("Company Confidential\r"));
    EXPECT_EQ(ReadInMode(*reader, { RenameMode::Footer }), QStringLiteral("Page 1\r"));
}

TEST(PdfRunningLines, WhatRunsOnFewPagesOrOutsideTheBandsStaysInTheBody)
{
    const struct
    {
        const char* what;
        PdfText text;
        QString body;
        QString header;
    } cases[] = {
        { "a single page has no running head",
            pages({ page({ { 40, u"Title" }, { 300, u"Text" } }) }),
            QStringLiteral("Title\rText\r"), QStringLiteral("\r") },
        { "a line repeated in the middle of the pages is body",
            pages({ page({ { 500, u"Total" } }), page({ { 500, u"Total" } }) }),
            QStringLiteral("Total\rTotal\r"), QStringLiteral("\r") },
        { "a head on one page of three does not run",
            pages({ page({ { 40, u"Memo" }, { 300, u"A" } }), page({ { 300, u"B" } }),
                page({ { 300, u"C" } }) }),
            QStringLiteral("Memo\rA\rB\rC\r"), QStringLiteral("\r") },
        { "the same words far from their place do not run",
            pages({ page({ { 20, u"Draft" } }), page({ { 140, u"Draft" } }) }),
            QStringLiteral("Draft\rDraft\r"), QStringLiteral("\r") },
        { "a title page without the head takes it from the next",
            pages({ page({ { 300, u"Title" } }), page({ { 40, u"Head" }, { 300, u"B" } }),
                page({ { 40, u"Head" }, { 300, u"C" } }) }),
            QStringLiteral("Title\rB\rC\r"), QStringLiteral("Head\r") },
    };
    // A header with no running line reads as a single \r, one empty paragraph.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // In the last case the title page lacks the head, yet the head runs on pages two and three
        // and so becomes the header.
        const auto reader = ReaderOfText(c.text);
        EXPECT_EQ(ReadInMode(*reader, { RenameMode::Body }), c.body);
        EXPECT_EQ(ReadInMode(*reader, { RenameMode::Header }), c.header);
    }
}

TEST(PdfRunningLines, LigaturesAreTheirLettersAndSoftHyphensAreDropped)
{
    // U+FB00 to U+FB06 are the ff, fi, fl, ffi, ffl and two st ligatures, and U+00AD is the soft
    // hyphen.
    const auto reader = ReaderOfText(pages({ page({ { 300,
        u"\uFB01rst o\uFB03ce \uFB00 \uFB02 "
        u"\uFB04 \uFB05 \uFB06 inter\u00ADnational" } }) }));
    EXPECT_EQ(ReadInMode(*reader, { RenameMode::Body }),
        QStringLiteral("first office ff fl ffl st st international\r"));
}

TEST(PdfPages, AnEmptyPageStaysAPageAndPagesNeverNeedALayout)
{
    const auto reader
        = ReaderOfText(pages({ page({ { 300, u"One" } }), page({}), page({ { 300, u"Three" } }) }));
    // The third field is pageY here: reading from page 3 gives only Three.
    EXPECT_EQ(ReadInMode(*reader, { RenameMode::PageY, 5, 3 }), QStringLiteral("Three\r"));
    // Reading from page 2, the empty page still yields its own empty paragraph, \r, before the
    // third page's text.
    EXPECT_EQ(ReadInMode(*reader, { RenameMode::PageY, 5, 2 }), QStringLiteral("\rThree\r"));
    // Pages built from the helper's text come as given, so the reader reports them as exact.
    EXPECT_TRUE(reader->pagesAreExact());
}

TEST(PdfPages, RefusalsFollowTheHelpersStatus)
{
    const struct
    {
        const char* what;
        PdfText text;
        DocumentErrorCode code;
    } cases[] = {
        { "encrypted", { PdfStatus::Encrypted, {} }, DocumentErrorCode::Encrypted },
        { "unreadable", { PdfStatus::Unreadable, {} }, DocumentErrorCode::Corrupt },
        { "no pages", pages({}), DocumentErrorCode::NoText },
        { "pages of blank lines", pages({ page({ { 300, u" " } }), page({}) }),
            DocumentErrorCode::NoText },
    };
    // ReaderOfText refuses in its constructor, so building the reader is enough to reach the
    // error. A page holding only a space counts as having no text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            ReaderOfText(c.text);
            ADD_FAILURE() << "opened";
        } catch (const DocumentError& error) {
            EXPECT_EQ(error.code(), c.code);
        }
    }
}

} // namespace
} // namespace inkwright::pdf
