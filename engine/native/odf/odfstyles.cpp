/*
 * Builds a table of paragraph and table styles that keeps only each style's parent, master page
 * and fo:break-before/after, and answers which page flow a named style gives. Common and automatic
 * styles are kept in separate hashes per family, indexed by StyleFamily, with one default style
 * per family. flowOf starts at the named style, walks parents through common styles only, and ends
 * with the family default. Each property comes from the nearest style that sets it.
 */
#include "engine/native/odf/odfstyles.h"

#include "engine/native/common/xmlstream.h"
#include "engine/native/odf/odfnames.h"

namespace inkwright::odf {

namespace {

std::optional<StyleFamily> familyOf(QStringView name)
{
    if (name == u"paragraph") {
        return StyleFamily::Paragraph;
    }
    if (name == u"table") {
        return StyleFamily::Table;
    }
    // Styles of any other family give nothing and are skipped by store.
    return std::nullopt;
}

QStringView propertiesElement(StyleFamily family)
{
    return family == StyleFamily::Paragraph ? QStringView(u"paragraph-properties")
                                            : QStringView(u"table-properties");
}

std::optional<bool> breaksPage(const XmlStream& xml, QStringView attribute)
{
    const auto value = xml.optionalAttribute(FoNs, attribute);
    if (!value) {
        return std::nullopt;
    }
    // Any set value other than "page", such as "auto", gives false. That still counts as set, so
    // it stops a parent's true from being inherited.
    return *value == u"page";
}

} // namespace

void StyleTable::read(XmlStream& xml, Origin origin)
{
    const int depth = xml.depth();
    while (xml.readNext() != QXmlStreamReader::EndDocument && xml.depth() >= depth) {
        if (!xml.xml().isStartElement()) {
            continue;
        }
        if (xml.isStart(StyleNs, u"style")) {
            store(xml, origin, false);
        } else if (xml.isStart(StyleNs, u"default-style")) {
            store(xml, origin, true);
        } else {
            xml.skipCurrentElement();
        }
    }
}

void StyleTable::store(XmlStream& xml, Origin origin, bool isDefault)
{
    const auto family = familyOf(xml.attribute(StyleNs, u"family"));
    if (!family) {
        xml.skipCurrentElement();
        return;
    }
    const auto index = static_cast<int>(*family);
    // The name is taken before readStyle advances the stream, since attributes belong to the
    // element the stream stands on.
    const QString name = xml.attribute(StyleNs, u"name").toString();
    Style style = readStyle(xml, *family);
    if (isDefault) {
        m_default[index] = std::move(style);
    } else {
        Styles& styles = origin == Origin::Common ? m_common[index] : m_automatic[index];
        // A repeated name replaces the earlier style of the same origin and family.
        styles.insert(name, std::move(style));
    }
}

StyleTable::Style StyleTable::readStyle(XmlStream& xml, StyleFamily family)
{
    Style style;
    style.parent = xml.attribute(StyleNs, u"parent-style-name").toString();
    if (const auto master = xml.optionalAttribute(StyleNs, u"master-page-name")) {
        style.masterPage = master->toString();
    }
    const int depth = xml.depth();
    while (xml.readNext() != QXmlStreamReader::EndDocument && xml.depth() >= depth) {
        // Every descendant is read up to the style's end. If several properties elements of the
        // family appear, the breaks of the last one win.
        if (xml.isStart(StyleNs, propertiesElement(family))) {
            style.breakBefore = breaksPage(xml, u"break-before");
            style.breakAfter = breaksPage(xml, u"break-after");
        }
    }
    return style;
}

const StyleTable::Style* StyleTable::find(
    StyleFamily family, const QString& name, bool automaticToo) const
{
    const auto index = static_cast<int>(family);
    // An automatic style wins over a common style of the same name.
    if (automaticToo) {
        const auto automatic = m_automatic[index].constFind(name);
        if (automatic != m_automatic[index].cend()) {
            return &*automatic;
        }
    }
    const auto common = m_common[index].constFind(name);
    return common != m_common[index].cend() ? &*common : nullptr;
}

// Takes from `style` each property that no style nearer the block has set.
void StyleTable::inherit(
    PageFlow& flow, const Style& style, bool& before, bool& after, bool& master)
{
    if (!before && style.breakBefore) {
        flow.breakBefore = *style.breakBefore;
        before = true;
    }
    if (!after && style.breakAfter) {
        flow.breakAfter = *style.breakAfter;
        after = true;
    }
    if (!master && style.masterPage) {
        flow.masterPage = *style.masterPage;
        master = true;
    }
}

PageFlow StyleTable::flowOf(StyleFamily family, QStringView name) const
{
    const auto index = static_cast<int>(family);
    PageFlow flow;
    bool before = false;
    bool after = false;
    bool master = false;
    // A block names an automatic or a common style; parents are always common styles. The chain
    // is walked at most once per common style, so a cycle of parents ends.
    const Style* style = name.isEmpty() ? nullptr : find(family, name.toString(), true);
    // Example: automatic P1 with master page "Left", whose parent is common "Heading" with
    // break-before page. The flow gets masterPage "Left" and breakBefore true, and breakAfter is
    // left to the default style.
    for (qsizetype steps = 0; style && steps <= m_common[index].size(); ++steps) {
        inherit(flow, *style, before, after, master);
        style = style->parent.isEmpty() ? nullptr : find(family, style->parent, false);
    }
    inherit(flow, m_default[index], before, after, master);
    return flow;
}

} // namespace inkwright::odf
