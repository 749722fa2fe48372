/*
 * Keeps the head read at opening in memory and streams the body anew for each read. The stream
 * parked by the opener serves whichever body read comes first. After that, each read reopens the
 * part and skips its head. The first block's master page and the presence of soft page breaks are
 * each found by one walk, then cached.
 */
#include "engine/native/odf/odftextdocument.h"

#include "engine/native/common/xmlstream.h"
#include "engine/native/odf/odfnames.h"
#include "engine/native/odf/storywalker.h"
#include "runtime/runtimeerror.h"

namespace inkwright::odf {

namespace {

// Stops the walk at its first event: by then the first block has shown its style.
class StopAtOnce : public BodySink
{
public:
    bool text(QStringView) override { return false; }
    bool pageBreak() override { return false; }
};

bool HasSoftPageBreak(XmlStream& xml)
{
    while (xml.readNext() != QXmlStreamReader::EndDocument) {
        if (xml.isStart(TextNs, u"soft-page-break")) {
            return true;
        }
    }
    return false;
}

} // namespace

OdfTextDocument::OdfTextDocument(
    OdfHead head, ContentOpener openContent, std::unique_ptr<XmlStream> textBody)
    : m_head(std::move(head))
    , m_openContent(std::move(openContent))
    , m_parkedTextBody(std::move(textBody))
{ }

OdfTextDocument::~OdfTextDocument() = default;

std::unique_ptr<XmlStream> OdfTextDocument::openTextBody()
{
    if (m_parkedTextBody) {
        return std::move(m_parkedTextBody);
    }
    auto xml = m_openContent();
    EnterRoot(*xml);
    // The head is already held, so this pass skips the head's elements without storing them.
    if (!ReadToTextBody(*xml, nullptr, AutomaticStyles::Skip)) {
        throw DocumentError(
            DocumentErrorCode::Corrupt, QStringLiteral("The document is damaged: it has no body."));
    }
    return xml;
}

void OdfTextDocument::readBody(BodySink& sink)
{
    const auto xml = openTextBody();
    StoryWalker(*xml, m_head.styles, sink).read();
}

const QString& OdfTextDocument::firstMasterPage()
{
    if (!m_firstMasterPage) {
        const auto xml = openTextBody();
        StopAtOnce sink;
        StoryWalker walker(*xml, m_head.styles, sink);
        walker.read();
        m_firstMasterPage = walker.firstBlockMasterPage();
    }
    return *m_firstMasterPage;
}

QString OdfTextDocument::firstSectionHeaderText()
{
    return m_head.masters.headerText(firstMasterPage());
}

QString OdfTextDocument::firstSectionFooterText()
{
    return m_head.masters.footerText(firstMasterPage());
}

bool OdfTextDocument::recordsRenderedPageBreaks()
{
    if (!m_recordsRenderedPageBreaks) {
        // Scans from office:text to the end of the part, so any text:soft-page-break after the
        // start of the body counts.
        m_recordsRenderedPageBreaks = HasSoftPageBreak(*openTextBody());
    }
    return *m_recordsRenderedPageBreaks;
}

} // namespace inkwright::odf
