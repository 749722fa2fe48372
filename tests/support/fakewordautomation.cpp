/*
 * A fake of the word-processor automation for tests. start and attach each create an application
 * that counts itself in the owner's liveInstances and logs every call into the owner's shared
 * calls list. Opening a path checks the refused entries before the documents, and both lookups
 * match either the exact registered path or a file whose bytes are the same. The application keeps
 * one document at a time; that document models a cursor that moves by page and yields the selected
 * text only after extendToEnd.
 */
#include "tests/support/fakewordautomation.h"

#include "runtime/runtimeerror.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

namespace inkwright::test {

namespace {

// The bytes of a readable regular file; a FIFO or device is never opened.
std::optional<QByteArray> bytesOf(const QString& path)
{
    // A non-regular or unreadable file gives no bytes, so it can never match an entry by content.
    if (!QFileInfo(path).isFile()) {
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}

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
        // Clamped to the pages held: with 3 pages, goToPage(7) lands on page 3 and goToPage(0) on
        // page 1.
        m_page = qBound(1, page, int(m_document.pages.size()));
        // Moving drops any extension, so selectionText is empty until extendToEnd is called again.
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
        // From the current page to the end, joined with nothing between: with pages "A", "B", "C"
        // on page 2 it gives "BC".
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

    std::optional<QString> pagesNotLaidOut() const override { return m_document.pagesNotLaidOut; }

private:
    // Held by value, so changing the owner's registry after open does not change a document
    // already opened.
    FakeDocument m_document;
    // The owner's call log, shared with the application, so the owner must outlive this document.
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
        // Paired with the decrement in the destructor, so liveInstances counts the applications
        // still alive.
        ++m_owner.liveInstances;
    }
    ~FakeApplication() override { --m_owner.liveInstances; }
    FakeApplication(const FakeApplication&) = delete;
    FakeApplication& operator=(const FakeApplication&) = delete;

    WordDocument& open(const QString& path) override
    {
        m_owner.calls << QStringLiteral("open %1").arg(path);
        // Refusals are checked first, so a path registered both ways throws DocumentError with the
        // refused code.
        if (const DocumentErrorCode* refused = m_owner.refusal(path)) {
            throw DocumentError(*refused, QStringLiteral("Cannot read %1.").arg(path));
        }
        const FakeDocument* document = m_owner.find(path);
        if (!document) {
            throw RunTimeError(QStringLiteral("Cannot open %1.").arg(path));
        }
        // Replacing the held document destroys the previous one, so a reference from an earlier
        // open is not to be used after a new open or quit.
        m_document = std::make_unique<FakeWordDocument>(*document, m_owner.calls);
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

// The entry registered for `path`, or for a file whose bytes are those now at `path`.
template<typename Value>
const Value* byPathOrBytes(const QHash<QString, Value>& entries, const QString& path)
{
    // The exact path wins without reading any file.
    if (const auto it = entries.constFind(path); it != entries.constEnd()) {
        return &*it;
    }
    const std::optional<QByteArray> bytes = bytesOf(path);
    if (!bytes) {
        return nullptr;
    }
    // Each registered file is read again on every lookup and compared by content; if several
    // match, the one returned depends on the hash's iteration order.
    for (auto it = entries.constBegin(); it != entries.constEnd(); ++it) {
        if (bytesOf(it.key()) == bytes) {
            return &*it;
        }
    }
    return nullptr;
}

} // namespace

std::unique_ptr<WordApplication> FakeWordAutomation::start()
{
    calls << QStringLiteral("start");
    // With canStart false, start still logs the call and then throws.
    if (!canStart) {
        throw RunTimeError(QStringLiteral("ActiveX component can't create object"));
    }
    return std::make_unique<FakeApplication>(*this, QStringLiteral("Microsoft Word"));
}

std::unique_ptr<WordApplication> FakeWordAutomation::attach()
{
    calls << QStringLiteral("attach");
    // Attaching needs a non-empty runningName, which then becomes the application's name.
    if (runningName.isEmpty()) {
        throw RunTimeError(QStringLiteral("ActiveX component can't create object"));
    }
    return std::make_unique<FakeApplication>(*this, runningName);
}

const FakeDocument* FakeWordAutomation::find(const QString& path) const
{
    return byPathOrBytes(documents, path);
}

const DocumentErrorCode* FakeWordAutomation::refusal(const QString& path) const
{
    return byPathOrBytes(refusedDocuments, path);
}

} // namespace inkwright::test
