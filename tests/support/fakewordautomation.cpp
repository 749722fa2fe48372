#include "tests/support/fakewordautomation.h"

#include "runtime/runtimeerror.h"

namespace inkwright::test {

namespace {

class FakeWordDocument : public WordDocument
{
public:
    FakeWordDocument(const FakeDocument& document, QStringList& calls)
        : m_document(document)
        , m_calls(calls)
    { }

    void goToPage(int page) override
    {
        m_calls << QStringLiteral("goToPage %1").arg(page);
        m_page = qBound(1, page, int(m_document.pages.size()));
        m_extended = false;
    }
    void extendToEnd() override
    {
        m_calls << QStringLiteral("extendToEnd");
        m_extended = true;
    }
    QString selectionText(int) override
    {
        m_calls << QStringLiteral("selectionText");
        return m_extended ? m_document.pages.mid(m_page - 1).join(QString()) : QString();
    }
    int pageCount() override
    {
        m_calls << QStringLiteral("pageCount");
        return int(m_document.pages.size());
    }
    QString firstSectionHeaderText() override
    {
        m_calls << QStringLiteral("header");
        return m_document.header;
    }
    QString firstSectionFooterText() override
    {
        m_calls << QStringLiteral("footer");
        return m_document.footer;
    }

private:
    FakeDocument m_document;
    QStringList& m_calls;
    int m_page = 1;
    bool m_extended = false;
};

class FakeApplication : public WordApplication
{
public:
    FakeApplication(FakeWordAutomation& owner, QString name)
        : m_owner(owner)
        , m_name(std::move(name))
    {
        ++m_owner.liveInstances;
    }
    ~FakeApplication() override { --m_owner.liveInstances; }
    FakeApplication(const FakeApplication&) = delete;
    FakeApplication& operator=(const FakeApplication&) = delete;

    WordDocument& open(const QString& path) override
    {
        m_owner.calls << QStringLiteral("open %1").arg(path);
        const auto refused = m_owner.refusedDocuments.constFind(path);
        if (refused != m_owner.refusedDocuments.constEnd()) {
            throw DocumentError(*refused, QStringLiteral("Cannot read %1.").arg(path));
        }
        const auto it = m_owner.documents.constFind(path);
        if (it == m_owner.documents.constEnd()) {
            throw RunTimeError(QStringLiteral("Cannot open %1.").arg(path));
        }
        m_document = std::make_unique<FakeWordDocument>(*it, m_owner.calls);
        return *m_document;
    }
    void setAlertsOff() override { m_owner.calls << QStringLiteral("alertsOff"); }
    QString name() override { return m_name; }
    void quit() override
    {
        m_owner.calls << QStringLiteral("quit");
        m_document.reset();
    }

private:
    FakeWordAutomation& m_owner;
    QString m_name;
    std::unique_ptr<FakeWordDocument> m_document;
};

} // namespace

std::unique_ptr<WordApplication> FakeWordAutomation::start()
{
    calls << QStringLiteral("start");
    if (!canStart) {
        throw RunTimeError(QStringLiteral("ActiveX component can't create object"));
    }
    return std::make_unique<FakeApplication>(*this, QStringLiteral("Microsoft Word"));
}

std::unique_ptr<WordApplication> FakeWordAutomation::attach()
{
    calls << QStringLiteral("attach");
    if (runningName.isEmpty()) {
        throw RunTimeError(QStringLiteral("ActiveX component can't create object"));
    }
    return std::make_unique<FakeApplication>(*this, runningName);
}

} // namespace inkwright::test
