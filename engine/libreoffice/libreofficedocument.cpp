#include "engine/libreoffice/libreofficedocument.h"

#include "engine/libreoffice/office.h"
#include "engine/libreoffice/storytext.h"
#include "engine/libreoffice/textrules.h"
#include "engine/libreoffice/unostrings.h"
#include "engine/word/headerfootertext.h"
#include "runtime/runtimeerror.h"

#include <QFile>

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/container/XNamed.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/text/XPageCursor.hpp>
#include <com/sun/star/text/XParagraphCursor.hpp>
#include <com/sun/star/text/XTextContent.hpp>
#include <com/sun/star/text/XTextDocument.hpp>
#include <com/sun/star/text/XTextViewCursorSupplier.hpp>
#include <com/sun/star/view/XRenderable.hpp>
#include <limits>
#include <optional>
#include <sys/stat.h>

namespace inkwright {

namespace {

using css::uno::Reference;
using css::uno::UNO_QUERY;
using css::uno::UNO_QUERY_THROW;

// Opening a FIFO or a device would block the office, so only regular files go there.
// Returns `path` when it names a regular file.
const QString& requireRegularFile(const QString& path)
{
    struct stat st
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        throw DocumentError(DocumentErrorCode::NotFound,
            QStringLiteral("The document cannot be opened: %1.")
                .arg(QString::fromLocal8Bit(strerror(errno))));
    }
    if (!S_ISREG(st.st_mode)) {
        throw DocumentError(DocumentErrorCode::NotARegularFile,
            QStringLiteral("The document cannot be opened: it is not a regular file."));
    }
    return path;
}

OUString filterOf(const Reference<css::lang::XComponent>& document)
{
    const Reference<css::frame::XModel> model(document, UNO_QUERY_THROW);
    for (const css::beans::PropertyValue& argument : model->getArgs()) {
        if (argument.Name == "FilterName") {
            return argument.Value.get<OUString>();
        }
    }
    return {};
}

// The office opens any file as plain text when nothing else fits; such a file is no document
// of a word processor (random bytes named .docx, say), so its "text" makes no name.
void requireWordProcessorDocument(const Reference<css::lang::XComponent>& document)
{
    if (!Reference<css::text::XTextDocument>(document, UNO_QUERY).is()) {
        throw DocumentError(
            DocumentErrorCode::NotADocument, QStringLiteral("The file is not a text document."));
    }
    if (filterOf(document).startsWith("Text")) {
        throw DocumentError(DocumentErrorCode::NotADocument,
            QStringLiteral("The file is not a document that can be read: LibreOffice reads it "
                           "only as plain text."));
    }
}

template<typename T> T property(const Reference<css::beans::XPropertySet>& object, const char* name)
{
    return object->getPropertyValue(OUString::createFromAscii(name)).get<T>();
}

// A hidden document is laid out only as far as a view shows it; counting its pages for
// rendering lays out all of it, so page numbers and jumps see every page.
sal_Int32 layOut(const Reference<css::lang::XComponent>& document)
{
    const Reference<css::view::XRenderable> renderable(document, UNO_QUERY_THROW);
    return renderable->getRendererCount(css::uno::Any(document), {});
}

Reference<css::text::XTextViewCursor> viewCursor(const Reference<css::lang::XComponent>& document)
{
    const Reference<css::frame::XModel> model(document, UNO_QUERY_THROW);
    const Reference<css::text::XTextViewCursorSupplier> supplier(
        model->getCurrentController(), UNO_QUERY_THROW);
    return supplier->getViewCursor();
}

// The page style in force at `start` comes from the layout; without a view there is none, and
// the style is the one the first paragraph asks for, or the default one.
OUString firstPageStyleName(const Reference<css::beans::XPropertySet>& start)
{
    if (auto laidOut = property<OUString>(start, "PageStyleName"); !laidOut.isEmpty()) {
        return laidOut;
    }
    OUString asked;
    start->getPropertyValue(OUString("PageDescName")) >>= asked;
    return asked.isEmpty() ? OUString("Standard") : asked;
}

// The page style of the first page: the one in force at the start of the main text.
Reference<css::beans::XPropertySet> firstPageStyle(
    const Reference<css::text::XTextDocument>& document)
{
    const Reference<css::text::XTextCursor> cursor = document->getText()->createTextCursor();
    cursor->gotoStart(false);
    const auto name
        = firstPageStyleName(Reference<css::beans::XPropertySet>(cursor, UNO_QUERY_THROW));
    const Reference<css::style::XStyleFamiliesSupplier> families(document, UNO_QUERY_THROW);
    const auto styles = families->getStyleFamilies()
                            ->getByName(OUString("PageStyles"))
                            .get<Reference<css::container::XNameAccess>>();
    return styles->getByName(name).get<Reference<css::beans::XPropertySet>>();
}

// A first page style that hands on to another style is the different first page; the primary
// header and footer are those of the pages that follow it.
Reference<css::beans::XPropertySet> primaryPageStyle(
    const Reference<css::text::XTextDocument>& document)
{
    const auto first = firstPageStyle(document);
    const auto follow = property<OUString>(first, "FollowStyle");
    const Reference<css::container::XNamed> named(first, UNO_QUERY);
    const Reference<css::style::XStyleFamiliesSupplier> families(document, UNO_QUERY_THROW);
    const auto styles = families->getStyleFamilies()
                            ->getByName(OUString("PageStyles"))
                            .get<Reference<css::container::XNameAccess>>();
    if (follow.isEmpty() || (named.is() && named->getName() == follow)
        || !styles->hasByName(follow)) {
        return first;
    }
    return styles->getByName(follow).get<Reference<css::beans::XPropertySet>>();
}

// A page may begin inside a paragraph, yet a range's paragraph enumeration yields the whole of
// its first paragraph; only the part from `cursor` on belongs to the page. Leaves `cursor`
// collapsed where it was.
QString restOfParagraph(const Reference<css::text::XTextCursor>& cursor)
{
    Reference<css::text::XParagraphCursor>(cursor, UNO_QUERY_THROW)->gotoEndOfParagraph(true);
    const QString text = FromOUString(cursor->getString());
    cursor->collapseToStart();
    return text;
}

// The main text's paragraphs and tables that follow `table`; none when the table is not one of
// them (a table nested in another). A table's anchor belongs to no text, so no cursor can
// start there.
Reference<css::container::XEnumeration> partsAfter(
    const Reference<css::text::XText>& body, const Reference<css::text::XTextTable>& table)
{
    const auto parts
        = Reference<css::container::XEnumerationAccess>(body, UNO_QUERY_THROW)->createEnumeration();
    const Reference<css::uno::XInterface> wanted(table, UNO_QUERY);
    while (parts->hasMoreElements()) {
        if (Reference<css::uno::XInterface>(parts->nextElement(), UNO_QUERY) == wanted) {
            break;
        }
    }
    return parts;
}

// Reads from `start`, inside a table cell when the page starts in a table, and on through
// the rest of the main text `body`.
void readFrom(StoryText& story, const Reference<css::text::XText>& body,
    const Reference<css::text::XTextRange>& start)
{
    const Reference<css::beans::XPropertySet> position(start, UNO_QUERY_THROW);
    Reference<css::text::XTextTable> table;
    position->getPropertyValue(OUString("TextTable")) >>= table;
    if (table.is()) {
        const auto cell = property<Reference<css::beans::XPropertySet>>(position, "Cell");
        story.addTable(table, FromOUString(property<OUString>(cell, "CellName")));
        if (!story.done()) {
            story.addParagraphs(partsAfter(body, table));
        }
        return;
    }
    const Reference<css::text::XTextCursor> cursor = body->createTextCursorByRange(start);
    std::optional<QString> firstParagraph;
    if (!story.rules().byPortion) {
        firstParagraph = restOfParagraph(cursor);
    }
    cursor->gotoEnd(true);
    story.addParagraphs(
        Reference<css::container::XEnumerationAccess>(cursor, UNO_QUERY_THROW)->createEnumeration(),
        firstParagraph);
}

} // namespace

LibreOfficeDocument::LibreOfficeDocument(std::shared_ptr<Office> office, const QString& path)
    : m_office(std::move(office))
    , m_file(requireRegularFile(path))
    , m_generation(m_office->generation())
{
    m_document = m_office->load(m_file.path(), Office::View::None);
    try {
        m_office->guarded([&] { requireWordProcessorDocument(m_document); });
        prepareText();
    } catch (...) {
        m_office->close(m_document, m_generation);
        throw;
    }
}

LibreOfficeDocument::~LibreOfficeDocument()
{
    m_office->close(m_document, m_generation);
}

void LibreOfficeDocument::goToPage(int page)
{
    m_extended = false;
    if (page <= 1) {
        m_start.clear();
        return;
    }
    const auto wanted = sal_Int16(std::min<int>(page, std::numeric_limits<sal_Int16>::max()));
    needLayout();
    m_start = m_office->guarded([&] {
        layOut(m_document);
        const auto cursor = viewCursor(m_document);
        const Reference<css::text::XPageCursor> pages(cursor, UNO_QUERY_THROW);
        if (!pages->jumpToPage(wanted) || pages->getPage() != wanted) {
            pages->jumpToLastPage();
        }
        pages->jumpToStartOfPage();
        return cursor->getStart();
    });
}

void LibreOfficeDocument::extendToEnd()
{
    m_extended = true;
}

// Text read from a model without a view breaks the connection when it holds a lone surrogate,
// which only a model with a view can search for and drop; such a document is read once more,
// with a view, through a new connection to the same office. A document that ran out of time or
// ended the office is not read again.
template<typename Read> QString LibreOfficeDocument::readText(Read read)
{
    try {
        return m_office->guarded(read);
    } catch (const DocumentError&) {
        if (m_laidOut || !m_office->lastFailureLostOnlyTheConnection()) {
            throw;
        }
    }
    needLayout();
    return m_office->guarded(read);
}

QString LibreOfficeDocument::selectionText(int wordsWanted)
{
    if (!m_extended) {
        return {};
    }
    return readText([&] {
        StoryText story(wordsWanted, m_rules);
        const auto body
            = Reference<css::text::XTextDocument>(m_document, UNO_QUERY_THROW)->getText();
        if (m_start.is()) {
            readFrom(story, body, m_start);
        } else {
            story.addText(body);
        }
        return story.text();
    });
}

int LibreOfficeDocument::pageCount()
{
    needLayout();
    return m_office->guarded([&] { return int(layOut(m_document)); });
}

// Pages exist only in a view's layout: the document is loaded again, this time with a view.
void LibreOfficeDocument::needLayout()
{
    if (m_laidOut) {
        return;
    }
    m_office->close(m_document, m_generation);
    m_document.clear();
    m_generation = m_office->generation();
    m_document = m_office->load(m_file.path(), Office::View::Hidden);
    m_laidOut = true;
    prepareText();
}

void LibreOfficeDocument::prepareText()
{
    m_office->guarded([&] {
        DropUnpairedSurrogates(m_document);
        m_rules = ReadingRulesFor(m_document, filterOf(m_document));
    });
}

QString LibreOfficeDocument::firstSectionHeaderText()
{
    return pageStyleText("HeaderText", "HeaderIsOn");
}

QString LibreOfficeDocument::firstSectionFooterText()
{
    return pageStyleText("FooterText", "FooterIsOn");
}

QString LibreOfficeDocument::pageStyleText(const char* storyName, const char* isOnName)
{
    return readText([&] {
        const auto style
            = primaryPageStyle(Reference<css::text::XTextDocument>(m_document, UNO_QUERY_THROW));
        StoryText story(-1, m_rules);
        if (property<bool>(style, isOnName)) {
            story.addText(property<Reference<css::text::XText>>(style, storyName));
        }
        return HeaderFooterText(story.text());
    });
}

} // namespace inkwright
