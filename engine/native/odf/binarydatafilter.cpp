/*
 * Passes XML bytes through a small state machine that tracks text, tag names, start-tag attributes
 * and quotes, end tags, comments, CDATA sections, instructions and <! declarations. The state
 * lives in members, so markup split across reads is followed correctly. When a start tag whose
 * local name is binary-data closes without being self-closing, m_dropping is set and text is
 * discarded up to the next '<'. Markup bytes are all kept. The work is done in place in the
 * caller's buffer.
 */
#include "engine/native/odf/binarydatafilter.h"

#include <algorithm>
#include <cstring>

namespace inkwright::odf {

namespace {

// Reads are kept small, so a reader that stops after the first words filters and parses little.
constexpr qint64 MaxReadSize = 4 * 1024;

// Longer tag names are never binary-data; collecting stops there so memory stays bounded.
constexpr qsizetype MaxTagName = 256;

// Compared against m_pending, which begins with the '!' stored by startMarkup.
constexpr char CommentOpen[] = "!--";
constexpr char CDataOpen[] = "![CDATA[";

bool isNameEnd(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>';
}

// Only the part after the first colon is compared: "office:binary-data" and "binary-data" match,
// while "binary-data2" does not.
bool isBinaryDataName(const QByteArray& name)
{
    static const QByteArray local("binary-data");
    const qsizetype colon = name.indexOf(':');
    return (colon < 0 ? name : name.mid(colon + 1)) == local;
}

// True while `start` could still grow into `markup`; used to wait for more bytes of "!--" or
// "![CDATA[".
bool isPrefixOf(const QByteArray& start, const char* markup)
{
    return QByteArray(markup).startsWith(start);
}

} // namespace

BinaryDataFilter::BinaryDataFilter(std::unique_ptr<ByteSource> source)
    : m_source(std::move(source))
{ }

qint64 BinaryDataFilter::read(char* data, qint64 maxSize)
{
    for (;;) {
        // At most 4 KiB is read whatever maxSize is.
        const qint64 n = m_source->read(data, std::min(maxSize, MaxReadSize));
        if (n <= 0) {
            return n;
        }
        const qint64 kept = filter(data, n);
        // A chunk made entirely of dropped text keeps nothing. The loop reads again instead of
        // returning 0, which a caller such as XmlStream takes as the end of the source.
        if (kept > 0) {
            return kept;
        }
    }
}

// Filters in place: the kept bytes move to the front of `data`.
qint64 BinaryDataFilter::filter(char* data, qint64 size)
{
    // kept never passes i, so moving kept bytes forward never overwrites bytes not yet scanned.
    qint64 kept = 0;
    qint64 i = 0;
    while (i < size) {
        if (m_state == State::Text) {
            i = passText(data, size, i, kept);
            continue;
        }
        // Outside start tags this is zero. Inside one, a run is copied whole, and the byte after
        // it goes through the state machine and is also kept.
        const qint64 plain = plainTagBytes(data, size, i);
        std::memmove(data + kept, data + i, plain);
        kept += plain;
        i += plain;
        if (i < size) {
            markupByte(data[i]);
            data[kept++] = data[i++];
        }
    }
    return kept;
}

// Handles text up to and including the next '<'; returns the index after it.
qint64 BinaryDataFilter::passText(char* data, qint64 size, qint64 from, qint64& kept)
{
    const auto* open = static_cast<const char*>(std::memchr(data + from, '<', size - from));
    const qint64 end = open ? open - data : size;
    if (!m_dropping) {
        std::memmove(data + kept, data + from, end - from);
        kept += end - from;
    }
    if (!open) {
        return size;
    }
    // A '<' ends any binary-data text, so dropping stops here.
    m_dropping = false;
    m_state = State::MarkupStart;
    // The '<' itself is always kept, even when the text before it was dropped.
    data[kept++] = '<';
    return end + 1;
}

// Inside a start tag's attributes only quotes and the closing '>' matter; the bytes before the
// next of them pass without a look at each.
qint64 BinaryDataFilter::plainTagBytes(const char* data, qint64 size, qint64 from) const
{
    if (m_state != State::StartTag) {
        return 0;
    }
    qint64 i = from;
    if (m_quote) {
        const auto* end = static_cast<const char*>(std::memchr(data + i, m_quote, size - i));
        i = end ? end - data : size;
    } else {
        // Outside quotes the run stops at a quote or at '>'.
        while (i < size && data[i] != '"' && data[i] != '\'' && data[i] != '>') {
            ++i;
        }
    }
    // The byte before '>' tells a self-closing tag; it is seen by startTagByte.
    return std::max<qint64>(from, i - 1) - from;
}

void BinaryDataFilter::markupByte(char c)
{
    switch (m_state) {
    case State::MarkupStart:
        startMarkup(c);
        break;
    case State::TagName:
        tagNameByte(c);
        break;
    case State::StartTag:
        startTagByte(c);
        break;
    case State::EndTag:
        // An end tag ends at its first '>'; its name is not examined.
        if (c == '>') {
            m_state = State::Text;
        }
        break;
    case State::BangMarkup:
        bangMarkupByte(c);
        break;
    case State::Comment:
        closeAfter(c, "-->");
        break;
    case State::CData:
        closeAfter(c, "]]>");
        break;
    case State::Instruction:
        closeAfter(c, "?>");
        break;
    case State::Declaration:
        declarationByte(c);
        break;
    case State::Text:
        break;
    }
}

void BinaryDataFilter::startMarkup(char c)
{
    m_pending.clear();
    m_tail.clear();
    if (c == '/') {
        m_state = State::EndTag;
    } else if (c == '?') {
        m_state = State::Instruction;
    } else if (c == '!') {
        // The '!' is stored so that m_pending can be matched against "!--" and "![CDATA[" as a
        // whole.
        m_pending = "!";
        m_state = State::BangMarkup;
    } else {
        m_state = State::TagName;
        // The byte after '<' is the first byte of the tag name.
        tagNameByte(c);
    }
}

void BinaryDataFilter::tagNameByte(char c)
{
    if (isNameEnd(c)) {
        m_state = State::StartTag;
        // Quote and previous-byte tracking start fresh for each tag.
        m_quote = 0;
        m_previous = 0;
        // The byte that ends the name is also a start-tag byte. This lets "<binary-data>" close at
        // once and lets the '/' of "<binary-data/>" set m_previous.
        startTagByte(c);
    } else if (m_pending.size() < MaxTagName) {
        m_pending.append(c);
    }
}

void BinaryDataFilter::startTagByte(char c)
{
    if (m_quote) {
        if (c == m_quote) {
            m_quote = 0;
        }
    } else if (c == '"' || c == '\'') {
        m_quote = c;
    } else if (c == '>') {
        // Every start tag sets the flag afresh: a '/' just before '>' means self-closing, and
        // nothing is dropped then.
        m_dropping = m_previous != '/' && isBinaryDataName(m_pending);
        m_state = State::Text;
    }
    m_previous = c;
}

void BinaryDataFilter::bangMarkupByte(char c)
{
    m_pending.append(c);
    // Example: "<!DOCTYPE" stops being a prefix of either opener at "!D" and becomes a
    // declaration.
    if (m_pending == CommentOpen) {
        m_state = State::Comment;
    } else if (m_pending == CDataOpen) {
        m_state = State::CData;
    } else if (!isPrefixOf(m_pending, CommentOpen) && !isPrefixOf(m_pending, CDataOpen)) {
        m_state = State::Declaration;
        m_bracketDepth = 0;
        // The byte that settled the case is handled as part of the declaration too, so "<!>" ends
        // at once.
        declarationByte(c);
    }
}

void BinaryDataFilter::closeAfter(char c, const char* terminator)
{
    const qsizetype length = qsizetype(std::strlen(terminator));
    m_tail.append(c);
    if (m_tail.size() > length) {
        // Only the last strlen(terminator) bytes are kept: for "-->", the tail after "a--" is
        // "a--", and the next '>' makes it "-->".
        m_tail.remove(0, m_tail.size() - length);
    }
    if (m_tail == terminator) {
        m_state = State::Text;
    }
}

void BinaryDataFilter::declarationByte(char c)
{
    // Brackets are counted so that a '>' inside an internal subset does not end the declaration.
    // For example, "<!DOCTYPE x [<!ENTITY a 'b'>]>" ends only at its last '>'.
    if (c == '[') {
        ++m_bracketDepth;
    } else if (c == ']') {
        --m_bracketDepth;
    } else if (c == '>' && m_bracketDepth <= 0) {
        m_state = State::Text;
    }
}

} // namespace inkwright::odf
