#include "engine/readerchoice/automaticwordautomation.h"

#include "runtime/runtimeerror.h"

#include <functional>
#include <type_traits>

namespace inkwright {

namespace {

// Only a format the own reader does not read goes to the office. A file it refused for any
// other reason (encrypted, too large, an inflation bomb, a loop, entity declarations, empty,
// damaged, not a document at all) is refused as it stands: the office would spend minutes and
// gigabytes on a hostile file, and read noise as text.
bool officeReadsInstead(const DocumentError& refusal)
{
    return refusal.code() == DocumentErrorCode::Unsupported;
}

// A natively read document whose pages come from the office once a page operation needs
// a layout that the file does not record. When the office fails, the pages come from the
// breaks the file does record, and the document says why they were not laid out.
class AutomaticDocument : public WordDocument
{
public:
    AutomaticDocument(WordDocument& native, std::function<WordDocument&()> openInOffice)
        : m_native(native)
        , m_current(&native)
        , m_openInOffice(std::move(openInOffice))
    { }

    void goToPage(int page) override
    {
        m_page = page;
        m_extended = false;
        if (page > 1) {
            needLayout();
        }
        onCurrent([page](WordDocument& document) { document.goToPage(page); });
    }

    void extendToEnd() override
    {
        m_extended = true;
        onCurrent([](WordDocument& document) { document.extendToEnd(); });
    }

    QString selectionText(int wordsWanted) override
    {
        return onCurrent(
            [wordsWanted](WordDocument& document) { return document.selectionText(wordsWanted); });
    }

    int pageCount() override
    {
        needLayout();
        return onCurrent([](WordDocument& document) { return document.pageCount(); });
    }

    QString firstSectionHeaderText() override
    {
        return onCurrent([](WordDocument& document) { return document.firstSectionHeaderText(); });
    }

    QString firstSectionFooterText() override
    {
        return onCurrent([](WordDocument& document) { return document.firstSectionFooterText(); });
    }

    std::optional<QString> pagesNotLaidOut() const override { return m_notLaidOut; }

private:
    void needLayout()
    {
        if (m_openInOffice && m_native.pagesNeedLayout()) {
            requireNativeReading();
            try {
                m_current = &m_openInOffice();
            } catch (const RunTimeError& error) {
                m_notLaidOut = error.description();
            }
        }
        m_openInOffice = nullptr;
    }

    // The office lays out only a document that the own reader reads: the scan for recorded
    // breaks has walked the whole body within the own reader's limits, and reading the first
    // word meets the limit on text without words, so a hostile body fails here with the own
    // reader's error and never reaches the office.
    void requireNativeReading()
    {
        m_native.goToPage(1);
        m_native.extendToEnd();
        m_native.selectionText(1);
    }

    template<typename Call> auto onCurrent(Call call) -> std::invoke_result_t<Call, WordDocument&>
    {
        if (m_current == &m_native) {
            return call(m_native);
        }
        try {
            return call(*m_current);
        } catch (const RunTimeError& error) {
            fallBackToNative(error);
        }
        return call(m_native);
    }

    // The native document takes over where the office's stood.
    void fallBackToNative(const RunTimeError& error)
    {
        m_notLaidOut = error.description();
        m_current = &m_native;
        m_native.goToPage(m_page);
        if (m_extended) {
            m_native.extendToEnd();
        }
    }

    WordDocument& m_native;
    WordDocument* m_current;
    std::function<WordDocument&()> m_openInOffice;
    int m_page = 1;
    bool m_extended = false;
    std::optional<QString> m_notLaidOut;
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
            std::function<WordDocument&()> openInOffice;
            if (m_officeAutomation != nullptr) {
                openInOffice = [this, path]() -> WordDocument& { return office().open(path); };
            }
            m_document = std::make_unique<AutomaticDocument>(native, std::move(openInOffice));
            return *m_document;
        } catch (const DocumentError& error) {
            if (m_officeAutomation == nullptr || !officeReadsInstead(error)) {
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
