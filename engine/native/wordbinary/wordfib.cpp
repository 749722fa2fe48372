/*
 * Checks the start of the main stream and extracts the text lengths and table locations the reader
 * needs. refuseUnreadable sorts the identifier, flags and version into damage, password protection
 * or an older format before any offset is read. ReadWordFib then walks the block's variable-length
 * parts: a counted list of 16-bit values, a counted list of 32-bit values, then counted
 * offset/length pairs. It picks fixed entries out of them.
 */
#include "engine/native/wordbinary/wordfib.h"

#include "engine/native/wordbinary/littleendian.h"

namespace inkwright::wordbinary {

namespace {

constexpr quint16 WordIdent = 0xA5EC;
// Word 6 and 95, Word 2, Word 1.
constexpr quint16 Word6Ident = 0xA5DC;
constexpr quint16 Word2Ident = 0xA59B;
constexpr quint16 Word1Ident = 0xA59C;
// Word 6 writes 101 and Word 95 104, their minor releases the values between; the layout read
// here starts with Word 97.
constexpr quint16 FirstWord6Fib = 101;
constexpr quint16 FirstWord97Fib = 106;
constexpr quint16 EncryptedFlag = 0x0100;
constexpr quint16 TableOneFlag = 0x0200;
constexpr quint16 ObfuscatedFlag = 0x8000;
constexpr quint64 FibBaseSize = 32;
constexpr quint16 LongCountNeeded = 11;
constexpr quint16 PairsNeeded = 34;

enum Pair : quint16 {
    Styles = 1,
    Sections = 6,
    HeaderStories = 11,
    CharacterRuns = 12,
    ParagraphRuns = 13,
    PieceTable = 33,
};

bool isKnownIdent(quint16 ident)
{
    return ident == WordIdent || ident == Word6Ident || ident == Word2Ident || ident == Word1Ident;
}

// Word 6 and 95 files in the wild carry identifiers of other versions; their version number
// still tells what wrote them.
bool isWord6Or95Version(quint16 version)
{
    return version >= FirstWord6Fib && version < FirstWord97Fib;
}

void refuseUnreadable(const LittleEndian& fib)
{
    const quint16 ident = fib.u16(0);
    const quint16 version = fib.u16(2);
    if (!isKnownIdent(ident)) {
        // An unknown identifier with a version in the older range is still reported as an older
        // document, not as damage.
        if (isWord6Or95Version(version)) {
            throw OlderWordDocument();
        }
        throw DamagedDocument(QStringLiteral("its main stream is not a Word document"));
    }
    const quint16 flags = fib.u16(0x0A);
    // Protection is reported before the version check, so a protected older file gets the
    // Encrypted code.
    if (flags & (EncryptedFlag | ObfuscatedFlag)) {
        throw DocumentError(DocumentErrorCode::Encrypted,
            QStringLiteral("The document is protected by a password."));
    }
    // A known older identifier, or a version below the first one read here, means an older format.
    if (ident != WordIdent || version < FirstWord97Fib) {
        throw OlderWordDocument();
    }
}

} // namespace

DocumentError OlderWordDocument()
{
    return DocumentError(DocumentErrorCode::Unsupported,
        QStringLiteral("Documents of Word 95 and older are not read natively."));
}

WordFib ReadWordFib(const QByteArray& head)
{
    const LittleEndian fib(head);
    refuseUnreadable(fib);
    const quint64 shortCount = fib.u16(FibBaseSize);
    // With 14 short values, the long count sits at 32 + 2 + 28 = 62 and the long values start at
    // 64.
    const quint64 longCountAt = FibBaseSize + 2 + shortCount * 2;
    const quint64 longCount = fib.u16(longCountAt);
    const quint64 longs = longCountAt + 2;
    const quint64 pairCountAt = longs + longCount * 4;
    const quint64 pairCount = fib.u16(pairCountAt);
    // The counts must cover the entries read below, up to pair 33.
    if (longCount < LongCountNeeded || pairCount < PairsNeeded) {
        throw DamagedDocument(QStringLiteral("its file information block is incomplete"));
    }
    const quint64 pairs = pairCountAt + 2;
    const auto range = [&](Pair pair) {
        // Each pair is 8 bytes, an offset then a length, so the piece-table pair lies at pairs +
        // 264.
        return TableRange { fib.u32(pairs + pair * 8u), fib.u32(pairs + pair * 8u + 4) };
    };
    WordFib result;
    result.tableStreamOne = fib.u16(0x0A) & TableOneFlag;
    result.mainTextLength = fib.u32(longs + 12);
    result.footnoteTextLength = fib.u32(longs + 16);
    result.headerTextLength = fib.u32(longs + 20);
    result.styles = range(Styles);
    result.sections = range(Sections);
    result.headerStories = range(HeaderStories);
    result.characterRuns = range(CharacterRuns);
    result.paragraphRuns = range(ParagraphRuns);
    result.pieceTable = range(PieceTable);
    return result;
}

} // namespace inkwright::wordbinary
