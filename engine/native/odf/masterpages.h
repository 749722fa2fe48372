#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

namespace inkwright {
class XmlStream;
}

namespace inkwright::odf {

class StyleTable;

// The page styles of a text document with the text of their headers and footers.
class MasterPages
{
public:
    // Reads the style:master-page children of office:master-styles, which the stream has just
    // started, to its end.
    void read(XmlStream& xml, const StyleTable& styles);

    // The header or footer text of the master page `name`, ending in CR; a lone CR when that page
    // has none. An empty or unknown name stands for the default master page ("Standard", or else
    // the first one).
    QString headerText(QStringView name) const;
    QString footerText(QStringView name) const;

private:
    struct Page
    {
        QString header;
        QString footer;
    };

    void readPage(XmlStream& xml, const StyleTable& styles);
    const Page* find(QStringView name) const;

    QHash<QString, Page> m_pages;
    QString m_first;
};

} // namespace inkwright::odf
