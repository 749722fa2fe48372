#include "runtime/runtimeerror.h"
#include "engine/native/nativeformats.h"
#include "engine/native/common/pagination.h"
#include "engine/native/ooxml/ooxmlnames.h"
#include "engine/native/ooxml/ooxmlpackage.h"
#include "engine/native/ooxml/paragraphstyles.h"
#include "engine/native/ooxml/sectionscanner.h"
#include "engine/native/ooxml/storywalker.h"

#include <optional>

namespace inkwright {

namespace {

using namespace ooxml;

// The body is streamed, so its size costs time but no memory; the cap only refuses absurd
// parts.
constexpr qint64 StylesPartCap = 16LL << 20;
constexpr qint64 HeaderFooterPartCap = 16LL << 20;

// Passes the body to the sink, with a page break after each section break whose next
// section starts on a new page.
class BodyEvents : public StoryEvents
{
public:
    BodyEvents(BodySink& sink, SectionScanner& sections)
        : m_sink(sink)
        , m_sections(sections)
    { }

    bool text(QStringView chunk) override { return m_sink.text(chunk); }
    bool pageBreak() override { return m_sink.pageBreak(); }
    bool wantsPageBreaks() const override { return m_sink.wantsPageBreaks(); }

    bool sectionEnd(const SectionProperties&, bool atBodyEnd) override
    {
        ++m_sectionIndex;
        if (atBodyEnd || !m_sink.wantsPageBreaks()) {
            return true;
        }
        return !m_sections.startsNewPage(m_sectionIndex) || m_sink.pageBreak();
    }

private:
    BodySink& m_sink;
    SectionScanner& m_sections;
    int m_sectionIndex = 0;
};

class StoryCollector : public StoryEvents
{
public:
    bool text(QStringView chunk) override
    {
        AppendToHeldText(m_text, chunk);
        return true;
    }
    bool pageBreak() override { return true; }
    bool wantsPageBreaks() const override { return false; }
    bool sectionEnd(const SectionProperties&, bool) override { return true; }

    QString takeText() { return std::move(m_text); }

private:
    QString m_text;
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
        return storyText(m_sections.firstSection().headerId);
    }

    QString firstSectionFooterText() override
    {
        return storyText(m_sections.firstSection().footerId);
    }

    bool recordsRenderedPageBreaks() override
    {
        if (!m_recordsRenderedPageBreaks) {
            m_recordsRenderedPageBreaks = bodyHasRenderedPageBreak();
        }
        return *m_recordsRenderedPageBreaks;
    }

private:
    bool bodyHasRenderedPageBreak() const
    {
        const auto xml = m_package.openPart(m_package.mainPart(), OoxmlPackage::MainPartCap);
        while (xml->readNext() != QXmlStreamReader::EndDocument) {
            if (xml->xml().isStartElement()
                && IsWordElement(xml->xml(), u"lastRenderedPageBreak")) {
                return true;
            }
        }
        return false;
    }

    std::unique_ptr<XmlStream> openStyles() const
    {
        const QString part = m_package.mainPartRelatedByType(u"styles");
        return part.isEmpty() ? nullptr : m_package.openPart(part, StylesPartCap);
    }

    // A header or footer story ends with a paragraph mark; an absent one is that mark alone.
    QString storyText(const QString& relationshipId)
    {
        const QString part = m_package.mainPartRelatedById(relationshipId);
        QString text;
        if (!part.isEmpty()) {
            const auto xml = m_package.openPart(part, HeaderFooterPartCap);
            StoryCollector collector;
            StoryWalker(*xml, m_styles, collector).run();
            text = collector.takeText();
        }
        if (!text.endsWith(u'\r')) {
            text += u'\r';
        }
        return text;
    }

    OoxmlPackage m_package;
    ParagraphStyles m_styles;
    SectionScanner m_sections;
    std::optional<bool> m_recordsRenderedPageBreaks;
};

} // namespace

// Opening a FIFO or a device as a ZIP file could block, so only regular files are opened.
std::unique_ptr<DocumentReader> OpenOoxmlDocument(const QString& path)
{
    return std::make_unique<OoxmlReader>(path);
}

} // namespace inkwright
