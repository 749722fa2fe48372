/*
 * Builds damaged binary Word files and checks which DocumentErrorCode refuses each one. Most cases
 * alter one field of a valid file built by BuildWordStreams, which holds a single wide piece of
 * text. withFib damages the start of its WordDocument stream, and withWordDocumentSector damages
 * the sector table of the assembled file. word95File assembles a file with a class stream but no
 * table stream. Each case is written to disk and read as far as counting pages and the first
 * section's header, so errors found late still count. A last test shows that the sniffing opener
 * reports a zero-byte file as empty.
 */
#include "engine/native/common/pagination.h"
#include "engine/native/nativeformats.h"
#include "engine/native/wordbinary/wordbinaryreader.h"
#include "runtime/runtimeerror.h"
#include "tests/engine/native/wordbinary/wordfilebuilder.h"
#include "tests/support/fixtures.h"
#include "tests/support/tempdir.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace inkwright::test {
namespace {

WordStreams validStreams()
{
    return BuildWordStreams({ WidePiece(QStringLiteral("Valid text\r")) });
}

QByteArray withFib(const std::function<void(QByteArray&)>& damage)
{
    // Every call builds fresh streams, so damage from one case never reaches another.
    WordStreams streams = validStreams();
    damage(streams.wordDocument);
    return streams.file();
}

QByteArray fixtureBytes(const QString& name)
{
    QFile file(FixturePath(QStringLiteral("wordbinary/") + name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

QByteArray withWordDocumentSector(const std::function<void(QByteArray&, quint32)>& damage)
{
    const WordStreams streams = validStreams();
    QByteArray file = streams.file();
    damage(
        file, FirstSectorOfStream({ { QStringLiteral("WordDocument"), streams.wordDocument } }, 0));
    return file;
}

// The class stream every Word writes: a header, the user type, the clipboard format and the
// program identifier, each a length-prefixed string.
QByteArray compObjNaming(const QByteArray& userType, const QByteArray& progId)
{
    QByteArray stream(28, '\0');
    PutU16(stream, 0, 1);
    PutU16(stream, 2, 0xFFFE);
    for (const QByteArray& text : { userType, QByteArray("MSWordDoc"), progId }) {
        QByteArray length(4, '\0');
        // Each length counts the terminating NUL, so MSWordDoc is stored as the length 10, then
        // its nine letters and a zero byte.
        PutU32(length, 0, quint32(text.size() + 1));
        stream += length + text + '\0';
    }
    return stream;
}

// A file saved by Word 95 the way some are found: no table stream, a FIB whose identifier is none
// of Word's, only its version number and the class stream saying what wrote it.
QByteArray word95File(quint16 ident, quint16 version, const QByteArray& progId)
{
    // The FIB is taken from the valid streams, with its identifier and version overwritten. With
    // identifier 0x1234 and version 0xFFFF it matches no Word version, so the class stream
    // decides: Word.Document.6 gives Unsupported, and Word.Document.8 gives Corrupt.
    QByteArray fib = validStreams().wordDocument;
    PutU16(fib, 0, ident);
    PutU16(fib, FibVersionAt, version);
    // The class stream's name begins with the character 1. Its user type is fixed, so only progId
    // differs between cases.
    return BuildCompoundFile({ { QStringLiteral("WordDocument"), fib },
        { QChar(1) + QStringLiteral("CompObj"),
            compObjNaming("Microsoft Word 6.0 Document", progId) } });
}

struct ErrorCase
{
    const char* name;
    std::function<QByteArray()> bytes;
    DocumentErrorCode code;
};

class WordBinaryErrors : public testing::TestWithParam<ErrorCase>
{
};

TEST_P(WordBinaryErrors, OpeningFailsWithTheRightCode)
{
    const TempDir dir;
    const QString path = dir.write(QStringLiteral("damaged.doc"), GetParam().bytes());
    try {
        const auto reader = wordbinary::OpenDocument(path);
        // Opening alone may succeed on some kinds of damage. Counting the pages and reading the
        // header reaches the code that finds it.
        CountPages(*reader);
        reader->firstSectionHeaderText();
        FAIL() << "the file was read";
    } catch (const DocumentError& error) {
        // On a wrong code, the error's own message is printed too.
        EXPECT_EQ(error.code(), GetParam().code) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Files, WordBinaryErrors,
    testing::Values(
        ErrorCase { "ZeroBytes", [] { return QByteArray(); }, DocumentErrorCode::NotADocument },
        ErrorCase { "NotACompoundFile", [] { return QByteArray(4096, 'x'); },
            DocumentErrorCode::NotADocument },
        ErrorCase { "TruncatedInsideTheSectorTable",
            [] { return fixtureBytes(QStringLiteral("plain-ascii.doc")).left(600); },
            DocumentErrorCode::Corrupt },
        ErrorCase { "TruncatedBeforeTheText",
            [] { return fixtureBytes(QStringLiteral("plain-ascii.doc")).left(2048); },
            DocumentErrorCode::Corrupt },
        ErrorCase { "SectorChainLoopsOntoItself",
            [] {
                return withWordDocumentSector([](QByteArray& file, quint32 first) {
                    // The entry of the sector after the first points back to the first sector.
                    // This closes a loop whenever the stream's chain runs through both sectors.
                    PutU32(file, SectorTableEntryOffset(first + 1), first);
                });
            },
            DocumentErrorCode::Corrupt },
        ErrorCase { "SectorChainLeavesTheFile",
            [] {
                return withWordDocumentSector([](QByteArray& file, quint32 first) {
                    // The first sector's entry names sector 100000, far past the end of a file
                    // this small.
                    PutU32(file, SectorTableEntryOffset(first), 100000);
                });
            },
            DocumentErrorCode::Corrupt },
        ErrorCase { "PieceTableFarOutsideTheTableStream",
            [] {
                // The piece table's offset is pushed near the top of the 32-bit range. The next
                // case keeps the offset and makes the length huge instead.
                return withFib([](QByteArray& fib) { PutU32(fib, FibPieceTableAt, 0xFFFFFF00); });
            },
            DocumentErrorCode::Corrupt },
        ErrorCase { "PieceTableOfHugeLength",
            [] {
                return withFib(
                    [](QByteArray& fib) { PutU32(fib, FibPieceTableAt + 4, 0xFFFFFFF0); });
            },
            DocumentErrorCode::Corrupt },
        ErrorCase { "MainTextLongerThanThePieces",
            [] {
                // The claimed main text length far exceeds the eleven characters of Valid text\r
                // that the pieces hold.
                return withFib(
                    [](QByteArray& fib) { PutU32(fib, FibMainTextLengthAt, 0x7FFFFFFF); });
            },
            DocumentErrorCode::Corrupt },
        ErrorCase { "PieceOutsideTheStream",
            [] {
                WordStreams streams = validStreams();
                // Here the table stream is damaged rather than the FIB.
                PutU32(streams.table, 5 + 8 + 2, 0x00FFFFFF);
                return streams.file();
            },
            DocumentErrorCode::Corrupt },
        ErrorCase { "EncryptedFlag",
            [] { return withFib([](QByteArray& fib) { PutU16(fib, FibFlagsAt, 0x0300); }); },
            DocumentErrorCode::Encrypted },
        ErrorCase { "ObfuscatedFlag",
            [] { return withFib([](QByteArray& fib) { PutU16(fib, FibFlagsAt, 0x8200); }); },
            DocumentErrorCode::Encrypted },
        ErrorCase { "Word6Document",
            [] {
                // An older identifier and version together are refused as unsupported, not as
                // corrupt.
                return withFib([](QByteArray& fib) {
                    PutU16(fib, 0, 0xA5DC);
                    PutU16(fib, FibVersionAt, 101);
                });
            },
            DocumentErrorCode::Unsupported },
        ErrorCase { "Word95VersionNumber",
            [] { return withFib([](QByteArray& fib) { PutU16(fib, FibVersionAt, 104); }); },
            DocumentErrorCode::Unsupported },
        ErrorCase { "Word95VersionWithAnotherIdentifier",
            [] { return word95File(0x0000, 104, "Word.Document.6"); },
            DocumentErrorCode::Unsupported },
        ErrorCase { "Word6ClassWhateverItsFibSays",
            [] { return word95File(0x1234, 0xFFFF, "Word.Document.6"); },
            DocumentErrorCode::Unsupported },
        ErrorCase { "Word97ClassWithAFibOfNoWord",
            [] { return word95File(0x1234, 0xFFFF, "Word.Document.8"); },
            DocumentErrorCode::Corrupt },
        ErrorCase { "NoWordDocumentStream",
            [] {
                // A compound file without a WordDocument stream is not a Word document. One
                // holding EncryptionInfo and EncryptedPackage is refused as encrypted instead.
                return BuildCompoundFile({ { QStringLiteral("Workbook"), QByteArray(100, 'w') } });
            },
            DocumentErrorCode::NotADocument },
        ErrorCase { "EncryptedOfficeOpenXmlPackage",
            [] {
                return BuildCompoundFile(
                    { { QStringLiteral("EncryptionInfo"), QByteArray(200, 'i') },
                        { QStringLiteral("EncryptedPackage"), QByteArray(5000, 'p') } });
            },
            DocumentErrorCode::Encrypted },
        ErrorCase { "NoTableStream",
            [] {
                // An otherwise valid WordDocument stream with no table stream is corrupt. The Word
                // 95 files that also lack a table stream are refused as unsupported instead.
                return BuildCompoundFile(
                    { { QStringLiteral("WordDocument"), validStreams().wordDocument } });
            },
            DocumentErrorCode::Corrupt }),
    [](const testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

TEST(WordBinaryErrors, AnEmptyFileIsAnEmptyFileForTheSniffingOpener)
{
    const TempDir dir;
    try {
        // The same zero bytes that wordbinary::OpenDocument refuses as NotADocument give Empty
        // through the sniffing opener.
        OpenNativeDocument(dir.write(QStringLiteral("empty.doc"), {}));
        FAIL() << "the file was read";
    } catch (const DocumentError& error) {
        EXPECT_EQ(error.code(), DocumentErrorCode::Empty);
    }
}

} // namespace
} // namespace inkwright::test
