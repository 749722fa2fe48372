#pragma once

#include "engine/native/odf/odfhead.h"
#include "engine/word/documentreader.h"

#include <functional>
#include <memory>
#include <optional>

namespace inkwright {
class XmlStream;
}

namespace inkwright::odf {

// An OpenDocument text document, packaged or flat: its head is read once when it opens, its body
// is streamed from the part that holds it on every read.
class OdfTextDocument : public DocumentReader
{
public:
    // Opens a fresh stream at the start of the part that holds office:body.
    using ContentOpener = std::function<std::unique_ptr<XmlStream>()>;

    // `textBody` is the stream that read the head, standing at the start of office:text: the
    // first read of the body goes on from there instead of parsing the head again.
    OdfTextDocument(OdfHead head, ContentOpener openContent, std::unique_ptr<XmlStream> textBody);
    ~OdfTextDocument() override;

    void readBody(BodySink& sink) override;
    QString firstSectionHeaderText() override;
    QString firstSectionFooterText() override;
    bool recordsRenderedPageBreaks() override;
    std::optional<int> storedPageCount() override { return m_head.storedPageCount; }

private:
    std::unique_ptr<XmlStream> openTextBody();
    const QString& firstMasterPage();

    OdfHead m_head;
    ContentOpener m_openContent;
    std::unique_ptr<XmlStream> m_parkedTextBody;
    std::optional<QString> m_firstMasterPage;
    std::optional<bool> m_recordsRenderedPageBreaks;
};

} // namespace inkwright::odf
