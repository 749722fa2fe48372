/*
 * Reads the part of an OpenDocument XML stream that comes before the text. EnterRoot moves to the
 * root element. ReadToTextBody then walks the root's children, passing office:styles,
 * office:automatic-styles, office:master-styles and office:meta to the head and skipping the rest,
 * until it reaches office:body. Inside the body the first child element must be office:text, and
 * the stream is left there for the body reader. ReadMeta reads only the statistics of a metadata
 * part.
 */
#include "engine/native/odf/odfhead.h"

#include "engine/native/common/pagination.h"
#include "engine/native/common/xmlchildren.h"
#include "engine/native/common/xmlstream.h"
#include "engine/native/odf/odfnames.h"
#include "runtime/runtimeerror.h"

namespace inkwright::odf {

namespace {

DocumentError otherKindOfBody(QStringView kind)
{
    return DocumentError(DocumentErrorCode::NotADocument,
        QStringLiteral("The file is not a text document: it holds an OpenDocument %1.")
            .arg(kind.toString()));
}

// Called at the start of office:body: its first element is the kind of document.
void enterTextBody(XmlStream& xml)
{
    // The loop ends at the end of office:body or of the document, so a body with no child element
    // is reported as empty.
    const int depth = xml.depth();
    while (xml.readNext() != QXmlStreamReader::EndDocument && xml.depth() >= depth) {
        if (xml.isStart(OfficeNs, u"text")) {
            return;
        }
        if (xml.xml().isStartElement()) {
            // The first child element names the kind of document. For example, a body that starts
            // with office:spreadsheet throws with "spreadsheet".
            throw otherKindOfBody(xml.xml().name());
        }
    }
    throw DocumentError(
        DocumentErrorCode::NotADocument, QStringLiteral("The document's body is empty."));
}

// Called at the start of office:meta.
void readStatistics(XmlStream& xml, OdfHead& head)
{
    ForEachChild(xml, [&] {
        if (xml.isStart(MetaNs, u"document-statistic")) {
            head.storedPageCount = StoredPageCount(xml.attribute(MetaNs, u"page-count"));
        }
    });
}

void readHeadElement(XmlStream& xml, OdfHead& head, AutomaticStyles automatic)
{
    if (xml.isStart(OfficeNs, u"styles")) {
        head.styles.read(xml, StyleTable::Origin::Common);
    } else if (xml.isStart(OfficeNs, u"automatic-styles") && automatic == AutomaticStyles::Read) {
        head.styles.read(xml, StyleTable::Origin::Automatic);
    } else if (xml.isStart(OfficeNs, u"master-styles")) {
        // Master pages are read against the style table as filled so far, so office:styles must
        // come before them for their styles to be known.
        head.masters.read(xml, head.styles);
    } else if (xml.isStart(OfficeNs, u"meta")) {
        readStatistics(xml, head);
    } else {
        xml.skipCurrentElement();
    }
}

} // namespace

void EnterRoot(XmlStream& xml)
{
    for (;;) {
        const auto token = xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            return;
        }
        if (token == QXmlStreamReader::EndDocument) {
            throw DocumentError(DocumentErrorCode::Corrupt,
                QStringLiteral("The document is damaged: its XML holds no element."));
        }
    }
}

bool ReadToTextBody(XmlStream& xml, OdfHead* head, AutomaticStyles automatic)
{
    const int depth = xml.depth();
    while (xml.readNext() != QXmlStreamReader::EndDocument && xml.depth() >= depth) {
        if (xml.isStart(OfficeNs, u"body")) {
            enterTextBody(xml);
            return true;
        }
        // Text, comments and end tags between the root's children are passed over; only start
        // elements are dispatched or skipped.
        if (!xml.xml().isStartElement()) {
            continue;
        }
        if (head) {
            readHeadElement(xml, *head, automatic);
        } else {
            xml.skipCurrentElement();
        }
    }
    return false;
}

void ReadMeta(XmlStream& xml, OdfHead& head)
{
    ForEachChild(xml, [&] {
        if (xml.isStart(OfficeNs, u"meta")) {
            readStatistics(xml, head);
        }
    });
}

} // namespace inkwright::odf
