#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <optional>

namespace inkwright {
class XmlStream;
}

namespace inkwright::odf {

enum class StyleFamily { Paragraph, Table };

// What a paragraph or table style does to the flow of pages.
struct PageFlow
{
    bool breakBefore = false;
    bool breakAfter = false;
    // The master page that the block starts; empty when it starts none.
    QString masterPage;
};

// The paragraph and table styles of a document, as far as they decide where pages begin.
// Properties are inherited through parent styles, then from the family's default style.
class StyleTable
{
public:
    enum class Origin { Common, Automatic };

    // Reads the style:style and style:default-style children of the element the stream has just
    // started (office:styles or office:automatic-styles), to its end.
    void read(XmlStream& xml, Origin origin);

    // The flow of a block whose style attribute names `name` (empty: the default style only).
    PageFlow flowOf(StyleFamily family, QStringView name) const;

private:
    struct Style
    {
        QString parent;
        std::optional<bool> breakBefore;
        std::optional<bool> breakAfter;
        std::optional<QString> masterPage;
    };
    using Styles = QHash<QString, Style>;

    static Style readStyle(XmlStream& xml, StyleFamily family);
    void store(XmlStream& xml, Origin origin, bool isDefault);
    const Style* find(StyleFamily family, const QString& name, bool automaticToo) const;
    static void inherit(
        PageFlow& flow, const Style& style, bool& before, bool& after, bool& master);

    Styles m_common[2];
    Styles m_automatic[2];
    Style m_default[2];
};

} // namespace inkwright::odf
