#include "engine/native/odf/masterpages.h"

#include "engine/native/common/pagination.h"
#include "engine/native/common/xmlstream.h"
#include "engine/native/odf/odfnames.h"
#include "engine/native/odf/storywalker.h"

namespace inkwright::odf {

namespace {

class StoryText : public BodySink
{
public:
    bool text(QStringView chunk) override
    {
        AppendToHeldText(m_text, chunk);
        return true;
    }
    bool pageBreak() override { return true; }
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// A header or footer that is switched off counts as absent; the story of one that is shown
// always ends with a paragraph mark.
QString readHeaderOrFooter(XmlStream& xml, const StyleTable& styles)
{
    if (xml.attribute(StyleNs, u"display") == u"false") {
        xml.skipCurrentElement();
        return {};
    }
    StoryText story;
    StoryWalker(xml, styles, story).read();
    QString text = story.text();
    if (!text.endsWith(u'\r')) {
        text += u'\r';
    }
    return text;
}

QString orLoneMark(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("\r") : text;
}

} // namespace

void MasterPages::read(XmlStream& xml, const StyleTable& styles)
{
    const int depth = xml.depth();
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
    if (m_pages.isEmpty()) {
        m_first = name;
    }
    m_pages.insert(name, std::move(page));
}

const MasterPages::Page* MasterPages::find(QStringView name) const
{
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
    return orLoneMark(page ? page->header : QString());
}

QString MasterPages::footerText(QStringView name) const
{
    const Page* page = find(name);
    return orLoneMark(page ? page->footer : QString());
}

} // namespace inkwright::odf
