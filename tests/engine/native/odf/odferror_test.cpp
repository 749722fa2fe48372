/*
 * Checks that damaged or foreign files fail to open or to read with a specific DocumentError code
 * instead of giving text. Each BrokenCase builds its bytes from the Simple parts, either by
 * changing one entry of a valid packaged text document with PackageBytes, Without and Replaced, or
 * by editing flat XML. The parameterised test writes those bytes to a temporary file, opens it and
 * records the whole body, because some damage only shows while reading. Two further tests cover a
 * flat file cut inside its body, which opens but fails mid-read, and a FIFO, which both openers
 * must refuse.
 */
#include "engine/native/nativeformats.h"
#include "engine/native/odf/odfreader.h"
#include "runtime/runtimeerror.h"
#include "tests/engine/native/odf/odfbuilder.h"
#include "tests/support/storyrecorder.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace inkwright::test {
namespace {

const OdfParts Simple { "<text:p>Hello there</text:p>", {}, {}, {} };

// Builds the ZIP on disk with WriteZip and reads it back, so a case can slice or compare the raw
// package bytes. The temporary directory goes away when the function returns, after the bytes are
// already in memory.
QByteArray PackageBytes(const ZipEntries& entries)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("p.zip"));
    WriteZip(path, entries);
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Takes the list by value, so the shared Simple entries stay untouched. It removes every entry
// with that name, and nothing if the name is absent.
ZipEntries Without(ZipEntries entries, const QString& name)
{
    entries.removeIf([&](const auto& entry) { return entry.first == name; });
    return entries;
}

// Replaces the bytes of each entry with that name and keeps its position in the list. With no
// match the list comes back unchanged.
ZipEntries Replaced(ZipEntries entries, const QString& name, const QByteArray& bytes)
{
    for (auto& entry : entries) {
        if (entry.first == name) {
            entry.second = bytes;
        }
    }
    return entries;
}

// A manifest that marks content.xml as encrypted, so the reader is expected to report Encrypted
// rather than fail on the unreadable content bytes.
const QByteArray EncryptedManifest = R"(<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0">
 <manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.text"/>
 <manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml" manifest:size="2040">
  <manifest:encryption-data manifest:checksum-type="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0#sha256-1k" manifest:checksum="AAAA">
   <manifest:algorithm manifest:algorithm-name="http://www.w3.org/2001/04/xmlenc#aes256-cbc" manifest:initialisation-vector="AAAA"/>
   <manifest:key-derivation manifest:key-derivation-name="PBKDF2" manifest:key-size="32" manifest:iteration-count="100000" manifest:salt="AAAA"/>
  </manifest:encryption-data>
 </manifest:file-entry>
</manifest:manifest>)";

struct BrokenCase
{
    const char* name;
    // Called only when the test runs, so no temporary files are written while the static case
    // array is built.
    std::function<QByteArray()> bytes;
    DocumentErrorCode code;
};

// Lets GoogleTest print a case by its name instead of dumping the struct's bytes.
void PrintTo(const BrokenCase& c, std::ostream* os)
{
    *os << c.name;
}

const BrokenCase BrokenCases[] = {
    { "ZeroBytes", [] { return QByteArray(); }, DocumentErrorCode::Empty },
    { "TruncatedPackage",
        [] {
            // Halving the archive cuts off the central directory, which sits at the end of a ZIP,
            // so the file is no longer recognised as a package.
            const QByteArray whole = PackageBytes(OdtEntries(Simple));
            return whole.left(whole.size() / 2);
        },
        DocumentErrorCode::NotADocument },
    { "ContentMissing",
        [] { return PackageBytes(Without(OdtEntries(Simple), QStringLiteral("content.xml"))); },
        DocumentErrorCode::Corrupt },
    { "MalformedContent",
        [] {
            // Renaming one closing tag makes content.xml ill-formed while the package stays
            // intact, which gives Corrupt rather than NotADocument.
            return PackageBytes(Replaced(OdtEntries(Simple), QStringLiteral("content.xml"),
                ContentXml(Simple).replace("</text:p>", "</text:q>")));
        },
        DocumentErrorCode::Corrupt },
    { "SpreadsheetRenamed",
        [] {
            // A valid text body under a spreadsheet mimetype is refused on the declared type
            // alone.
            return PackageBytes(Replaced(OdtEntries(Simple), QStringLiteral("mimetype"),
                "application/vnd.oasis.opendocument.spreadsheet"));
        },
        DocumentErrorCode::NotADocument },
    { "SpreadsheetBodyWithoutMimetype",
        [] {
            // Without a mimetype entry the reader has to judge the kind from the body element, and
            // a spreadsheet body is still not a text document.
            return PackageBytes(
                Without(Replaced(OdtEntries(Simple), QStringLiteral("content.xml"),
                            ContentXml(Simple).replace("office:text", "office:spreadsheet")),
                    QStringLiteral("mimetype")));
        },
        DocumentErrorCode::NotADocument },
    { "EncryptedPackage",
        [] {
            // Both the content and the manifest are replaced. The content bytes are not XML, so
            // only the manifest's encryption data can turn the result into Encrypted.
            return PackageBytes(Replaced(Replaced(OdtEntries(Simple), QStringLiteral("content.xml"),
                                             QByteArray("\x8f\x03\xa1 not xml at all", 18)),
                QStringLiteral("META-INF/manifest.xml"), EncryptedManifest));
        },
        DocumentErrorCode::Encrypted },
    { "FlatMalformed", [] { return FlatXml(Simple).replace("</text:p>", ""); },
        DocumentErrorCode::Corrupt },
    { "FlatOtherRoot", [] { return QByteArray("<?xml version=\"1.0\"?><html><p>hi</p></html>"); },
        DocumentErrorCode::NotADocument },
    { "FlatSpreadsheet",
        [] {
            return FlatXml(
                Simple, QStringLiteral("application/vnd.oasis.opendocument.spreadsheet"));
        },
        DocumentErrorCode::NotADocument },
    { "FlatWithoutBody", [] { return FlatXml(Simple).replace("office:body", "office:bodies"); },
        DocumentErrorCode::NotADocument },
};

class OdfBrokenFileTest : public testing::TestWithParam<BrokenCase>
{
};

TEST_P(OdfBrokenFileTest, FailsWithTypedError)
{
    TempDir dir;
    // Every case is named .odt, flat ones included, so the expected codes depend on the content
    // and not on the extension.
    const QString path = dir.write(QStringLiteral("broken.odt"), GetParam().bytes());
    try {
        const auto reader = OpenNativeDocument(path);
        // Reading the body is part of the check, because some damage only appears past the point
        // where opening stops looking.
        RecordBody(*reader);
        FAIL() << "no error";
    } catch (const DocumentError& e) {
        EXPECT_EQ(e.code(), GetParam().code) << e.description().toStdString();
        EXPECT_FALSE(e.description().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, OdfBrokenFileTest, testing::ValuesIn(BrokenCases),
    [](const testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

TEST(OdfBrokenFileTest, FlatDocumentCutInItsBodyFailsWhileReading)
{
    TempDir dir;
    OdfParts parts = Simple;
    // Each paragraph is 22 characters, so 2000 of them make about 44000 bytes. Cutting 5000
    // removes the closing tags and roughly 227 paragraphs but leaves the start intact, so opening
    // succeeds and the error comes from reading.
    parts.body = QString("<text:p>words</text:p>").repeated(2000);
    const QByteArray whole = FlatXml(parts);
    const QString path = dir.write(QStringLiteral("cut.fodt"), whole.left(whole.size() - 5000));
    const auto reader = OpenNativeDocument(path);
    try {
        RecordBody(*reader);
        FAIL() << "no error";
    } catch (const DocumentError& e) {
        EXPECT_EQ(e.code(), DocumentErrorCode::Corrupt);
    }
}

TEST(OdfBrokenFileTest, FifoIsNeverOpened)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("pipe.fodt"));
    // Opening a FIFO for reading blocks until a writer appears, so both readers must reject it by
    // its file type before reading.
    ASSERT_EQ(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    // Both the general opener and the flat opener are checked, so neither path skips the file-type
    // check.
    for (const auto& open : { OpenNativeDocument, odf::OpenFlatDocument }) {
        try {
            open(path);
            ADD_FAILURE() << "no error";
        } catch (const DocumentError& e) {
            EXPECT_EQ(e.code(), DocumentErrorCode::NotARegularFile);
        }
    }
}

} // namespace
} // namespace inkwright::test
