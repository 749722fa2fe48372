// The streaming XML layer, fed in chunks whose size the input chooses, so that tokens fall
// across chunk boundaries.

#include "engine/native/common/xmlstream.h"
#include "runtime/runtimeerror.h"

#include <algorithm>
#include <cstring>

namespace {

// A ByteSource over the fuzz input that hands out at most `m_chunk` bytes per read, so a token can
// be split between two reads.
class ChunkedBytes : public inkwright::ByteSource
{
public:
    ChunkedBytes(const uint8_t* data, size_t size, qint64 chunk)
        : m_data(data)
        , m_size(size)
        , m_chunk(chunk)
    { }

    qint64 read(char* data, qint64 maxSize) override
    {
        // n is the smallest of the caller's room, the chunk size and the bytes left, and it is 0
        // once the input is used up. Example: chunk 7, 10 bytes left and maxSize 4096 give reads
        // of 7, then 3, then 0.
        const auto n = std::min<qint64>({ maxSize, m_chunk, qint64(m_size - m_offset) });
        std::memcpy(data, m_data + m_offset, static_cast<size_t>(n));
        m_offset += static_cast<size_t>(n);
        return n;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    qint64 m_chunk;
    size_t m_offset = 0;
};

// Asks for an attribute on each start element and skips any element named "s" in the text
// namespace, or whose local name starts with "skip". This exercises skipCurrentElement in the
// middle of the stream.
void readAll(inkwright::XmlStream& xml)
{
    const QStringView ns = u"urn:oasis:names:tc:opendocument:xmlns:text:1.0";
    while (xml.readNext() != QXmlStreamReader::EndDocument) {
        if (!xml.xml().isStartElement()) {
            continue;
        }
        xml.attribute(ns, u"style-name");
        if (xml.isStart(ns, u"s") || xml.xml().name().startsWith(u"skip")) {
            xml.skipCurrentElement();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0) {
        return 0;
    }
    // The first byte picks a chunk size from 1 to 64 (byte 65 gives 2), and the remaining bytes
    // are the XML.
    const qint64 chunk = 1 + data[0] % 64;
    inkwright::XmlStream xml(std::make_unique<ChunkedBytes>(data + 1, size - 1, chunk));
    // DocumentError is the expected failure on malformed XML; any other exception escapes the
    // harness.
    try {
        readAll(xml);
    } catch (const inkwright::DocumentError&) { }
    return 0;
}
