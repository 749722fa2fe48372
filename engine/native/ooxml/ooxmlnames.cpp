/*
 * Each namespace test accepts two URIs, the transitional and the strict one. The element and
 * attribute helpers build on these tests, so callers match by local name whichever form a package
 * uses.
 */
#include "engine/native/ooxml/ooxmlnames.h"

namespace inkwright::ooxml {

namespace {

// An attribute that is absent and one with an empty value both give an empty view here.
QStringView attributeIn(
    const QXmlStreamReader& xml, QStringView localName, bool (*inNamespace)(QStringView))
{
    for (const auto& attribute : xml.attributes()) {
        if (attribute.name() == localName && inNamespace(attribute.namespaceUri())) {
            return attribute.value();
        }
    }
    return {};
}

} // namespace

bool IsWordNamespace(QStringView uri)
{
    return uri == u"http://schemas.openxmlformats.org/wordprocessingml/2006/main"
        || uri == u"http://purl.oclc.org/ooxml/wordprocessingml/main";
}

bool IsMathNamespace(QStringView uri)
{
    return uri == u"http://schemas.openxmlformats.org/officeDocument/2006/math"
        || uri == u"http://purl.oclc.org/ooxml/officeDocument/math";
}

bool IsRelationshipsNamespace(QStringView uri)
{
    return uri == u"http://schemas.openxmlformats.org/officeDocument/2006/relationships"
        || uri == u"http://purl.oclc.org/ooxml/officeDocument/relationships";
}

bool IsRelationshipType(QStringView typeUri, QStringView kind)
{
    const qsizetype slash = typeUri.lastIndexOf(u'/');
    // The last path segment must equal `kind` and the rest must be a relationships namespace; e.g.
    // ".../2006/relationships/styles" with kind "styles" matches, and a URI with no slash gives -1
    // and fails.
    return slash >= 0 && typeUri.mid(slash + 1) == kind
        && IsRelationshipsNamespace(typeUri.left(slash));
}

bool IsWordElement(const QXmlStreamReader& xml, QStringView localName)
{
    return xml.name() == localName && IsWordNamespace(xml.namespaceUri());
}

QStringView WordAttribute(const QXmlStreamReader& xml, QStringView localName)
{
    return attributeIn(xml, localName, IsWordNamespace);
}

QStringView RelationshipId(const QXmlStreamReader& xml)
{
    return attributeIn(xml, u"id", IsRelationshipsNamespace);
}

bool IsOn(QStringView value)
{
    // An empty value, as from an absent attribute, passes all three comparisons and so counts as
    // on.
    return value != u"0" && value.compare(u"false", Qt::CaseInsensitive) != 0
        && value.compare(u"off", Qt::CaseInsensitive) != 0;
}

} // namespace inkwright::ooxml
