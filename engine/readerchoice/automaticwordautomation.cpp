#include "engine/readerchoice/automaticwordautomation.h"

#include "engine/word/renderedpagebreaks.h"
#include "runtime/runtimeerror.h"

#include <functional>

namespace inkwright {

namespace {

bool officeMayRead(DocumentErrorCode code)
{
    return code == DocumentErrorCode::Unsupported || code == DocumentErrorCode::NotADocument
        || code == DocumentErrorCode::Corrupt;
}

bool recordsPageBreaks(WordDocument& document)
{
    auto* records = dynamic_cast<RenderedPageBreaks*>(&document);
    return records == nullptr || records->recordsRenderedPageBreaks();
}

// A natively read document whose pages come from the office once a page operation needs
// a layout that the file does not record.
class AutomaticDocument : public WordDocument
{
public:
    AutomaticDocument(WordDocument& native, std::function<WordDocument*()> openInOffice)
        : m_current(&native)
        , m_openInOffice(std::move(openInOffice))
    { }

    void goToPage(int page) override
    {
        if (page > 1) {
            needLayout();
        }
        m_current->goToPage(page);
    }

    void extendToEnd() override { m_current->extendToEnd(); }
    QString selectionText(int wordsWanted) override
    {
        return m_current->selectionText(wordsWanted);
    }

    int pageCount() override
    {
        needLayout();
        return m_current->pageCount();
    }

    QString firstSectionHeaderText() override { return m_current->firstSectionHeaderText(); }
    QString firstSectionFooterText() override { return m_current->firstSectionFooterText(); }

private:
    void needLayout()
    {
        if (m_openInOffice && !recordsPageBreaks(*m_current)) {
            if (WordDocument* office = m_openInOffice()) {
                m_current = office;
            }
        }
        m_openInOffice = nullptr;
    }

    WordDocument* m_current;
    std::function<WordDocument*()> m_openInOffice;
};

class AutomaticApplication : public WordApplication
{
public:
    AutomaticApplication(std::unique_ptr<WordApplication> native, WordAutomation* office)
        : m_native(std::move(native))
        , m_officeAutomation(office)
    { }

    WordDocument& open(const QString& path) override
    {
        m_document.reset();
        try {
            WordDocument& native = m_native->open(path);
            std::function<WordDocument*()> openInOffice;
            if (m_officeAutomation != nullptr) {
                openInOffice = [this, path] { return &office().open(path); };
            }
            m_document = std::make_unique<AutomaticDocument>(native, std::move(openInOffice));
            return *m_document;
        } catch (const DocumentError& error) {
            if (m_officeAutomation == nullptr || !officeMayRead(error.code())) {
                throw;
            }
        }
        return office().open(path);
    }

    void setAlertsOff() override { }
    QString name() override { return m_native->name(); }

    void quit() override
    {
        m_document.reset();
        if (m_office) {
            m_office->quit();
        }
        m_native->quit();
    }

private:
    WordApplication& office()
    {
        if (!m_office) {
            m_office = m_officeAutomation->start();
        }
        return *m_office;
    }

    std::unique_ptr<WordApplication> m_native;
    WordAutomation* m_officeAutomation;
    std::unique_ptr<WordApplication> m_office;
    std::unique_ptr<AutomaticDocument> m_document;
};

} // namespace

AutomaticWordAutomation::AutomaticWordAutomation(
    std::shared_ptr<WordAutomation> native, std::shared_ptr<WordAutomation> office)
    : m_native(std::move(native))
    , m_office(std::move(office))
{ }

std::unique_ptr<WordApplication> AutomaticWordAutomation::start()
{
    return std::make_unique<AutomaticApplication>(m_native->start(), m_office.get());
}

std::unique_ptr<WordApplication> AutomaticWordAutomation::attach()
{
    return m_native->attach();
}

} // namespace inkwright
