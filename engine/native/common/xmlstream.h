#pragma once

#include "engine/native/common/bytesource.h"

#include <QXmlStreamReader>

#include <memory>
#include <optional>

namespace inkwright {

// A streaming XML reader fed from a ByteSource in small chunks, so that a part is never held
// whole in memory. Malformed XML, an element nesting deeper than the limit, a single token (a text,
// a tag) larger than the limit and the end of the source inside the document fail with
// DocumentError (Corrupt or TooLarge), and so does a document type declaration that declares
// entities.
class XmlStream
{
public:
    static constexpr int MaxDepth = 512;
    // The reader holds a token whole until it ends, so this bounds its memory.
    static constexpr qint64 MaxTokenBytes = 8 << 20;

    explicit XmlStream(std::unique_ptr<ByteSource> source);

    // The next token; EndDocument at the end. Never returns Invalid.
    QXmlStreamReader::TokenType readNext();
    // Skips the rest of the current element, its children included.
    void skipCurrentElement();

    const QXmlStreamReader& xml() const { return m_xml; }
    int depth() const { return m_depth; }

    bool isStart(QStringView namespaceUri, QStringView localName) const;
    bool isEnd(QStringView namespaceUri, QStringView localName) const;
    // The value of an attribute matched by namespace URI and local name; empty when absent.
    QStringView attribute(QStringView namespaceUri, QStringView localName) const;
    // The same, but nothing when the element has no such attribute (unlike an empty value).
    std::optional<QStringView> optionalAttribute(
        QStringView namespaceUri, QStringView localName) const;

private:
    bool feed();
    void refuseEntityDeclarations() const;

    std::unique_ptr<ByteSource> m_source;
    QXmlStreamReader m_xml;
    int m_depth = 0;
    qint64 m_bytesSinceToken = 0;
    qint64 m_chunkSize;
    bool m_sourceDone = false;
    bool m_sawRoot = false;
};

} // namespace inkwright
