/*
 * Wraps a QXmlStreamReader that is fed on demand. readNext asks the reader for a token, and when
 * the reader runs out of data it pulls another chunk from the ByteSource through feed and asks
 * again. It counts start and end tokens into its own depth, which bounds nesting and lets
 * skipCurrentElement and callers return to a given level. It bounds token size by counting the
 * bytes fed since the last complete token. Every failure is thrown as DocumentError.
 */
#include "engine/native/common/xmlstream.h"

#include "runtime/runtimeerror.h"

namespace inkwright {

namespace {
// Reading starts with small chunks, since most reads stop after the first words of a part, and
// grows them for the reads that go on.
constexpr qint64 FirstChunkSize = 4 * 1024;
// With doubling, reads go 4, 8, 16, 32 and then 64 KiB, and stay at 64 KiB after that.
constexpr qint64 MaxChunkSize = 64 * 1024;
} // namespace

XmlStream::XmlStream(std::unique_ptr<ByteSource> source)
    : m_source(std::move(source))
    , m_chunkSize(FirstChunkSize)
{
    // Needed so that isStart, isEnd and the attribute lookups can compare namespace URIs rather
    // than prefixes.
    m_xml.setNamespaceProcessing(true);
}

bool XmlStream::feed()
{
    if (m_sourceDone) {
        return false;
    }
    QByteArray chunk(m_chunkSize, Qt::Uninitialized);
    const qint64 n = m_source->read(chunk.data(), m_chunkSize);
    // The size grows after every read, including the read that finds the end.
    m_chunkSize = qMin(2 * m_chunkSize, MaxChunkSize);
    // A zero or negative count ends the source for good: m_sourceDone makes later calls return
    // false without reading again.
    if (n <= 0) {
        m_sourceDone = true;
        return false;
    }
    // The total covers every chunk fed since readNext last returned a token. With the 8 MiB limit
    // and 64 KiB chunks, a single text spread over more than about 128 chunks fails.
    m_bytesSinceToken += n;
    if (m_bytesSinceToken > MaxTokenBytes) {
        throw DocumentError(DocumentErrorCode::TooLarge,
            QStringLiteral("The document is too large: its XML holds a text or tag of more than "
                           "%1 bytes.")
                .arg(MaxTokenBytes));
    }
    chunk.truncate(n);
    m_xml.addData(chunk);
    return true;
}

QXmlStreamReader::TokenType XmlStream::readNext()
{
    for (;;) {
        // Because data is added piece by piece, the reader reports the end of its current data as
        // Invalid with PrematureEndOfDocumentError.
        const auto token = m_xml.readNext();
        if (token == QXmlStreamReader::StartElement) {
            // Remembers that a root element began, so that a source which ends before any element
            // can be told apart from a finished document.
            m_sawRoot = true;
            // The 513th nested start element throws.
            if (++m_depth > MaxDepth) {
                throw DocumentError(DocumentErrorCode::TooLarge,
                    QStringLiteral("The document is damaged: its XML nests deeper "
                                   "than %1 levels.")
                        .arg(MaxDepth));
            }
        } else if (token == QXmlStreamReader::EndElement) {
            --m_depth;
        } else if (token == QXmlStreamReader::DTD) {
            refuseEntityDeclarations();
        }
        // Any real token resets the byte count, so only one unfinished token can grow the count
        // towards the limit.
        if (token != QXmlStreamReader::Invalid) {
            m_bytesSinceToken = 0;
            return token;
        }
        if (m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError) {
            if (feed()) {
                continue;
            }
            // Once the source is spent, the premature end is accepted as the document's end only
            // after a root was opened and every element closed. An empty source, or one cut off
            // inside an element, falls through to the throw below.
            if (m_sawRoot && m_depth == 0) {
                return QXmlStreamReader::EndDocument;
            }
        }
        throw DocumentError(DocumentErrorCode::Corrupt,
            QStringLiteral("The document is damaged: %1 (line %2).")
                .arg(m_xml.errorString())
                .arg(m_xml.lineNumber()));
    }
}

// No format read here declares entities, and an entity used many times makes text without bound
// out of a few bytes, each use staying under the reader's per-entity limit.
void XmlStream::refuseEntityDeclarations() const
{
    // Only the entity declarations of the DTD just read are checked.
    if (!m_xml.entityDeclarations().isEmpty()) {
        throw DocumentError(DocumentErrorCode::Corrupt,
            QStringLiteral("The document is damaged: its XML declares entities."));
    }
}

void XmlStream::skipCurrentElement()
{
    // The current element's start already raised the depth, so its matching end token brings the
    // depth back to one less than the current value.
    const int target = m_depth - 1;
    while (m_depth > target) {
        if (readNext() == QXmlStreamReader::EndDocument) {
            return;
        }
    }
}

// Only the local name and namespace URI are compared; the prefix plays no part.
bool XmlStream::isStart(QStringView namespaceUri, QStringView localName) const
{
    return m_xml.isStartElement() && m_xml.name() == localName
        && m_xml.namespaceUri() == namespaceUri;
}

bool XmlStream::isEnd(QStringView namespaceUri, QStringView localName) const
{
    return m_xml.isEndElement() && m_xml.name() == localName
        && m_xml.namespaceUri() == namespaceUri;
}

QStringView XmlStream::attribute(QStringView namespaceUri, QStringView localName) const
{
    // With this method an absent attribute and an empty value look the same.
    return optionalAttribute(namespaceUri, localName).value_or(QStringView());
}

std::optional<QStringView> XmlStream::optionalAttribute(
    QStringView namespaceUri, QStringView localName) const
{
    // The first attribute that matches both the local name and the namespace URI wins.
    for (const auto& a : m_xml.attributes()) {
        if (a.name() == localName && a.namespaceUri() == namespaceUri) {
            return a.value();
        }
    }
    return std::nullopt;
}

} // namespace inkwright
