#include "engine/native/nativewordautomation.h"

#include "engine/word/renderedpagebreaks.h"
#include "runtime/runtimeerror.h"
#include "engine/native/common/documentreader.h"
#include "engine/native/nativeformats.h"
#include "engine/native/common/pagination.h"

namespace inkwright {

namespace {

class NativeDocument : public WordDocument, public RenderedPageBreaks
{
public:
    explicit NativeDocument(std::unique_ptr<DocumentReader> reader)
        : m_reader(std::move(reader))
    { }

    void goToPage(int page) override
    {
        m_page = page;
        m_extended = false;
    }

    void extendToEnd() override { m_extended = true; }

    QString selectionText(int wordsWanted) override
    {
        if (!m_extended) {
            return {};
        }
        return TextFromPage(*m_reader, m_page, wordsWanted);
    }

    int pageCount() override
    {
        if (m_pageCount == 0) {
            m_pageCount = CountPages(*m_reader);
        }
        return m_pageCount;
    }

    QString firstSectionHeaderText() override { return m_reader->firstSectionHeaderText(); }
    QString firstSectionFooterText() override { return m_reader->firstSectionFooterText(); }
    bool recordsRenderedPageBreaks() override { return m_reader->recordsRenderedPageBreaks(); }

private:
    std::unique_ptr<DocumentReader> m_reader;
    int m_page = 1;
    int m_pageCount = 0;
    bool m_extended = false;
};

class NativeApplication : public WordApplication
{
public:
    WordDocument& open(const QString& path) override
    {
        m_document = std::make_unique<NativeDocument>(OpenNativeDocument(path));
        return *m_document;
    }

    void setAlertsOff() override { }
    QString name() override { return QStringLiteral("Inkwright Native Reader"); }
    void quit() override { m_document.reset(); }

private:
    std::unique_ptr<NativeDocument> m_document;
};

} // namespace

std::unique_ptr<WordApplication> NativeWordAutomation::start()
{
    return std::make_unique<NativeApplication>();
}

std::unique_ptr<WordApplication> NativeWordAutomation::attach()
{
    throw RunTimeError(QStringLiteral("No running instance of the native reader can be attached."));
}

} // namespace inkwright
