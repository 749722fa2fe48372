/*
 * Opens a ZIP package as a word-processing document and follows its relationship parts to find
 * other parts. The constructor takes the main part from the package relationships, then refuses
 * the package unless that part exists, has a word-processing main content type in
 * [Content_Types].xml and has w:document as its root. Each relationship query opens and streams
 * the matching .rels part afresh, stops at the first internal relationship that a predicate
 * accepts, and resolves its target against the source part's folder.
 */
#include "engine/native/ooxml/ooxmlpackage.h"

#include "engine/native/ooxml/ooxmlnames.h"
#include "runtime/runtimeerror.h"

#include <QDir>
#include <QUrl>

namespace inkwright::ooxml {

namespace {

// Relationship and content-type parts are small; a document with many hyperlinks has the
// largest ones.
constexpr qint64 IndexPartCap = 32LL << 20;

constexpr QStringView ContentTypesNs
    = u"http://schemas.openxmlformats.org/package/2006/content-types";
constexpr QStringView RelationshipsPackageNs
    = u"http://schemas.openxmlformats.org/package/2006/relationships";

const QStringList WordMainContentTypes = {
    QStringLiteral(
        "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"),
    QStringLiteral("application/vnd.ms-word.document.macroEnabled.main+xml"),
    QStringLiteral(
        "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml"),
    QStringLiteral("application/vnd.ms-word.template.macroEnabledTemplate.main+xml"),
};

// Every refusal by this package uses NotADocument, with `why` completing the message.
DocumentError notAWordDocument(const QString& why)
{
    return DocumentError(DocumentErrorCode::NotADocument,
        QStringLiteral("The file is not a document that can be read: %1.").arg(why));
}

// The part name that `target` names, relative to the folder of `sourcePart`.
QString resolveTarget(const QString& sourcePart, QStringView target)
{
    // Targets are URIs, so percent escapes are decoded first; a leading slash makes the target
    // absolute from the package root, and part names here carry no leading slash.
    const QString decoded = QUrl::fromPercentEncoding(target.toUtf8());
    if (decoded.startsWith(u'/')) {
        return QDir::cleanPath(decoded.mid(1));
    }
    const qsizetype slash = sourcePart.lastIndexOf(u'/');
    // For a source at the root, or the empty package source, lastIndexOf gives -1 and no folder is
    // kept; e.g. "word/document.xml" with "../media/a.png" gives "media/a.png" after cleanPath.
    return QDir::cleanPath(sourcePart.left(slash + 1) + decoded);
}

QString relationshipsPartOf(const QString& part)
{
    const qsizetype slash = part.lastIndexOf(u'/');
    // e.g. "word/document.xml" gives "word/_rels/document.xml.rels", and the empty package source
    // gives "_rels/.rels".
    return part.left(slash + 1) + QStringLiteral("_rels/") + part.mid(slash + 1)
        + QStringLiteral(".rels");
}

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

OoxmlPackage::OoxmlPackage(const QString& path)
    : m_zip(path)
{
    // When no officeDocument relationship exists, the conventional "word/document.xml" is tried
    // instead.
    m_mainPart = findMainPart();
    if (!m_zip.contains(m_mainPart)) {
        throw notAWordDocument(QStringLiteral("its main document part is missing"));
    }
    // The content type is checked before the root element, so a package of another kind is refused
    // before its main part is parsed.
    checkMainPartContentType();
    checkMainPartRoot();
}

std::unique_ptr<XmlStream> OoxmlPackage::openPart(const QString& part, qint64 cap) const
{
    // Each call opens a new stream that the caller owns, so several parts can be read at once.
    return std::make_unique<XmlStream>(m_zip.openEntry(part, cap));
}

QString OoxmlPackage::findMainPart() const
{
    const QString found = relatedPart(QString(), [](const Relationship& relationship) {
        return IsRelationshipType(relationship.type, u"officeDocument");
    });
    return found.isEmpty() ? QStringLiteral("word/document.xml") : found;
}

QString OoxmlPackage::relatedPart(
    const QString& sourcePart, const std::function<bool(const Relationship&)>& matches) const
{
    const QString relationships = relationshipsPartOf(sourcePart);
    // A part without a relationships part simply has no relationships; that is not an error.
    if (!m_zip.contains(relationships)) {
        return {};
    }
    QString found;
    const auto xml = openPart(relationships, IndexPartCap);
    while (found.isEmpty() && xml->readNext() != QXmlStreamReader::EndDocument) {
        if (xml->isStart(RelationshipsPackageNs, u"Relationship")) {
            const auto attributes = xml->xml().attributes();
            // The views point into `attributes`, which lives only for this iteration, so a
            // predicate must not keep them.
            const Relationship relationship { attributes.value(QLatin1String("Id")),
                attributes.value(QLatin1String("Type")) };
            // External targets, such as web links, name no part in the package and are never
            // returned.
            const bool external = attributes.value(QLatin1String("TargetMode")) == u"External";
            if (!external && matches(relationship)) {
                found = resolveTarget(sourcePart, attributes.value(QLatin1String("Target")));
            }
        }
    }
    return found;
}

// A package may name its main part by an override or, failing that, by the default of its
// extension. A package whose main part has another type (a workbook, a presentation) is no
// word-processing document.
void OoxmlPackage::checkMainPartContentType() const
{
    // PartName values in [Content_Types].xml start with a slash; the stored main part name does
    // not.
    const QString partName = u'/' + m_mainPart;
    // With no dot in the name, lastIndexOf gives -1 and the whole name is taken as the extension.
    const QString extension = m_mainPart.mid(m_mainPart.lastIndexOf(u'.') + 1);
    QString overrideType;
    QString defaultType;
    const auto xml = openPart(QStringLiteral("[Content_Types].xml"), IndexPartCap);
    while (xml->readNext() != QXmlStreamReader::EndDocument) {
        const auto attributes = xml->xml().attributes();
        // The loop reads to the end of the part, so the last matching Override or Default wins.
        if (xml->isStart(ContentTypesNs, u"Override")
            && sameName(attributes.value(QLatin1String("PartName")), partName)) {
            overrideType = attributes.value(QLatin1String("ContentType")).toString();
        } else if (xml->isStart(ContentTypesNs, u"Default")
            && sameName(attributes.value(QLatin1String("Extension")), extension)) {
            defaultType = attributes.value(QLatin1String("ContentType")).toString();
        }
    }
    // An override takes precedence over the extension default; when neither matches, the empty
    // type fails the check.
    const QString type = overrideType.isEmpty() ? defaultType : overrideType;
    if (!WordMainContentTypes.contains(type, Qt::CaseInsensitive)) {
        throw notAWordDocument(QStringLiteral("its main part is not a word-processing document"));
    }
}

void OoxmlPackage::checkMainPartRoot() const
{
    const auto xml = openPart(m_mainPart, MainPartCap);
    // Skips the prolog, comments and processing instructions to reach the root element.
    while (xml->readNext() != QXmlStreamReader::StartElement) { }
    if (!IsWordElement(xml->xml(), u"document")) {
        throw notAWordDocument(QStringLiteral("its main part holds no document body"));
    }
}

QString OoxmlPackage::mainPartRelatedByType(QStringView kind) const
{
    return relatedPart(m_mainPart, [kind](const Relationship& relationship) {
        return IsRelationshipType(relationship.type, kind);
    });
}

QString OoxmlPackage::packageRelatedByType(QStringView kind) const
{
    return relatedPart(QString(), [kind](const Relationship& relationship) {
        return IsRelationshipType(relationship.type, kind);
    });
}

QString OoxmlPackage::mainPartRelatedById(QStringView id) const
{
    // An empty id returns at once, since a Relationship without an Id attribute would otherwise
    // match it.
    if (id.isEmpty()) {
        return {};
    }
    return relatedPart(
        m_mainPart, [id](const Relationship& relationship) { return relationship.id == id; });
}

} // namespace inkwright::ooxml
