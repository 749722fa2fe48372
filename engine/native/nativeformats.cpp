/*
 * Picks a reader from the first 512 bytes of the file, testing in a fixed order. The first test is
 * the two ZIP signatures; for those the archive is opened and its part names decide between OOXML
 * and ODF. Next come an eight-byte signature that goes to the word binary reader, RTF (refused),
 * PDF, XML (flat ODF) and finally plain text. Anything left is NotADocument.
 */
#include "engine/native/nativeformats.h"

#include "engine/native/common/documentfile.h"
#include "engine/native/common/ziparchive.h"
#include "engine/native/odf/odfreader.h"
#include "engine/native/ooxml/ooxmlreader.h"
#include "engine/native/pdf/pdfreader.h"
#include "engine/native/plaintext/plaintextreader.h"
#include "engine/native/wordbinary/wordbinaryreader.h"
#include "runtime/runtimeerror.h"

#include <unistd.h>

namespace inkwright {

namespace {

constexpr qsizetype SniffSize = 512;

// Reads the first bytes of a regular file. A folder, FIFO, socket or device is refused
// before anything is read from it, so that nothing can block.
QByteArray readHead(const QString& path)
{
    // A file shorter than 512 bytes yields a shorter head.
    const RegularFile file = OpenDocumentFile(path);
    QByteArray head(SniffSize, Qt::Uninitialized);
    const ssize_t n = ::read(file.fd.get(), head.data(), SniffSize);
    // A failed read leaves the head empty, which the caller reports as an empty file.
    head.truncate(qMax<ssize_t>(n, 0));
    return head;
}

bool isXml(const QByteArray& head)
{
    QByteArray text = head;
    // The three-byte prefix is removed before trimming, so a file that starts with it followed by
    // '<' still counts as XML.
    if (text.startsWith("\xEF\xBB\xBF")) {
        text.remove(0, 3);
    }
    return text.trimmed().startsWith('<');
}

DocumentError notADocument(const QString& what)
{
    return DocumentError(DocumentErrorCode::NotADocument,
        QStringLiteral("The file is not a document that can be read: %1.").arg(what));
}

} // namespace

std::unique_ptr<DocumentReader> OpenNativeDocument(const QString& path)
{
    const QByteArray head = readHead(path);
    if (head.isEmpty()) {
        throw DocumentError(DocumentErrorCode::Empty,
            QStringLiteral("The file is not a document that can be read: it is empty."));
    }
    if (head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06")) {
        // The archive is opened here only to inspect its part names; the chosen reader is given
        // the path again.
        const ZipArchive zip(path);
        // This test comes first, so an archive that holds both this part and ODF parts goes to the
        // OOXML reader.
        if (zip.contains(QStringLiteral("[Content_Types].xml"))) {
            return ooxml::OpenDocument(path);
        }
        if (zip.contains(QStringLiteral("mimetype"))
            || zip.contains(QStringLiteral("content.xml"))) {
            return odf::OpenDocument(path);
        }
        throw notADocument(QStringLiteral("a ZIP file that holds no document"));
    }
    if (head.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
        return wordbinary::OpenDocument(path);
    }
    if (head.startsWith("{\\rtf")) {
        throw DocumentError(DocumentErrorCode::Unsupported,
            QStringLiteral("Rich Text Format documents are not read natively."));
    }
    if (head.startsWith("%PDF-")) {
        return pdf::OpenDocument(path);
    }
    // XML is tested before plain text, so an XML file goes to the flat ODF reader even though it
    // would also look like text.
    if (isXml(head)) {
        return odf::OpenFlatDocument(path);
    }
    if (plaintext::LooksLikeText(head)) {
        return plaintext::OpenDocument(path);
    }
    throw notADocument(QStringLiteral("its content is of no known format"));
}

} // namespace inkwright
