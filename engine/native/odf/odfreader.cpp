/*
 * Opens an OpenDocument text, either as a ZIP package or as one flat XML file, and builds an
 * OdfTextDocument from it. For a package the steps run in order: check the mimetype entry, search
 * the manifest for encryption, read styles.xml, then meta.xml, then the head of content.xml up to
 * office:text. The stream left there is parked for the first body read, beside an opener that
 * reopens content.xml from the shared archive. A flat file goes through the same head reading on
 * its single stream.
 */
#include "engine/native/odf/odfreader.h"

#include "engine/native/common/filebytesource.h"
#include "engine/native/common/xmlstream.h"
#include "engine/native/common/ziparchive.h"
#include "engine/native/odf/binarydatafilter.h"
#include "engine/native/odf/odfnames.h"
#include "engine/native/odf/odftextdocument.h"
#include "runtime/runtimeerror.h"

namespace inkwright::odf {

namespace {

// Parts are streamed, so these limits only bound the work a forged size could demand.
constexpr qint64 MaxXmlPartSize = qint64(1) << 30;
// Parts read only for checks get much smaller caps: 256 bytes for mimetype, and 16 MiB for the
// manifest and for the metadata.
constexpr qint64 MaxMimetypeSize = 256;
constexpr qint64 MaxManifestSize = 16 << 20;
constexpr qint64 MaxMetaSize = 16 << 20;

const QString ContentPart = QStringLiteral("content.xml");
const QString StylesPart = QStringLiteral("styles.xml");
const QString MetaPart = QStringLiteral("meta.xml");
const QString ManifestPart = QStringLiteral("META-INF/manifest.xml");

DocumentError notATextDocument(const QString& what)
{
    return DocumentError(DocumentErrorCode::NotADocument,
        QStringLiteral("The file is not an OpenDocument text document: %1.").arg(what));
}

bool isTextMimeType(QStringView mimeType)
{
    return mimeType == TextMimeType || mimeType == TextTemplateMimeType;
}

std::unique_ptr<XmlStream> openXml(std::unique_ptr<ByteSource> source)
{
    return std::make_unique<XmlStream>(std::make_unique<BinaryDataFilter>(std::move(source)));
}

std::unique_ptr<XmlStream> openPart(const ZipArchive& zip, const QString& part)
{
    return openXml(zip.openEntry(part, MaxXmlPartSize));
}

void checkMimetype(const ZipArchive& zip)
{
    // A package without a mimetype entry is accepted.
    if (!zip.contains(QStringLiteral("mimetype"))) {
        return;
    }
    const QString mimeType
        = QString::fromUtf8(zip.readAll(QStringLiteral("mimetype"), MaxMimetypeSize)).trimmed();
    if (!isTextMimeType(mimeType)) {
        throw notATextDocument(QStringLiteral("its type is \"%1\"").arg(mimeType));
    }
}

bool isEncryptedEntry(XmlStream& xml)
{
    const QStringView path = xml.attribute(ManifestNs, u"full-path");
    // Only the two parts this reader parses matter; any other entry is skipped whole, with its
    // children.
    if (path != ContentPart && path != StylesPart) {
        xml.skipCurrentElement();
        return false;
    }
    const int depth = xml.depth();
    // Scans the entry's descendants. The first manifest:encryption-data marks the entry as
    // encrypted; reaching the entry's end without one returns false.
    while (xml.readNext() != QXmlStreamReader::EndDocument && xml.depth() >= depth) {
        if (xml.isStart(ManifestNs, u"encryption-data")) {
            return true;
        }
    }
    return false;
}

// An encrypted package keeps its manifest in the clear and says there which parts it encrypted.
void checkNotEncrypted(const ZipArchive& zip)
{
    if (!zip.contains(ManifestPart)) {
        return;
    }
    const auto xml = openXml(zip.openEntry(ManifestPart, MaxManifestSize));
    // Runs before styles.xml or content.xml is opened, so an encrypted package is reported as
    // Encrypted.
    while (xml->readNext() != QXmlStreamReader::EndDocument) {
        if (xml->isStart(ManifestNs, u"file-entry") && isEncryptedEntry(*xml)) {
            throw DocumentError(
                DocumentErrorCode::Encrypted, QStringLiteral("The document is encrypted."));
        }
    }
}

void readStylesPart(const ZipArchive& zip, OdfHead& head)
{
    if (!zip.contains(StylesPart)) {
        return;
    }
    const auto xml = openPart(zip, StylesPart);
    // styles.xml holds no office:body, so ReadToTextBody reads every child of the root, and its
    // false result is expected and ignored.
    EnterRoot(*xml);
    // The automatic styles of this part serve headers and footers only.
    ReadToTextBody(*xml, &head, AutomaticStyles::Skip);
}

// The metadata is no part of the text: when it is damaged, the document stored no page count.
void readMetaPart(const ZipArchive& zip, OdfHead& head)
{
    if (!zip.contains(MetaPart)) {
        return;
    }
    try {
        const auto xml = openXml(zip.openEntry(MetaPart, MaxMetaSize));
        EnterRoot(*xml);
        ReadMeta(*xml, head);
    } catch (const DocumentError&) {
        // A read that failed midway may already have set the count, so it is cleared to match a
        // document that stored none.
        head.storedPageCount.reset();
    }
}

// Returns the stream standing at the start of the text body.
std::unique_ptr<XmlStream> readContentHead(const ZipArchive& zip, OdfHead& head)
{
    if (!zip.contains(ContentPart)) {
        throw DocumentError(DocumentErrorCode::Corrupt,
            QStringLiteral("The document is damaged: it has no content.xml."));
    }
    auto xml = openPart(zip, ContentPart);
    EnterRoot(*xml);
    // Automatic styles from content.xml join, in the same table, the common styles already read
    // from styles.xml.
    if (!ReadToTextBody(*xml, &head, AutomaticStyles::Read)) {
        throw notATextDocument(QStringLiteral("its content has no body"));
    }
    return xml;
}

void checkFlatRoot(const XmlStream& xml)
{
    // A flat file's root must be office:document with a text or text-template mimetype; the error
    // names the qualified root name that was found instead.
    if (!xml.isStart(OfficeNs, u"document")) {
        throw notATextDocument(
            QStringLiteral("its root element is \"%1\"").arg(xml.xml().qualifiedName().toString()));
    }
    const QStringView mimeType = xml.attribute(OfficeNs, u"mimetype");
    if (!isTextMimeType(mimeType)) {
        throw notATextDocument(QStringLiteral("its type is \"%1\"").arg(mimeType.toString()));
    }
}

} // namespace

std::unique_ptr<DocumentReader> OpenDocument(const QString& path)
{
    // The archive is shared so that the opener lambda below keeps it open for as long as the
    // document lives.
    auto zip = std::make_shared<const ZipArchive>(path);
    checkMimetype(*zip);
    checkNotEncrypted(*zip);
    OdfHead head;
    readStylesPart(*zip, head);
    readMetaPart(*zip, head);
    auto textBody = readContentHead(*zip, head);
    return std::make_unique<OdfTextDocument>(
        std::move(head), [zip] { return openPart(*zip, ContentPart); }, std::move(textBody));
}

std::unique_ptr<DocumentReader> OpenFlatDocument(const QString& path)
{
    // The opener reopens the file by path for each later body read. The first stream it makes
    // reads the head and is then parked in the document.
    auto open = [path] { return openXml(std::make_unique<FileByteSource>(path)); };
    auto xml = open();
    EnterRoot(*xml);
    checkFlatRoot(*xml);
    OdfHead head;
    if (!ReadToTextBody(*xml, &head, AutomaticStyles::Read)) {
        throw notATextDocument(QStringLiteral("it has no body"));
    }
    return std::make_unique<OdfTextDocument>(std::move(head), open, std::move(xml));
}

} // namespace inkwright::odf
