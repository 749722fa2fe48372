// inkwright-pdftext: reads the text of PDF files for Inkwright's reader, one request at a time
// from standard input, each answered on standard output (engine/native/pdf/pdfprotocol.h). It
// runs as a child of the reader under a memory limit, so that a hostile PDF can crash or exhaust
// only this process.

#include "engine/native/pdf/pdfprotocol.h"

#include <QtEndian>

#include <cmath>
#include <memory>
#include <optional>
#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>
#include <unistd.h>

using namespace inkwright::pdf;

namespace {

bool readExactly(char* data, size_t size)
{
    while (size > 0) {
        const ssize_t n = ::read(STDIN_FILENO, data, size);
        if (n <= 0) {
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

bool writeAll(const QByteArray& bytes)
{
    const char* data = bytes.constData();
    size_t size = size_t(bytes.size());
    while (size > 0) {
        const ssize_t n = ::write(STDOUT_FILENO, data, size);
        if (n <= 0) {
            return false;
        }
        data += n;
        size -= size_t(n);
    }
    return true;
}

std::optional<QByteArray> nextPath()
{
    char prefix[4];
    if (!readExactly(prefix, sizeof prefix)) {
        return std::nullopt;
    }
    const quint32 length = qFromLittleEndian<quint32>(prefix);
    if (length > 65536) {
        return std::nullopt;
    }
    QByteArray request(prefix, sizeof prefix);
    request.resize(4 + qsizetype(length));
    if (!readExactly(request.data() + 4, length)) {
        return std::nullopt;
    }
    return DecodeRequest(request);
}

// A ustring holds UTF-16 already; its own conversion goes through iconv for every word.
QString textOf(const poppler::ustring& text)
{
    return QString::fromUtf16(
        reinterpret_cast<const char16_t*>(text.data()), qsizetype(text.size()));
}

// Words in reading order become lines: a word that starts left of the one before, or whose
// middle lies off that word's height, starts a new line.
PdfPage linesOf(const poppler::page& page)
{
    const poppler::rectf paper = page.page_rect();
    const double height = paper.height() > 0 ? paper.height() : 1;
    PdfPage lines;
    std::optional<poppler::rectf> last;
    bool spaceAfterLast = false;
    for (const poppler::text_box& word : page.text_list()) {
        const poppler::rectf box = word.bbox();
        const double middle = box.y() + box.height() / 2;
        const bool sameLine = last && box.x() >= last->x()
            && std::abs(middle - (last->y() + last->height() / 2)) < last->height() / 2;
        if (!sameLine) {
            const double place = std::clamp((middle - paper.y()) / height, 0.0, 1.0);
            lines << PdfLine { quint16(std::lround(place * PlaceScale)), QString() };
        } else if (spaceAfterLast) {
            lines.last().text += u' ';
        }
        lines.last().text += textOf(word.text());
        last = box;
        spaceAfterLast = word.has_space_after();
    }
    return lines;
}

PdfText read(const QByteArray& path)
{
    const std::unique_ptr<poppler::document> document(
        poppler::document::load_from_file(path.toStdString()));
    if (!document) {
        return { PdfStatus::Unreadable, {} };
    }
    if (document->is_locked()) {
        return { PdfStatus::Encrypted, {} };
    }
    PdfText text;
    for (int index = 0; index < document->pages(); ++index) {
        const std::unique_ptr<poppler::page> page(document->create_page(index));
        text.pages << (page ? linesOf(*page) : PdfPage());
    }
    return text;
}

void quiet(const std::string&, void*) { }

} // namespace

int main()
{
    poppler::set_debug_error_function(quiet, nullptr);
    while (const std::optional<QByteArray> path = nextPath()) {
        if (!writeAll(EncodeAnswer(read(*path)))) {
            return 1;
        }
    }
    return 0;
}
