#pragma once

#include "engine/native/common/bytesource.h"

#include <QByteArray>

#include <memory>

namespace inkwright::odf {

// Passes XML through unchanged except for the character content of binary-data elements
// (pictures embedded in base64), which it drops as the bytes stream past. The XML reader builds
// a text node as one token in memory, so without this a flat document holding 50 MB of pictures
// would cost 100 MB of UTF-16 text that nobody reads.
// The element is recognised by its local name alone: prefixes cannot be resolved without parsing,
// and no element of that name holds text that the reader needs in any namespace.
class BinaryDataFilter : public ByteSource
{
public:
    explicit BinaryDataFilter(std::unique_ptr<ByteSource> source);

    qint64 read(char* data, qint64 maxSize) override;

private:
    enum class State {
        Text,
        MarkupStart,
        TagName,
        StartTag,
        EndTag,
        BangMarkup,
        Comment,
        CData,
        Instruction,
        Declaration,
    };

    qint64 filter(char* data, qint64 size);
    qint64 passText(char* data, qint64 size, qint64 from, qint64& kept);
    qint64 plainTagBytes(const char* data, qint64 size, qint64 from) const;
    void markupByte(char c);
    void startMarkup(char c);
    void tagNameByte(char c);
    void startTagByte(char c);
    void bangMarkupByte(char c);
    void closeAfter(char c, const char* terminator);
    void declarationByte(char c);

    std::unique_ptr<ByteSource> m_source;
    State m_state = State::Text;
    bool m_dropping = false;
    QByteArray m_pending; // the tag name, or the start of a <! markup
    char m_quote = 0;
    char m_previous = 0;
    QByteArray m_tail; // the last bytes of a comment, CDATA section or instruction
    int m_bracketDepth = 0;
};

} // namespace inkwright::odf
