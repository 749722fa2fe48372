#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>

// What the PDF helper process and the reader say to each other. The reader sends a request
// naming a file; the helper answers with one message: the text of every page as lines, each with
// its place on the page. Every number is little-endian.
//
//   request:  u32 length, then the path's bytes
//   answer:   u32 length, then: u8 status; when Read: u32 pages, and for each page u32 lines,
//             and for each line u16 place, u32 length and the line's UTF-8 text
namespace inkwright::pdf {

enum class PdfStatus : quint8 { Read = 0, Encrypted = 1, Unreadable = 2 };

// A line of a page; `place` is where its middle stands from the top of the page (0) to the
// bottom (PlaceScale).
struct PdfLine
{
    quint16 place = 0;
    QString text;

    bool operator==(const PdfLine&) const = default;
};

inline constexpr quint16 PlaceScale = 1000;

using PdfPage = QList<PdfLine>;

struct PdfText
{
    PdfStatus status = PdfStatus::Read;
    QList<PdfPage> pages;
};

// The largest answer the reader takes: far above the text of any real document.
inline constexpr quint32 MaxAnswerSize = 64 << 20;

QByteArray EncodeRequest(const QByteArray& path);
// The path of a whole request; nothing when `request` is not one.
std::optional<QByteArray> DecodeRequest(QByteArrayView request);

QByteArray EncodeAnswer(const PdfText& text);
// Reads an answer without its length prefix. Throws DocumentError (Corrupt) when it is not a
// well-formed one: a count that the bytes cannot hold, a place off the page, bytes left over.
PdfText DecodeAnswer(QByteArrayView answer);

} // namespace inkwright::pdf
