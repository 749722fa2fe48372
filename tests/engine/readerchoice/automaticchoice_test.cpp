/*
 * Tests AutomaticWordAutomation, which takes a native automation and an office automation (or
 * none) and chooses per document which one reads it. ScriptedNative wraps a FakeWordAutomation so
 * that a test can make the native side refuse a path with a chosen error code, or report that a
 * document's pages need a layout. ScriptedApplication checks the refusals before opening, and
 * ScriptedDocument forwards all reading to the fake. The cases expect unsupported files and pages
 * that need a layout to move to the office, other refusals to stand with no office call, and
 * office failures over pages to leave the native pages with the office's message in
 * pagesNotLaidOut. Further tests run the real NativeWordAutomation on damaged fixtures and built
 * DOCX files.
 */
#include "engine/native/nativewordautomation.h"
#include "engine/readerchoice/automaticwordautomation.h"
#include "runtime/runtimeerror.h"
#include "tests/engine/native/ooxml/docxbuilder.h"
#include "tests/support/fakewordautomation.h"
#include "tests/support/fixtures.h"
#include "tests/support/modereading.h"
#include "tests/support/tempdir.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

namespace inkwright::test {

namespace {

// A native reader stand-in: files it refuses with a code, and documents that say whether
// their pages need a layout.
class ScriptedNative : public WordAutomation
{
public:
    // Holds the documents by path and does the actual reading behind the scripted layer.
    FakeWordAutomation pages;
    // Paths whose open throws a DocumentError with this code, before the fake is consulted.
    QHash<QString, DocumentErrorCode> refused;
    // Read at each open and reported by that document's pagesNeedLayout.
    bool needsLayout = false;

    std::unique_ptr<WordApplication> start() override;
    // Goes straight to the fake, so refusals and the layout flag apply only to applications from
    // start().
    std::unique_ptr<WordApplication> attach() override { return pages.attach(); }
};

class ScriptedDocument : public WordDocument
{
public:
    // Keeps the fake document by reference. Every reading call passes through to it, and only
    // pagesNeedLayout is answered from the flag.
    ScriptedDocument(WordDocument& pages, bool needsLayout)
        : m_pages(pages)
        , m_needsLayout(needsLayout)
    { }
    void goToPage(int page) override { m_pages.goToPage(page); }
    void extendToEnd() override { m_pages.extendToEnd(); }
    QString selectionText(int words) override { return m_pages.selectionText(words); }
    int pageCount() override { return m_pages.pageCount(); }
    QString firstSectionHeaderText() override { return m_pages.firstSectionHeaderText(); }
    QString firstSectionFooterText() override { return m_pages.firstSectionFooterText(); }
    bool pagesNeedLayout() override { return m_needsLayout; }

private:
    WordDocument& m_pages;
    bool m_needsLayout;
};

class ScriptedApplication : public WordApplication
{
public:
    // Starts the fake's application at once, so each scripted application has its own fake
    // instance, and quit() quits that instance.
    explicit ScriptedApplication(ScriptedNative& owner)
        : m_owner(owner)
        , m_pages(owner.pages.start())
    { }
    WordDocument& open(const QString& path) override
    {
        // A refusal wins over any document the fake holds under the same path.
        if (const auto code = m_owner.refused.find(path); code != m_owner.refused.end()) {
            throw DocumentError(*code, QStringLiteral("refused"));
        }
        // Wraps whatever the fake opens, with the layout flag as it stands at open time.
        m_document = std::make_unique<ScriptedDocument>(m_pages->open(path), m_owner.needsLayout);
        return *m_document;
    }
    void setAlertsOff() override { }
    QString name() override { return QStringLiteral("native"); }
    void quit() override { m_pages->quit(); }

private:
    ScriptedNative& m_owner;
    std::unique_ptr<WordApplication> m_pages;
    std::unique_ptr<ScriptedDocument> m_document;
};

std::unique_ptr<WordApplication> ScriptedNative::start()
{
    return std::make_unique<ScriptedApplication>(*this);
}

// The text of rename mode `mode` (0..5), read as the rename engine reads it.
QString ReadMode(WordAutomation& word, const QString& path, int mode, int page = 0)
{
    // Starts a fresh application for each read, opens the path, reads in the mode and quits. A
    // DocumentError from open or from reading reaches the caller, which the refusal tests rely on.
    auto application = word.start();
    WordDocument& document = application->open(path);
    const QString text = ReadInMode(document, { .mode = RenameModeAt(mode), .pageY = page });
    application->quit();
    return text;
}

// Builds a two-page fake document, with first and second as pages 1 and 2.
FakeDocument twoPages(const QString& first, const QString& second)
{
    FakeDocument document;
    document.pages = { first, second };
    return document;
}

// One routing case: the native refusal code if any, the layout flag, the page passed as pageY to
// mode 5, and the expected start of the text read.
struct Route
{
    const char* what;
    std::optional<DocumentErrorCode> nativeRefusal;
    bool needsLayout;
    int page;
    QString expected; // the start of the text read; empty: the open fails
};

class AutomaticChoiceTest : public ::testing::TestWithParam<Route>
{
};

TEST_P(AutomaticChoiceTest, ReadsWhereTheNativeReaderFallsShort)
{
    const Route& route = GetParam();
    const QString path = QStringLiteral("/docs/a.docx");
    // The native and office fakes hold different text under the same path, so the text read shows
    // which side answered.
    auto native = std::make_shared<ScriptedNative>();
    native->pages.documents.insert(
        path, twoPages(QStringLiteral("native 1"), QStringLiteral("native 2")));
    native->needsLayout = route.needsLayout;
    if (route.nativeRefusal) {
        native->refused.insert(path, *route.nativeRefusal);
    }
    auto office = std::make_shared<FakeWordAutomation>();
    office->documents.insert(
        path, twoPages(QStringLiteral("office 1"), QStringLiteral("office 2")));
    AutomaticWordAutomation word(native, office);

    // A refusal that stands must not fall back: the open throws and the office records no call at
    // all.
    if (route.expected.isEmpty()) {
        EXPECT_THROW(ReadMode(word, path, 5, route.page), DocumentError);
        EXPECT_TRUE(office->calls.isEmpty()) << "a refused file never reaches the office";
        return;
    }
    EXPECT_TRUE(ReadMode(word, path, 5, route.page).startsWith(route.expected));
    // Whichever side read, the office must have no live instance once ReadMode has quit the
    // application.
    EXPECT_EQ(office->liveInstances, 0) << "the office's instance quits with the document";
}

// Only Unsupported moves to the office. Corrupt, NotADocument, TooLarge, Encrypted and NotFound
// stay errors whatever the layout flag. Without a refusal, needsLayout sends page 2 to the office
// but not page 1.
INSTANTIATE_TEST_SUITE_P(Routes, AutomaticChoiceTest,
    ::testing::Values(Route { "native", std::nullopt, false, 2, QStringLiteral("native 2") },
        Route { "no breaks, page 1 needs no layout", std::nullopt, true, 1,
            QStringLiteral("native 1") },
        Route { "no breaks, page 2 from the office", std::nullopt, true, 2,
            QStringLiteral("office 2") },
        Route { "unsupported format", DocumentErrorCode::Unsupported, false, 1,
            QStringLiteral("office 1") },
        Route {
            "Word 95 format", DocumentErrorCode::Unsupported, true, 2, QStringLiteral("office 2") },
        Route { "damaged stays an error", DocumentErrorCode::Corrupt, false, 2, {} },
        Route { "not a document stays an error", DocumentErrorCode::NotADocument, true, 2, {} },
        Route { "too large stays an error", DocumentErrorCode::TooLarge, true, 2, {} },
        Route { "encrypted stays an error", DocumentErrorCode::Encrypted, false, 1, {} },
        Route { "missing stays an error", DocumentErrorCode::NotFound, false, 1, {} }),
    [](const auto& info) {
        // gtest accepts only letters, digits and underscores in parameter names, so every other
        // character of what is removed.
        QString name = QString::fromLatin1(info.param.what);
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]")), QString());
        return name.toStdString();
    });

// The own reader's refusals of hostile files and of files that are no documents stand, in
// every mode: the office never sees them.
TEST(AutomaticRefusals, HostileFilesAndNonDocumentsNeverReachTheOffice)
{
    // The files are an empty file and a short text containing a NUL, whose explicit length keeps
    // the bytes past the NUL. Every damaged fixture matching the two patterns is added to them.
    TempDir folder;
    QStringList files = {
        folder.write(QStringLiteral("empty.docx"), {}),
        folder.write(QStringLiteral("notes.docx"), QByteArray("Bytes \0 of no document\n", 24)),
    };
    const QDir broken(FixturePath(QStringLiteral("broken")));
    for (const QString& name :
        broken.entryList({ QStringLiteral("*.do*"), QStringLiteral("*.*odt") })) {
        files << broken.filePath(name);
    }
    auto office = std::make_shared<FakeWordAutomation>();
    // Uses the real native reader, so the refusals here come from its own checks on the bytes.
    AutomaticWordAutomation word(std::make_shared<NativeWordAutomation>(), office);
    for (const QString& path : files) {
        // Tries both mode 0 and mode 3, so a refusal must hold for more than one kind of reading.
        for (const int mode : { 0, 3 }) {
            SCOPED_TRACE(QStringLiteral("%1 in mode %2").arg(path).arg(mode).toStdString());
            EXPECT_THROW(ReadMode(word, path, mode), DocumentError);
        }
    }
    // Joins every call the office recorded; an empty string means it received none.
    EXPECT_EQ(office->calls.join(u',').toStdString(), "")
        << "the office was asked to read a refused file";
}

// An office that stops over a document's pages while a page mode reads them.
class OfficeThatStopsOverPages : public WordAutomation
{
public:
    std::unique_ptr<WordApplication> start() override;
    // attach starts a new application as well, so every path into this office ends at a
    // StoppingDocument.
    std::unique_ptr<WordApplication> attach() override { return start(); }
};

class StoppingDocument : public WordDocument
{
public:
    // Moving the selection succeeds, but every call that returns text or a count throws
    // ReaderStopped, whose message the test expects as the reason.
    void goToPage(int) override { }
    void extendToEnd() override { }
    QString selectionText(int) override { throw stopped(); }
    int pageCount() override { throw stopped(); }
    QString firstSectionHeaderText() override { throw stopped(); }
    QString firstSectionFooterText() override { throw stopped(); }

    static DocumentError stopped()
    {
        return DocumentError(
            DocumentErrorCode::ReaderStopped, QStringLiteral("The office stopped."));
    }
};

class StoppingApplication : public WordApplication
{
public:
    WordDocument& open(const QString&) override { return m_document; }
    void setAlertsOff() override { }
    QString name() override { return QStringLiteral("office"); }
    void quit() override { }

private:
    StoppingDocument m_document;
};

std::unique_ptr<WordApplication> OfficeThatStopsOverPages::start()
{
    return std::make_unique<StoppingApplication>();
}

struct LayoutFailure
{
    const char* what;
    // A factory rather than an instance, so each run of the parameterised test gets a fresh
    // office.
    std::function<std::shared_ptr<WordAutomation>()> office;
    QString reason;
};

// Lets gtest print a case by its description, because the std::function member has no readable
// form.
void PrintTo(const LayoutFailure& failure, std::ostream* os)
{
    *os << failure.what;
}

class PagesWithoutLayoutTest : public ::testing::TestWithParam<LayoutFailure>
{
};

// When the office fails over the pages of a document the own reader reads, the pages come from
// the breaks the file records, and the document says why they were not laid out.
TEST_P(PagesWithoutLayoutTest, FallBackToTheRecordedBreaks)
{
    const QString path = QStringLiteral("/docs/a.docx");
    auto native = std::make_shared<ScriptedNative>();
    native->pages.documents.insert(
        path, twoPages(QStringLiteral("native 1"), QStringLiteral("native 2")));
    // needsLayout sends the page reads to the office, which then fails in the way the case sets
    // up.
    native->needsLayout = true;
    AutomaticWordAutomation word(native, GetParam().office());

    auto application = word.start();
    WordDocument& document = application->open(path);
    // Page two still comes from the native pages, and the count is the native two. pagesNotLaidOut
    // carries the office's failure message.
    EXPECT_EQ(ReadInMode(document, { .mode = RenameMode::PageTwo }), QStringLiteral("native 2"));
    EXPECT_EQ(document.pageCount(), 2);
    EXPECT_EQ(document.pagesNotLaidOut(), GetParam().reason);
    application->quit();
}

// The second office holds no documents, so opening /docs/a.docx fails with the message the case
// expects.
INSTANTIATE_TEST_SUITE_P(Failures, PagesWithoutLayoutTest,
    ::testing::Values(LayoutFailure { "the office cannot start",
                          [] {
                              // canStart false makes the fake refuse to start, and the case
                              // expects the fake's start message as the reason.
                              auto office = std::make_shared<FakeWordAutomation>();
                              office->canStart = false;
                              return office;
                          },
                          QStringLiteral("ActiveX component can't create object") },
        LayoutFailure { "the office cannot open the document",
            [] { return std::make_shared<FakeWordAutomation>(); },
            QStringLiteral("Cannot open /docs/a.docx.") },
        LayoutFailure { "the office stops while reading",
            [] { return std::make_shared<OfficeThatStopsOverPages>(); },
            QStringLiteral("The office stopped.") }));

TEST(PagesWithLayout, ADocumentTheOfficeLaysOutCarriesNoNotice)
{
    const QString path = QStringLiteral("/docs/a.docx");
    auto native = std::make_shared<ScriptedNative>();
    native->pages.documents.insert(
        path, twoPages(QStringLiteral("native 1"), QStringLiteral("native 2")));
    native->needsLayout = true;
    auto office = std::make_shared<FakeWordAutomation>();
    office->documents.insert(
        path, twoPages(QStringLiteral("office 1"), QStringLiteral("office 2")));
    AutomaticWordAutomation word(native, office);
    auto application = word.start();
    WordDocument& document = application->open(path);
    // The office laid out the pages, so its text comes back and no notice is attached.
    EXPECT_EQ(ReadInMode(document, { .mode = RenameMode::PageTwo }), QStringLiteral("office 2"));
    EXPECT_EQ(document.pagesNotLaidOut(), std::nullopt);
    application->quit();
}

// Pages that need a layout (their breaks went unrecorded) come from the office in the page
// modes, where one is installed; the first words never need a layout.
TEST(AutomaticLayout, PageModesGoToTheOfficeWhenPagesNeedLayout)
{
    // In these expectations mode 3 reads page two, mode 4 the last page and mode 0 the first
    // words. With two pages the last page is page 2, so both page modes expect "office 2" once the
    // office lays out.
    const struct
    {
        const char* what;
        bool needsLayout;
        bool officeInstalled;
        int mode;
        QString expected;
    } cases[] = {
        { "own pages stand", false, true, 3, QStringLiteral("native 2") },
        { "page 2 laid out", true, true, 3, QStringLiteral("office 2") },
        { "last page laid out", true, true, 4, QStringLiteral("office 2") },
        { "first words need no layout", true, true, 0, QStringLiteral("native 1") },
        { "without an office the own pages stand", true, false, 3, QStringLiteral("native 2") },
    };
    const QString path = QStringLiteral("/docs/a.docx");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto native = std::make_shared<ScriptedNative>();
        native->pages.documents.insert(
            path, twoPages(QStringLiteral("native 1"), QStringLiteral("native 2")));
        native->needsLayout = c.needsLayout;
        auto office = std::make_shared<FakeWordAutomation>();
        office->documents.insert(
            path, twoPages(QStringLiteral("office 1"), QStringLiteral("office 2")));
        // nullptr means no office is installed, so the native pages stand even when they need a
        // layout.
        AutomaticWordAutomation word(native, c.officeInstalled ? office : nullptr);
        EXPECT_TRUE(ReadMode(word, path, c.mode).startsWith(c.expected));
    }
}

// The own reader reports the count a real document stored, and the choice acts on it.
TEST(AutomaticStoredPageCount, ComesFromTheDocumentTheOwnReaderOpened)
{
    const TempDir folder;
    // The rendered break before Beta gives the native reader two pages. The stored count either
    // agrees with it (2) or differs (5).
    const QString body
        = QStringLiteral("<w:p><w:r><w:t>Alpha</w:t></w:r></w:p>"
                         "<w:p><w:r><w:lastRenderedPageBreak/><w:t>Beta</w:t></w:r></w:p>");
    const QString agreeing = folder.filePath(QStringLiteral("agreeing.docx"));
    DocxBuilder(body).storedPages(QStringLiteral("2")).writeTo(agreeing);
    const QString differing = folder.filePath(QStringLiteral("differing.docx"));
    DocxBuilder(body).storedPages(QStringLiteral("5")).writeTo(differing);
    // Only the differing file is known to the office, so a read of the agreeing file through the
    // office would fail.
    auto office = std::make_shared<FakeWordAutomation>();
    office->documents.insert(
        differing, twoPages(QStringLiteral("office 1"), QStringLiteral("office 2")));
    AutomaticWordAutomation word(std::make_shared<NativeWordAutomation>(), office);

    // An agreeing count keeps the native page two, while a differing count sends mode 3 to the
    // office.
    EXPECT_EQ(ReadMode(word, agreeing, 3), QStringLiteral("Beta\r"));
    EXPECT_EQ(ReadMode(word, differing, 3), QStringLiteral("office 2"));
}

// Unsupported normally moves to the office. With none installed, the native error is thrown from
// open.
TEST(AutomaticWithoutOffice, ReadsNativelyAndReportsTheNativeError)
{
    auto native = std::make_shared<ScriptedNative>();
    const QString path = QStringLiteral("/docs/a.rtf");
    native->refused.insert(path, DocumentErrorCode::Unsupported);
    AutomaticWordAutomation word(native, nullptr);
    auto application = word.start();
    EXPECT_THROW(application->open(path), DocumentError);
}

} // namespace

} // namespace inkwright::test
