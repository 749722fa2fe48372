/*
 * Turns the helper's answer into a DocumentReader. ReaderOfText maps the failing statuses and
 * text-free documents to DocumentError, then hands the pages to SplitRunningLines, and PdfReader
 * serves the resulting body pages, header and footer. OpenDocument is the helper read of the
 * calling thread followed by ReaderOfText.
 */
#include "engine/native/pdf/pdfreader.h"

#include "engine/native/pdf/pdfhelper.h"
#include "engine/native/pdf/runningheads.h"
#include "runtime/runtimeerror.h"

#include <algorithm>

namespace inkwright::pdf {

namespace {

class PdfReader : public DocumentReader
{
public:
    // The reader takes ownership of the split stories and serves them for as long as it exists.
    explicit PdfReader(PdfStories stories)
        : m_stories(std::move(stories))
    { }

    // An empty page still holds its paragraph mark, so that it stays a page of its own.
    void readBody(BodySink& sink) override
    {
        // Breaks go only between pages: 3 pages give text, break, text, break, text. A handler
        // that returns false ends the walk at once.
        for (qsizetype index = 0; index < m_stories.pages.size(); ++index) {
            if (index > 0 && !sink.pageBreak()) {
                return;
            }
            const QString& page = m_stories.pages[index];
            // A page with body text already ends in '\r', because every body line gets one in
            // SplitRunningLines.
            if (!sink.text(page.isEmpty() ? QStringLiteral("\r") : page)) {
                return;
            }
        }
    }

    QString firstSectionHeaderText() override { return m_stories.header; }
    QString firstSectionFooterText() override { return m_stories.footer; }
    // Each page break here is one of the PDF's own pages.
    bool pagesAreExact() override { return true; }

private:
    PdfStories m_stories;
};

bool holdsText(const PdfText& text)
{
    // Lines that are blank or only whitespace do not count, so a PDF with only such lines gives
    // NoText.
    return std::any_of(text.pages.begin(), text.pages.end(), [](const PdfPage& page) {
        return std::any_of(page.begin(), page.end(),
            [](const PdfLine& line) { return !line.text.trimmed().isEmpty(); });
    });
}

} // namespace

std::unique_ptr<DocumentReader> ReaderOfText(const PdfText& text)
{
    // Only Read goes on; the other two statuses always throw.
    switch (text.status) {
    case PdfStatus::Encrypted:
        throw DocumentError(DocumentErrorCode::Encrypted,
            QStringLiteral("The document is protected by a password."));
    case PdfStatus::Unreadable:
        throw DocumentError(DocumentErrorCode::Corrupt,
            QStringLiteral("The document is damaged: it is not a PDF that can be loaded."));
    case PdfStatus::Read:
        break;
    }
    if (!holdsText(text)) {
        throw DocumentError(
            DocumentErrorCode::NoText, QStringLiteral("The PDF holds no text (a scanned image?)."));
    }
    return std::make_unique<PdfReader>(SplitRunningLines(text.pages));
}

std::unique_ptr<DocumentReader> OpenDocument(const QString& path)
{
    return ReaderOfText(PdfHelper::ofThisThread().read(path));
}

} // namespace inkwright::pdf
