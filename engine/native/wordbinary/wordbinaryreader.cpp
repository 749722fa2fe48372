/*
 * Opens a compound file, refuses encrypted containers and files without a WordDocument stream, and
 * reads the file information block. It then builds a WordTextModel from the tables the block
 * points to: pieces, character and paragraph runs, styles and sections. The body is streamed from
 * position 0 to the main text length with page breaks on. First-section header and footer text is
 * collected from the header stories, which follow the main and footnote text. checkStoryLengths
 * ensures those three stories fit the piece table before any reading.
 */
#include "engine/native/wordbinary/wordbinaryreader.h"

#include "engine/native/common/storycollector.h"
#include "engine/native/wordbinary/compoundfile.h"
#include "engine/native/wordbinary/littleendian.h"
#include "engine/native/wordbinary/storyreader.h"
#include "engine/native/wordbinary/wordfib.h"
#include "engine/native/wordbinary/wordtextmodel.h"
#include "engine/word/headerfootertext.h"
#include "runtime/runtimeerror.h"

namespace inkwright::wordbinary {

namespace {

constexpr quint64 FibReadSize = 1024;
// Far above what the tables of any real document need; a larger claim is damage.
constexpr quint32 MaxTableSize = 16 << 20;
constexpr quint32 OddHeaderStory = 7;
constexpr quint32 OddFooterStory = 9;

// The claimed length is checked before anything is read.
QByteArray readTable(const CompoundStream& table, TableRange range)
{
    if (range.length > MaxTableSize) {
        throw DamagedDocument(QStringLiteral("a table claims an implausible size"));
    }
    return table.read(range.offset, range.length);
}

CompoundStream requireStream(const CompoundFile& file, const QString& name)
{
    std::optional<CompoundStream> stream = file.stream(name);
    if (!stream) {
        throw DamagedDocument(QStringLiteral("its stream %1 is missing").arg(name));
    }
    return std::move(*stream);
}

void refuseNonWordContainers(const CompoundFile& file)
{
    // Encryption streams are checked first, so such a file gets the Encrypted code rather than
    // NotADocument.
    if (file.hasStream(QStringLiteral("EncryptedPackage"))
        || file.hasStream(QStringLiteral("EncryptionInfo"))) {
        throw DocumentError(DocumentErrorCode::Encrypted,
            QStringLiteral("The document is protected by a password."));
    }
    if (!file.hasStream(QStringLiteral("WordDocument"))) {
        throw DocumentError(DocumentErrorCode::NotADocument,
            QStringLiteral("The file is not a document that can be read: a "
                           "compound file that holds no Word document."));
    }
}

// Whether the file's class names Word 6 or 95 (its CompObj stream, which every Word writes).
bool namesWord6Or95(const CompoundFile& file)
{
    const std::optional<CompoundStream> compObj = file.stream(QChar(1) + QStringLiteral("CompObj"));
    // Only the first 4096 bytes of the stream are searched.
    constexpr quint64 CompObjReadSize = 4096;
    return compObj
        && compObj->read(0, qMin(compObj->size(), CompObjReadSize)).contains("Word.Document.6");
}

// A FIB that is no Word 97-2003 one is damage, unless the file says Word 6 or 95 wrote it:
// whatever such a FIB holds, the office reads the document.
WordFib readFib(const CompoundFile& file, const CompoundStream& word)
{
    try {
        return ReadWordFib(word.read(0, qMin(word.size(), FibReadSize)));
    } catch (const DocumentError& error) {
        // Only Corrupt errors are turned into the older-format error; every other code passes
        // through unchanged.
        if (error.code() == DocumentErrorCode::Corrupt && namesWord6Or95(file)) {
            throw OlderWordDocument();
        }
        throw;
    }
}

class WordBinaryReader : public DocumentReader
{
public:
    explicit WordBinaryReader(const QString& path);

    void readBody(BodySink& sink) override
    {
        StoryReader(*m_model, sink, true).read(0, m_fib.mainTextLength);
    }

    QString firstSectionHeaderText() override
    {
        return HeaderFooterText(headerStory(OddHeaderStory));
    }
    QString firstSectionFooterText() override
    {
        return HeaderFooterText(headerStory(OddFooterStory));
    }

private:
    void checkStoryLengths() const;
    QString headerStory(quint32 story);

    CompoundFile m_file;
    WordFib m_fib;
    QByteArray m_headerStories;
    std::unique_ptr<WordTextModel> m_model;
};

WordBinaryReader::WordBinaryReader(const QString& path)
    : m_file(path)
{
    refuseNonWordContainers(m_file);
    CompoundStream word = requireStream(m_file, QStringLiteral("WordDocument"));
    m_fib = readFib(m_file, word);
    const CompoundStream table = requireStream(
        m_file, m_fib.tableStreamOne ? QStringLiteral("1Table") : QStringLiteral("0Table"));
    // The piece table gets the main stream's size.
    PieceTable pieces(readTable(table, m_fib.pieceTable), word.size());
    m_headerStories = readTable(table, m_fib.headerStories);
    // The arguments follow the member order of WordTextModel, and every table is read through
    // readTable's size cap.
    m_model.reset(new WordTextModel { word, std::move(pieces),
        FormattingRuns(
            FormattingRuns::Kind::Character, readTable(table, m_fib.characterRuns), word),
        FormattingRuns(
            FormattingRuns::Kind::Paragraph, readTable(table, m_fib.paragraphRuns), word),
        StyleSheet(readTable(table, m_fib.styles)),
        SectionTable(readTable(table, m_fib.sections), word) });
    checkStoryLengths();
}

void WordBinaryReader::checkStoryLengths() const
{
    // The sum is taken in 64 bits, so three 32-bit lengths cannot overflow.
    const quint64 end
        = quint64(m_fib.mainTextLength) + m_fib.footnoteTextLength + m_fib.headerTextLength;
    if (end > m_model->pieces.endCp()) {
        throw DamagedDocument(QStringLiteral("its text is shorter than its header says"));
    }
}

// The header text holds six separator stories, then six stories per section; empty when the
// document has no story `story`. A story that is not empty ends with a guard paragraph mark that
// is not part of its text.
QString WordBinaryReader::headerStory(quint32 story)
{
    const LittleEndian starts(m_headerStories);
    const quint64 count = quint64(m_headerStories.size()) / 4;
    // A story needs its start at entry story and its end at entry story + 1, both before the final
    // entry; 12 entries, 48 bytes, admit stories up to 9.
    if (count < 2 || story + 1 >= count - 1) {
        return {};
    }
    const quint32 base = m_fib.mainTextLength + m_fib.footnoteTextLength;
    // Both bounds are clamped to the header text length, so a bad entry cannot reach past the
    // header text.
    const quint32 start = qMin(starts.u32(story * 4u), m_fib.headerTextLength);
    const quint32 end = qMin(starts.u32(story * 4u + 4), m_fib.headerTextLength);
    if (end <= start) {
        return {};
    }
    StoryCollector collector;
    // Positions are offset past the main and footnote text, and end - 1 leaves out the guard
    // paragraph mark.
    StoryReader(*m_model, collector, false).read(base + start, base + end - 1);
    return collector.takeText();
}

} // namespace

std::unique_ptr<DocumentReader> OpenDocument(const QString& path)
{
    return std::make_unique<WordBinaryReader>(path);
}

} // namespace inkwright::wordbinary
