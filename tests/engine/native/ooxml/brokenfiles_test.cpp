// Files that are no readable document of the format: opening fails with a typed error, never a
// crash, a hang or an empty text.

#include "engine/native/nativeformats.h"
#include "engine/native/ooxml/ooxmlreader.h"
#include "runtime/runtimeerror.h"
#include "tests/engine/native/ooxml/docxbuilder.h"
#include "tests/support/storyrecorder.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace inkwright::test {
namespace {

const QString Body = QStringLiteral("<w:p><w:r><w:t>Hello</w:t></w:r></w:p>");

// Writes the builder's package with WriteDocx and returns its path, so cases can call it in the
// same form as the other generators.
QString writeBuilder(const TempDir& dir, const DocxBuilder& builder)
{
    return WriteDocx(dir, builder);
}

// Writes a valid package and cuts it on disk to half its size. The end of a ZIP holds its central
// directory, so the cut removes it.
QString truncatedZip(const TempDir& dir)
{
    QFile file(WriteDocx(dir, DocxBuilder(Body)));
    // QFile::resize works on the named file without the file being opened.
    file.resize(file.size() / 2);
    return file.fileName();
}

// A FIFO with a document's name. If mkfifo fails, this throws instead of returning a path that
// names nothing.
QString fifo(const TempDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("pipe.docx"));
    if (mkfifo(QFile::encodeName(path).constData(), 0600) != 0) {
        throw std::runtime_error("cannot make a FIFO");
    }
    return path;
}

// Inflates over a thousand times its stored size: refused before anything is inflated.
QString zipBomb(const TempDir& dir)
{
    // 64 << 20 spaces give a 64 MiB body, which compresses to very little.
    const QByteArray padding(64 << 20, ' ');
    const QByteArray document = "<w:document " + DocxBuilder::namespaces().toUtf8() + "><w:body>"
        + padding + "</w:body></w:document>";
    return WriteDocx(dir, DocxBuilder().part(QStringLiteral("word/document.xml"), document));
}

struct BrokenCase
{
    const char* name;
    // Receives the test's temporary directory and returns the path of the file it wrote there.
    std::function<QString(const TempDir&)> make;
    DocumentErrorCode code;
};

void PrintTo(const BrokenCase& c, std::ostream* os)
{
    *os << c.name;
}

class BrokenFileTest : public ::testing::TestWithParam<BrokenCase>
{
};

TEST_P(BrokenFileTest, OpenFailsWithATypedError)
{
    const TempDir dir;
    const QString path = GetParam().make(dir);
    // Both the general opener and the OOXML opener must report the same code, so neither relies on
    // checks made by the other.
    for (const auto& open : { OpenNativeDocument, ooxml::OpenDocument }) {
        try {
            open(path);
            ADD_FAILURE() << "opened";
        } catch (const DocumentError& error) {
            EXPECT_EQ(error.code(), GetParam().code) << error.what();
            EXPECT_FALSE(error.description().isEmpty());
        }
    }
}

const BrokenCase Cases[] = {
    { "ProgramRenamedDocx",
        [](const TempDir& d) {
            // Eight bytes of an executable header, with no ZIP signature at all.
            return d.write("program.docx",
                QByteArray("\x7F"
                           "ELF\2\1\1\0",
                    8));
        },
        DocumentErrorCode::NotADocument },
    { "CorruptZip",
        [](const TempDir& d) {
            // A ZIP local-file signature followed by 300 junk bytes, so checking the first bytes
            // alone would wrongly accept it.
            return d.write("corrupt.docx", QByteArray("PK\x03\x04", 4) + QByteArray(300, 'x'));
        },
        DocumentErrorCode::NotADocument },
    { "TruncatedZip", truncatedZip, DocumentErrorCode::NotADocument },
    { "Fifo", fifo, DocumentErrorCode::NotARegularFile },
    { "MissingMainPart",
        [](const TempDir& d) {
            // A valid package without its main part. withoutPart removes the entry after all parts
            // are gathered.
            return writeBuilder(d, DocxBuilder(Body).withoutPart("word/document.xml"));
        },
        DocumentErrorCode::NotADocument },
    { "MainPartOfAnotherKind",
        [](const TempDir& d) {
            // The main part is present, but its declared content type is a spreadsheet's.
            return writeBuilder(d,
                DocxBuilder(Body).mainContentType(
                    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"));
        },
        DocumentErrorCode::NotADocument },
    { "MainPartWithoutDocumentRoot",
        [](const TempDir& d) {
            // Well-formed XML whose root element is not w:document.
            return writeBuilder(
                d, DocxBuilder().part("word/document.xml", "<?xml version='1.0'?><html/>"));
        },
        DocumentErrorCode::NotADocument },
    { "MainPartNotXml",
        [](const TempDir& d) {
            // Not XML at all, which gives Corrupt, unlike the wrong-root case above.
            return writeBuilder(d, DocxBuilder().part("word/document.xml", "plain text"));
        },
        DocumentErrorCode::Corrupt },
    { "EncryptedEntry",
        [](const TempDir& d) {
            // The main part is stored with ZIP AES encryption by libzip.
            return writeBuilder(d, DocxBuilder(Body).encrypt("word/document.xml"));
        },
        DocumentErrorCode::Encrypted },
    { "ZipBombEntry", zipBomb, DocumentErrorCode::TooLarge },
};

INSTANTIATE_TEST_SUITE_P(Ooxml, BrokenFileTest, ::testing::ValuesIn(Cases),
    [](const auto& info) { return std::string(info.param.name); });

// The content check names an empty file as such; the format's own reader finds no document in it.
TEST(EmptyFileTest, OpenFailsAsEmptyOrAsNoDocument)
{
    const TempDir dir;
    // A zero-byte file, for which the two openers are expected to report different codes.
    const QString path = dir.write("empty.docx", {});
    const struct
    {
        std::function<std::unique_ptr<DocumentReader>(const QString&)> open;
        DocumentErrorCode code;
    } cases[] = {
        { OpenNativeDocument, DocumentErrorCode::Empty },
        { ooxml::OpenDocument, DocumentErrorCode::NotADocument },
    };
    for (const auto& c : cases) {
        try {
            c.open(path);
            ADD_FAILURE() << "opened";
        } catch (const DocumentError& error) {
            EXPECT_EQ(error.code(), c.code) << error.what();
        }
    }
}

TEST(DamagedPartTest, TruncatedBodyFailsWhileReading)
{
    const TempDir dir;
    // 2000 Body paragraphs of 38 bytes each make about 76000 bytes. Cutting the last 3000 removes
    // the closing tags and about 78 paragraphs, leaving a valid start.
    const QByteArray whole = "<w:document " + DocxBuilder::namespaces().toUtf8() + "><w:body>"
        + Body.repeated(2000).toUtf8() + "</w:body></w:document>";
    const QString path = WriteDocx(dir,
        DocxBuilder().part(QStringLiteral("word/document.xml"), whole.left(whole.size() - 3000)));
    // Opening succeeds, and the damage is found only when the reader reaches the cut.
    const auto reader = OpenNativeDocument(path);
    StoryRecorder recorder;
    try {
        reader->readBody(recorder);
        ADD_FAILURE() << "read a truncated body";
    } catch (const DocumentError& error) {
        EXPECT_EQ(error.code(), DocumentErrorCode::Corrupt);
    }
    // What was read before the error stays in the recorder, starting with the first two
    // paragraphs.
    EXPECT_TRUE(recorder.recorded().startsWith(QStringLiteral("Hello\rHello\r")));
}

TEST(DamagedPartTest, DamagedHeaderFailsWhenItIsRead)
{
    const TempDir dir;
    // part() is called after headerFooter, so in the parts map the well-formed header is replaced
    // by an unclosed fragment.
    const QString path = WriteDocx(dir,
        DocxBuilder(Body + "<w:sectPr><w:headerReference w:type='default' r:id='h1'/></w:sectPr>")
            .headerFooter(QStringLiteral("header"), QStringLiteral("h1"), Body)
            .part(QStringLiteral("word/header-h1.xml"), "<w:hdr><w:p>"));
    const auto reader = OpenNativeDocument(path);
    // The body is read on its own from the path and is unaffected. The header is parsed only when
    // asked for, and then fails.
    EXPECT_EQ(RecordBody(path), QStringLiteral("Hello\r"));
    EXPECT_THROW(reader->firstSectionHeaderText(), DocumentError);
}

} // namespace
} // namespace inkwright::test
