#pragma once

#include <QStringView>
#include <QXmlStreamReader>

// Namespaces of WordprocessingML in both its transitional and its strict form, and small helpers
// that match elements and attributes by namespace URI and local name.
namespace inkwright::ooxml {

inline constexpr QStringView MarkupCompatibilityNs
    = u"http://schemas.openxmlformats.org/markup-compatibility/2006";

bool IsWordNamespace(QStringView uri);
bool IsMathNamespace(QStringView uri);
bool IsRelationshipsNamespace(QStringView uri);

// Whether a relationship type URI names `kind` ("officeDocument", "styles", "header", ...).
bool IsRelationshipType(QStringView typeUri, QStringView kind);

bool IsWordElement(const QXmlStreamReader& xml, QStringView localName);
// A WordprocessingML attribute of the current element; empty when absent.
QStringView WordAttribute(const QXmlStreamReader& xml, QStringView localName);
// The relationship id (r:id) of the current element; empty when absent.
QStringView RelationshipId(const QXmlStreamReader& xml);

// An on/off property: present without a value, or with any value but "0", "false" and "off",
// turns it on.
bool IsOn(QStringView value);

} // namespace inkwright::ooxml
