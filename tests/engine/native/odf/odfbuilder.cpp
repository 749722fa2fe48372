/*
 * Builds ODF test documents from OdfParts. element wraps content in a start and end tag, and
 * document makes a whole XML part with a declaration, the ODF namespaces and office:version 1.2.
 * ContentXml, StylesXml and FlatXml put the body and the style sets where a packaged or flat
 * document keeps them. OdtEntries lists the four zip entries of a packaged text document, and
 * WriteZip writes any such list to a zip file with libzip. WriteZip throws std::runtime_error when
 * it cannot create the file, add an entry or write the archive.
 */
#include "tests/engine/native/odf/odfbuilder.h"

#include <QFile>

#include <stdexcept>
#include <zip.h>

namespace inkwright::test {

namespace {

// Each declaration starts with a space, so the string can follow the root element's name directly.
const QString Namespaces
    = QStringLiteral(R"( xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0")"
                     R"( xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0")"
                     R"( xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0")"
                     R"( xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0")"
                     R"( xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0")"
                     R"( xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0")"
                     R"( xmlns:dc="http://purl.org/dc/elements/1.1/")"
                     R"( xmlns:xlink="http://www.w3.org/1999/xlink")"
                     R"( xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0")");

// Nothing is escaped, so content must already be well-formed XML. For example, element("a", "x")
// gives "<a>x</a>", with both %1 taking the name.
QString element(const QString& name, const QString& content)
{
    return QStringLiteral("<%1>%2</%1>").arg(name, content);
}

// Attributes must start with a space, as FlatXml's " office:mimetype=..." does. The multi-argument
// arg fills %1 to %4 in one pass, so a "%1" inside the children is not replaced again.
QByteArray document(const QString& root, const QString& attributes, const QString& children)
{
    return QStringLiteral(R"(<?xml version="1.0" encoding="UTF-8"?>)"
                          "\n<%1%2 office:version=\"1.2\"%3>%4</%1>")
        .arg(root, Namespaces, attributes, children)
        .toUtf8();
}

QString body(const OdfParts& parts)
{
    return element(
        QStringLiteral("office:body"), element(QStringLiteral("office:text"), parts.body));
}

} // namespace

// content.xml takes the automatic styles and the body, and styles.xml the common and master
// styles. FlatXml puts all four under one root.
QByteArray ContentXml(const OdfParts& parts)
{
    return document(QStringLiteral("office:document-content"), {},
        element(QStringLiteral("office:automatic-styles"), parts.automaticStyles) + body(parts));
}

QByteArray StylesXml(const OdfParts& parts)
{
    return document(QStringLiteral("office:document-styles"), {},
        element(QStringLiteral("office:styles"), parts.styles)
            + element(QStringLiteral("office:master-styles"), parts.masterStyles));
}

QByteArray FlatXml(const OdfParts& parts, const QString& mimeType)
{
    // An empty mimeType falls back to the ODF text type.
    const QString type
        = mimeType.isEmpty() ? QStringLiteral("application/vnd.oasis.opendocument.text") : mimeType;
    return document(QStringLiteral("office:document"),
        QStringLiteral(" office:mimetype=\"%1\"").arg(type),
        element(QStringLiteral("office:styles"), parts.styles)
            + element(QStringLiteral("office:automatic-styles"), parts.automaticStyles)
            + element(QStringLiteral("office:master-styles"), parts.masterStyles) + body(parts));
}

ZipEntries OdtEntries(const OdfParts& parts)
{
    // The manifest names the package root and the two XML parts.
    const QByteArray manifest = R"(<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0">
 <manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.text"/>
 <manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>
 <manifest:file-entry manifest:full-path="styles.xml" manifest:media-type="text/xml"/>
</manifest:manifest>)";
    // WriteZip adds entries in list order, so mimetype becomes the first entry of the archive.
    return {
        { QStringLiteral("mimetype"), "application/vnd.oasis.opendocument.text" },
        { QStringLiteral("META-INF/manifest.xml"), manifest },
        { QStringLiteral("content.xml"), ContentXml(parts) },
        { QStringLiteral("styles.xml"), StylesXml(parts) },
    };
}

void WriteZip(const QString& path, const ZipEntries& entries)
{
    int error = 0;
    // ZIP_TRUNCATE replaces any archive already at path instead of adding to it.
    zip_t* archive
        = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        throw std::runtime_error("cannot create " + path.toStdString());
    }
    for (const auto& [name, bytes] : entries) {
        // libzip reads the buffer when the archive is closed, so it gets a copy of its own.
        void* copy = malloc(size_t(bytes.size()));
        memcpy(copy, bytes.constData(), size_t(bytes.size()));
        // The final 1 lets libzip free the copy once it is done with the source.
        zip_source_t* source = zip_source_buffer(archive, copy, zip_uint64_t(bytes.size()), 1);
        if (!source
            || zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            // Frees a source that the archive did not take. When zip_file_add fails, the source
            // still belongs to the caller.
            zip_source_free(source);
            // Drops the archive without writing it before the error is thrown.
            zip_discard(archive);
            throw std::runtime_error("cannot add " + name.toStdString());
        }
    }
    // The entry buffers are read and the file is written here. When this fails, the archive is
    // still open and zip_discard releases it.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

} // namespace inkwright::test
