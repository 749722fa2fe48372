/*
 * Builds small Word packages for tests and writes them as ZIP files with libzip. The DocxBuilder
 * setters only record choices and return the builder, so calls can be chained: the body, added or
 * replacing parts, parts to drop, parts to encrypt, the main content type, strict namespaces and a
 * stored page count. writeTo then assembles the content types, both relationship files, the main
 * document and any properties part. It overlays the added parts, removes the dropped ones and
 * writes the entries in name order. Each relationship is kept as a type and a target joined by one
 * space, and split again when the relationships part is written.
 */
#include "tests/engine/native/ooxml/docxbuilder.h"

#include <QFile>

#include <stdexcept>
#include <zip.h>

namespace inkwright::test {

namespace {

// Constants, not QStrings: static builders in the tests are made before this file's globals.
constexpr QLatin1String TransitionalWord(
    "http://schemas.openxmlformats.org/wordprocessingml/2006/main");
constexpr QLatin1String StrictWord("http://purl.oclc.org/ooxml/wordprocessingml/main");
constexpr QLatin1String TransitionalRelationships(
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships");
constexpr QLatin1String StrictRelationships(
    "http://purl.oclc.org/ooxml/officeDocument/relationships");

// Prefixes the XML declaration and a newline to the UTF-8 content.
QByteArray xmlPart(const QString& content)
{
    return QByteArray(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)") + '\n'
        + content.toUtf8();
}

// `bytes` must outlive the archive's closing, which is when libzip reads it.
void addEntry(zip_t* archive, const QString& name, const QByteArray& bytes)
{
    // The final 0 tells libzip not to free the buffer, since the QByteArray still owns it.
    zip_source_t* source
        = zip_source_buffer(archive, bytes.constData(), static_cast<zip_uint64_t>(bytes.size()), 0);
    // On success the archive owns the source; on failure the source is still ours and must be
    // freed here. zip_source_free accepts a null source. ZIP_FL_OVERWRITE replaces an entry of the
    // same name.
    if (!source || zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_OVERWRITE) < 0) {
        zip_source_free(source);
        throw std::runtime_error("cannot add a part to the test package");
    }
}

} // namespace

// Only the w and r URIs are filled in here. Strict mode swaps them later in wordNs, leaving the
// other prefixes transitional.
QString DocxBuilder::namespaces()
{
    return QStringLiteral(
        R"(xmlns:w="%1" xmlns:r="%2" )"
        R"(xmlns:mc="http://schemas.openxmlformats.org/markup-compatibility/2006" )"
        R"(xmlns:wp="http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing" )"
        R"(xmlns:wps="http://schemas.microsoft.com/office/word/2010/wordprocessingShape" )"
        R"(xmlns:a="http://schemas.openxmlformats.org/drawingml/2006/main" )"
        R"(xmlns:v="urn:schemas-microsoft-com:vml" )"
        R"(xmlns:m="http://schemas.openxmlformats.org/officeDocument/2006/math")")
        .arg(TransitionalWord, TransitionalRelationships);
}

// Defaults to the main content type of a word-processing document; mainContentType can change it
// to exercise type checks.
DocxBuilder::DocxBuilder(const QString& bodyXml)
    : m_body(bodyXml)
    , m_mainContentType(QStringLiteral(
          "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"))
{ }

DocxBuilder& DocxBuilder::strict()
{
    m_strict = true;
    return *this;
}

DocxBuilder& DocxBuilder::styles(const QString& stylesXml)
{
    // Uses a fixed relationship id, so a second call overwrites both the part and its
    // relationship.
    m_parts.insert(QStringLiteral("word/styles.xml"),
        xmlPart(QStringLiteral("<w:styles %1>%2</w:styles>").arg(wordNs(), stylesXml)));
    m_relationships.insert(QStringLiteral("rIdStyles"), QStringLiteral("styles styles.xml"));
    return *this;
}

DocxBuilder& DocxBuilder::headerFooter(
    const QString& kind, const QString& id, const QString& storyXml)
{
    const QString name = QStringLiteral("%1-%2.xml").arg(kind, id);
    // Any kind other than "header" produces a footer root.
    const QString root = kind == u"header" ? QStringLiteral("hdr") : QStringLiteral("ftr");
    m_parts.insert(QStringLiteral("word/") + name,
        xmlPart(QStringLiteral("<w:%1 %2>%3</w:%1>").arg(root, wordNs(), storyXml)));
    // For kind "header" and id "h1" the part is word/header-h1.xml and the value is "header
    // header-h1.xml". The kind must contain no space, because documentRelationships splits the
    // value at the first space.
    m_relationships.insert(id, kind + u' ' + name);
    return *this;
}

DocxBuilder& DocxBuilder::part(const QString& name, const QByteArray& bytes)
{
    // Overrides any part of the same name, including generated ones and those from styles or
    // headerFooter, because writeTo overlays m_parts last.
    m_parts.insert(name, bytes);
    return *this;
}

DocxBuilder& DocxBuilder::withoutPart(const QString& name)
{
    // Applied after all parts are gathered, so it removes generated parts as well.
    m_removed.append(name);
    return *this;
}

DocxBuilder& DocxBuilder::mainContentType(const QString& contentType)
{
    m_mainContentType = contentType;
    return *this;
}

DocxBuilder& DocxBuilder::encrypt(const QString& name)
{
    // writeTo encrypts only entries that exist under this name.
    m_encrypted.append(name);
    return *this;
}

QString DocxBuilder::wordNs() const
{
    QString ns = namespaces();
    if (m_strict) {
        // Replacing inside the whole attribute string changes only the URIs used by w and r.
        ns.replace(TransitionalWord, StrictWord)
            .replace(TransitionalRelationships, StrictRelationships);
    }
    return ns;
}

QByteArray DocxBuilder::contentTypes() const
{
    // Only word/document.xml gets an override, so every other .xml part falls under the
    // application/xml default.
    return xmlPart(QStringLiteral(
        R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
        R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
        R"(<Default Extension="xml" ContentType="application/xml"/>)"
        R"(<Override PartName="/word/document.xml" ContentType="%1"/></Types>)")
                       .arg(m_mainContentType));
}

QByteArray DocxBuilder::documentRelationships() const
{
    const QLatin1String base = m_strict ? StrictRelationships : TransitionalRelationships;
    QString xml = QStringLiteral(
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)");
    // QMap iterates in key order, so the relationships appear sorted by id.
    for (auto it = m_relationships.begin(); it != m_relationships.end(); ++it) {
        // A value such as "styles styles.xml" splits into the type styles, appended to the
        // relationship base URI, and the target styles.xml.
        const QStringList typeAndTarget = it.value().split(u' ');
        xml += QStringLiteral(R"(<Relationship Id="%1" Type="%2/%3" Target="%4"/>)")
                   .arg(it.key(), base, typeAndTarget[0], typeAndTarget[1]);
    }
    return xmlPart(xml + QStringLiteral("</Relationships>"));
}

QByteArray DocxBuilder::packageRelationships() const
{
    const QLatin1String base = m_strict ? StrictRelationships : TransitionalRelationships;
    QString xml = QStringLiteral(
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="%1/officeDocument" Target="word/document.xml"/>)")
                      .arg(base);
    // The properties relationship is written only when a page count was set. Strict and
    // transitional spell its type differently.
    if (m_storedPages) {
        xml += QStringLiteral(R"(<Relationship Id="rId2" Type="%1/%2" Target="docProps/app.xml"/>)")
                   .arg(base,
                       m_strict ? QStringLiteral("extendedProperties")
                                : QStringLiteral("extended-properties"));
    }
    return xmlPart(xml + QStringLiteral("</Relationships>"));
}

DocxBuilder& DocxBuilder::storedPages(const QString& pages)
{
    m_storedPages = pages;
    return *this;
}

void DocxBuilder::writeTo(const QString& path) const
{
    // A QMap keeps entries in name order, which also becomes their order in the archive.
    QMap<QString, QByteArray> parts;
    parts.insert(QStringLiteral("[Content_Types].xml"), contentTypes());
    parts.insert(QStringLiteral("_rels/.rels"), packageRelationships());
    if (m_storedPages) {
        parts.insert(QStringLiteral("docProps/app.xml"),
            xmlPart(QStringLiteral("<Properties xmlns='%1'><Application>Microsoft Office "
                                   "Word</Application><Pages>%2</Pages></Properties>")
                        .arg(m_strict ? QStringLiteral("http://purl.oclc.org/ooxml/"
                                                       "officeDocument/extendedProperties")
                                      : QStringLiteral("http://schemas.openxmlformats.org/"
                                                       "officeDocument/2006/extended-properties"),
                            *m_storedPages)));
    }
    parts.insert(QStringLiteral("word/document.xml"),
        xmlPart(QStringLiteral("<w:document %1><w:body>%2</w:body></w:document>")
                    .arg(wordNs(), m_body)));
    parts.insert(QStringLiteral("word/_rels/document.xml.rels"), documentRelationships());
    // Inserting a whole map overwrites existing keys, so added parts replace the generated
    // document, content types or relationships.
    parts.insert(m_parts);
    // Removal comes last, so withoutPart wins over both generated and added parts.
    for (const QString& name : m_removed) {
        parts.remove(name);
    }

    int error = 0;
    zip_t* archive
        = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) {
        throw std::runtime_error("cannot create the test package");
    }
    for (auto it = parts.begin(); it != parts.end(); ++it) {
        // The buffers stay in parts, which lives until after zip_close has read them.
        addEntry(archive, it.key(), it.value());
        if (m_encrypted.contains(it.key())) {
            // The entry just added is found again by name and set to AES-256 with a fixed
            // password.
            zip_file_set_encryption(archive,
                zip_name_locate(archive, it.key().toUtf8().constData(), 0), ZIP_EM_AES_256,
                "secret");
        }
    }
    // zip_close writes the archive; if it fails, zip_discard frees the archive without writing.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
        throw std::runtime_error("cannot write the test package");
    }
}

QString WriteDocx(const TempDir& dir, const DocxBuilder& builder, const QString& name)
{
    const QString path = dir.filePath(name);
    builder.writeTo(path);
    return path;
}

} // namespace inkwright::test
