#pragma once

#include "engine/native/odf/odfstyles.h"
#include "engine/native/odf/storyoutput.h"

#include <QString>

#include <vector>

namespace inkwright {
class XmlStream;
}

namespace inkwright::odf {

// Streams one story of a text document (the body, a header, a footer) into a sink in the
// conventions of the word processor's selection text: paragraph ends CR, line breaks 11, tabs 9,
// table cells ending in CR + 7 and rows in CR + 7. Page breaks come from soft page breaks and from
// the styles of paragraphs and tables. Notes, comments, frames and deleted text are not part of it.
class StoryWalker
{
public:
    StoryWalker(XmlStream& xml, const StyleTable& styles, BodySink& sink);

    // Reads the story whose container element the stream has just started, to the container's
    // end or until the sink stops. Returns false when the sink stopped.
    bool read();

    // The master page that the story's first paragraph or table starts; empty when none.
    const QString& firstBlockMasterPage() const { return m_firstBlockMasterPage; }

private:
    enum class Closing { Nothing, Story, Paragraph, Table, Row, Cell };
    struct Frame
    {
        Closing closing;
        bool breakAfter = false;
    };

    void startElement();
    bool startTextElement(QStringView name);
    bool startTableElement(QStringView name);
    void endElement();
    void startBlock(StyleFamily family, QStringView styleName, Closing closing);
    void appendCollapsed(QStringView text);
    void appendSpaces();
    void appendMark(QChar mark);

    XmlStream& m_xml;
    const StyleTable& m_styles;
    StoryOutput m_out;
    std::vector<Frame> m_frames;
    int m_paragraphDepth = 0;
    bool m_collapseSpace = true;
    bool m_lastBlockWasParagraph = false;
    bool m_sawBlock = false;
    QString m_firstBlockMasterPage;
};

} // namespace inkwright::odf
