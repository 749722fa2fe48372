/*
 * Checks the wire format between the PDF reader and its helper. Answers must round-trip through
 * EncodeAnswer and DecodeAnswer, and requests through EncodeRequest and DecodeRequest. A request
 * that is not exactly whole decodes to nullopt, while a damaged answer throws DocumentError with
 * the Corrupt code.
 */
#include "engine/native/pdf/pdfprotocol.h"
#include "runtime/runtimeerror.h"

#include <gtest/gtest.h>

namespace inkwright::pdf {
namespace {

// An answer without its length prefix, as the reader decodes it.
QByteArray body(const PdfText& text)
{
    return EncodeAnswer(text).mid(4);
}

TEST(PdfProtocol, AnAnswerComesBackAsItWasSent)
{
    // The pages cover non-ASCII letters with a ligature, an empty page between two others, and a
    // line placed at PlaceScale.
    const PdfText text { PdfStatus::Read,
        { { { 40, QStringLiteral("Company Confidential") }, { 500, QStringLiteral("Grüße ﬁrst") } },
            {}, { { PlaceScale, QStringLiteral("Page 3") } } } };
    const PdfText decoded = DecodeAnswer(body(text));
    EXPECT_EQ(decoded.status, PdfStatus::Read);
    EXPECT_EQ(decoded.pages, text.pages);
    // An answer with only a status and no pages decodes as well.
    EXPECT_EQ(DecodeAnswer(body({ PdfStatus::Encrypted, {} })).status, PdfStatus::Encrypted);
}

TEST(PdfProtocol, ARequestNamesItsPathWhole)
{
    const QByteArray path("/proc/12/fd/7");
    EXPECT_EQ(DecodeRequest(EncodeRequest(path)), path);
    // Both one byte short and one byte too many decode to nothing, so the decoder needs the
    // request's exact length.
    EXPECT_EQ(DecodeRequest(EncodeRequest(path).chopped(1)), std::nullopt);
    EXPECT_EQ(DecodeRequest(EncodeRequest(path) + 'x'), std::nullopt);
}

TEST(PdfProtocol, AMalformedAnswerIsRefusedAsDamage)
{
    const QByteArray good = body({ PdfStatus::Read, { { { 100, QStringLiteral("Words") } } } });
    QByteArray pageCountTooLarge = good;
    // Each damaged copy overwrites bytes of the one-line answer good: byte 1 makes the page count
    // too large, and bytes 9 and 10 move the line's place below the page, as the case names say.
    pageCountTooLarge[1] = char(0xFF);
    QByteArray placeOffThePage = good;
    placeOffThePage[9] = char(0xFF);
    placeOffThePage[10] = char(0xFF);
    const struct
    {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        { "nothing", {} },
        { "an unknown status", QByteArray(1, char(9)) },
        { "cut inside a line", good.chopped(2) },
        { "bytes after its end", good + 'x' },
        { "a page count the bytes cannot hold", pageCountTooLarge },
        { "a place below the page", placeOffThePage },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            DecodeAnswer(c.bytes);
            ADD_FAILURE() << "decoded";
        } catch (const DocumentError& error) {
            EXPECT_EQ(error.code(), DocumentErrorCode::Corrupt);
        }
    }
}

} // namespace
} // namespace inkwright::pdf
