/*
 * Scans the current element's attributes in document order and returns the value of the first one
 * whose local name and namespace URI both match.
 */
#include "engine/native/odf/xmlattributes.h"

#include "engine/native/common/xmlstream.h"

namespace inkwright::odf {

std::optional<QStringView> OptionalAttribute(
    const XmlStream& xml, QStringView namespaceUri, QStringView localName)
{
    for (const auto& attribute : xml.xml().attributes()) {
        if (attribute.name() == localName && attribute.namespaceUri() == namespaceUri) {
            return attribute.value();
        }
    }
    return std::nullopt;
}

} // namespace inkwright::odf
