#include "engine/native/ooxml/ooxmlreader.h"

#include "engine/native/common/pagination.h"
#include "engine/native/common/storycollector.h"
#include "engine/native/ooxml/ooxmlnames.h"
#include "engine/native/ooxml/ooxmlpackage.h"
#include "engine/native/ooxml/paragraphstyles.h"
#include "engine/native/ooxml/sectionscanner.h"
#include "engine/native/ooxml/storywalker.h"
#include "engine/word/headerfootertext.h"
#include "runtime/runtimeerror.h"

#include <optional>

namespace inkwright::ooxml {

namespace {

// The body is streamed, so its size costs time but no memory; the cap only refuses absurd
// parts.
constexpr qint64 StylesPartCap = 16LL << 20;
constexpr qint64 HeaderFooterPartCap = 16LL << 20;
constexpr qint64 PropertiesPartCap = 1LL << 20;

// Passes a story to a sink. Outside the body, the end of a section starts no page.
class SinkEvents : public StoryEvents
{
public:
    explicit SinkEvents(BodySink& sink)
        : m_sink(sink)
    { }

    bool text(QStringView chunk) override { return m_sink.text(chunk); }
    bool pageBreak() override { return m_sink.pageBreak(); }
    bool wantsPageBreaks() const override { return m_sink.wantsPageBreaks(); }
    bool sectionEnd(const SectionProperties&, bool) override { return true; }

protected:
    BodySink& sink() const { return m_sink; }

private:
    BodySink& m_sink;
};

// Passes the body to the sink, with a page break after each section break whose next
// section starts on a new page.
class BodyEvents : public SinkEvents
{
public:
    BodyEvents(BodySink& sink, SectionScanner& sections)
        : SinkEvents(sink)
        , m_sections(sections)
    { }

    bool sectionEnd(const SectionProperties&, bool atBodyEnd) override
    {
        ++m_sectionIndex;
        if (atBodyEnd || !sink().wantsPageBreaks()) {
            return true;
        }
        const std::optional<PageSide> side = m_sections.newPage(m_sectionIndex);
        return !side || sink().pageBreakOnSide(*side);
    }

private:
    SectionScanner& m_sections;
    int m_sectionIndex = 0;
};

class OoxmlReader : public DocumentReader
{
public:
    explicit OoxmlReader(const QString& path)
        : m_package(path)
        , m_styles([this] { return openStyles(); })
        , m_sections(m_package, OoxmlPackage::MainPartCap)
    { }

    void readBody(BodySink& sink) override
    {
        const auto xml = m_package.openPart(m_package.mainPart(), OoxmlPackage::MainPartCap);
        BodyEvents events(sink, m_sections);
        StoryWalker(*xml, m_styles, events).run();
    }

    QString firstSectionHeaderText() override
    {
        return HeaderFooterText(storyText(m_sections.firstSection().headerId));
    }

    QString firstSectionFooterText() override
    {
        return HeaderFooterText(storyText(m_sections.firstSection().footerId));
    }

    bool recordsRenderedPageBreaks() override
    {
        if (!m_recordsRenderedPageBreaks) {
            m_recordsRenderedPageBreaks = bodyHasRenderedPageBreak();
        }
        return *m_recordsRenderedPageBreaks;
    }

    std::optional<int> storedPageCount() override
    {
        if (!m_storedPageCount) {
            m_storedPageCount = readStoredPageCount();
        }
        return *m_storedPageCount;
    }

private:
    // The application's properties (docProps/app.xml) hold the count as Pages. They are no
    // part of the text: when they are damaged, the document simply stored no count.
    std::optional<int> readStoredPageCount() const
    {
        QString part = m_package.packageRelatedByType(u"extended-properties");
        if (part.isEmpty()) {
            part = m_package.packageRelatedByType(u"extendedProperties");
        }
        if (part.isEmpty()) {
            return std::nullopt;
        }
        try {
            return pagesProperty(*m_package.openPart(part, PropertiesPartCap));
        } catch (const DocumentError&) {
            return std::nullopt;
        }
    }

    static std::optional<int> pagesProperty(XmlStream& xml)
    {
        while (xml.readNext() != QXmlStreamReader::EndDocument) {
            if (xml.xml().isStartElement() && xml.depth() == 2 && xml.xml().name() == u"Pages") {
                QString text;
                while (xml.readNext() == QXmlStreamReader::Characters) {
                    text += xml.xml().text();
                }
                return StoredPageCount(text);
            }
        }
        return std::nullopt;
    }

    // A text box is a story of its own: its breaks are no record of the body's pages.
    bool bodyHasRenderedPageBreak() const
    {
        const auto xml = m_package.openPart(m_package.mainPart(), OoxmlPackage::MainPartCap);
        while (xml->readNext() != QXmlStreamReader::EndDocument) {
            if (!xml->xml().isStartElement()) {
                continue;
            }
            if (IsWordElement(xml->xml(), u"lastRenderedPageBreak")) {
                return true;
            }
            if (IsWordElement(xml->xml(), u"txbxContent")) {
                xml->skipCurrentElement();
            }
        }
        return false;
    }

    std::unique_ptr<XmlStream> openStyles() const
    {
        const QString part = m_package.mainPartRelatedByType(u"styles");
        return part.isEmpty() ? nullptr : m_package.openPart(part, StylesPartCap);
    }

    // The text of the header or footer part that `relationshipId` names; empty when none.
    QString storyText(const QString& relationshipId)
    {
        const QString part = m_package.mainPartRelatedById(relationshipId);
        if (part.isEmpty()) {
            return {};
        }
        const auto xml = m_package.openPart(part, HeaderFooterPartCap);
        StoryCollector collector;
        SinkEvents events(collector);
        StoryWalker(*xml, m_styles, events).run();
        return collector.takeText();
    }

    OoxmlPackage m_package;
    ParagraphStyles m_styles;
    SectionScanner m_sections;
    std::optional<bool> m_recordsRenderedPageBreaks;
    std::optional<std::optional<int>> m_storedPageCount;
};

} // namespace

// Opening a FIFO or a device as a ZIP file could block, so only regular files are opened.
std::unique_ptr<DocumentReader> OpenDocument(const QString& path)
{
    return std::make_unique<OoxmlReader>(path);
}

} // namespace inkwright::ooxml
