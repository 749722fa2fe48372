/*
 * While office:master-styles is read, each master page's name is recorded with the text of its
 * header and footer, each collected by a StoryWalker into a StoryCollector. Lookups fall back from
 * the given name to "Standard" and then to the first page read. The text goes through
 * HeaderFooterText on the way out.
 */
#include "engine/native/odf/masterpages.h"

#include "engine/native/common/storycollector.h"
#include "engine/native/common/xmlstream.h"
#include "engine/native/odf/odfnames.h"
#include "engine/native/odf/storywalker.h"
#include "engine/word/headerfootertext.h"

namespace inkwright::odf {

namespace {

// A header or footer that is switched off counts as absent.
QString readHeaderOrFooter(XmlStream& xml, const StyleTable& styles)
{
    // Only the exact value "false" hides it. The element is skipped so that the stream ends up
    // past it.
    if (xml.attribute(StyleNs, u"display") == u"false") {
        xml.skipCurrentElement();
        return {};
    }
    StoryCollector story;
    StoryWalker(xml, styles, story).read();
    return story.takeText();
}

} // namespace

void MasterPages::read(XmlStream& xml, const StyleTable& styles)
{
    const int depth = xml.depth();
    // The loop ends once the depth falls below its starting level, that is, after the end tag of
    // the element that was current on entry.
    while (xml.readNext() != QXmlStreamReader::EndDocument && xml.depth() >= depth) {
        if (xml.isStart(StyleNs, u"master-page")) {
            readPage(xml, styles);
        } else if (xml.xml().isStartElement()) {
            xml.skipCurrentElement();
        }
    }
}

void MasterPages::readPage(XmlStream& xml, const StyleTable& styles)
{
    // A page without a name attribute is stored under the empty name.
    const QString name = xml.attribute(StyleNs, u"name").toString();
    Page page;
    const int depth = xml.depth();
    while (xml.readNext() != QXmlStreamReader::EndDocument && xml.depth() >= depth) {
        if (xml.isStart(StyleNs, u"header")) {
            page.header = readHeaderOrFooter(xml, styles);
        } else if (xml.isStart(StyleNs, u"footer")) {
            page.footer = readHeaderOrFooter(xml, styles);
        } else if (xml.xml().isStartElement()) {
            xml.skipCurrentElement();
        }
    }
    // The first page read becomes the last fallback, even if its name is empty.
    if (m_pages.isEmpty()) {
        m_first = name;
    }
    // A repeated name replaces the earlier page, while m_first stays as it was.
    m_pages.insert(name, std::move(page));
}

const MasterPages::Page* MasterPages::find(QStringView name) const
{
    // Empty candidates are skipped, so an empty name goes straight to "Standard". An unknown
    // "Left" with no "Standard" page falls back to the first page read.
    for (const QString& candidate : { name.toString(), QStringLiteral("Standard"), m_first }) {
        const auto page = m_pages.constFind(candidate);
        if (!candidate.isEmpty() && page != m_pages.cend()) {
            return &*page;
        }
    }
    return nullptr;
}

QString MasterPages::headerText(QStringView name) const
{
    const Page* page = find(name);
    // With no page found, an empty text is passed on, which per the header comment comes out as a
    // lone CR.
    return HeaderFooterText(page ? page->header : QString());
}

QString MasterPages::footerText(QStringView name) const
{
    const Page* page = find(name);
    return HeaderFooterText(page ? page->footer : QString());
}

} // namespace inkwright::odf
