#pragma once

#include "engine/native/common/xmlstream.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace inkwright::ooxml {

// Which paragraph styles start their paragraphs on a new page, from the styles part. The part is
// read on first use, and only style ids, their base styles and page-break-before are kept.
class ParagraphStyles
{
public:
    using PartOpener = std::function<std::unique_ptr<XmlStream>()>;

    // Styles without a styles part: none breaks before.
    ParagraphStyles() = default;
    // `openPart` gives the styles part, or nothing when the document has none.
    explicit ParagraphStyles(PartOpener openPart);

    // Whether a paragraph of style `styleId` breaks before; an empty id stands for the default
    // paragraph style. Throws DocumentError when the styles part is damaged.
    bool breaksBefore(const QString& styleId);

private:
    struct Style
    {
        QString basedOn;
        std::optional<bool> breakBefore;
    };

    void load();
    void readStyle(XmlStream& xml);
    bool resolve(const QString& styleId) const;

    PartOpener m_openPart;
    bool m_loaded = false;
    QHash<QString, Style> m_styles;
    QHash<QString, bool> m_resolved;
    QString m_defaultStyle;
    bool m_defaultBreakBefore = false;
};

} // namespace inkwright::ooxml
