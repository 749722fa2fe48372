/*
 * Supplies the texts of the help and about boxes and the help window that shows them. HelpPage is
 * a fixed HTML page followed by the contact line. The window puts that page in a text browser
 * above a Close button and an about button, and the about button opens AboutText in a notice box.
 */
#include "app/help.h"

#include "buildconfig.h"
#include "platform/dialogs.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace inkwright {

QString HelpText()
{
    // The contact page comes from the build configuration, so the line changes with the build and
    // not with the code.
    return QStringLiteral("Questions? Please contact Team Halvorine at ")
        + QStringLiteral(INKWRIGHT_CONTACT_PAGE);
}

QString HelpPage()
{
    // The page describes the program's behaviour in words only, so a change in modes, naming,
    // destinations or undo needs the matching change here. The contact line is HTML-escaped
    // because it is plain text placed inside the markup.
    return QStringLiteral(
               "<h2>Inkwright</h2>"
               "<p>Inkwright writes a byte-for-byte copy of each document in the list under a "
               "name made from its first X words, with the document's own extension. The "
               "documents themselves are never changed.</p>"
               "<h3>Where the words come from</h3><ul>"
               "<li>the body, from page 1;</li><li>the header or the footer of the first "
               "section;</li><li>the body from page 2, from the last page, or from page Y.</li>"
               "</ul><p>Start Renaming asks for X, the number of words, and in the page-Y mode "
               "for Y. Words are separated by spaces; tabs, line breaks, table cells and "
               "characters a file name cannot hold become single spaces. A document with fewer "
               "words keeps its own name. A page that does not exist gives the last page's "
               "words, with a note.</p>"
               "<h3>Where the copies go</h3><p>Into the folder you name (it is created when the "
               "run starts, if you agree), or beside each original. A name that is taken gets "
               "\"!\" before the extension; no file is ever replaced. When no such name is "
               "left, the copy keeps the document's own name.</p>"
               "<h3>Outcomes</h3><p>Each row shows its outcome: a tick for renamed, a warning "
               "sign for renamed with a note, an information sign for a copy under its own name, "
               "a cross for a failure; the row's tooltip says more. A failure shows a box; tick "
               "\"Do not stop at further failures in this run\" to let the rest of a large run "
               "go on. \"Done.\" counts the outcomes.</p>"
               "<h3>Preview, stop and undo</h3><p>The list's menu (right click, Shift+F10 or "
               "the Menu key) offers: Preview new names (F5), which writes nothing; Stop after "
               "this document (Escape); and the removal of the copies of the last run or of an "
               "earlier one. Copies changed since are kept, and a run is undone only once.</p>"
               "<p>")
        + HelpText().toHtmlEscaped() + QStringLiteral("</p>");
}

QString AboutText()
{
    // "\r\r" separates the notice's paragraphs. QT_VERSION_STR is the Qt the program was built
    // against and qVersion() the one loaded at run time, so the two can differ.
    return QStringLiteral("Inkwright %1\r\rLicence: GPL-3.0-or-later\r\rBuilt with Qt %2 (running "
                          "on Qt %3), libzip and, where installed, the LibreOffice UNO SDK.")
        .arg(QStringLiteral(INKWRIGHT_VERSION), QStringLiteral(QT_VERSION_STR),
            QString::fromLatin1(qVersion()));
}

HelpWindow::HelpWindow(Dialogs& dialogs, QWidget* parent)
    : QDialog(parent)
{
    // Object names let the window and its page be found by name, for example through findChild.
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Inkwright Help"));
    auto* layout = new QVBoxLayout(this);
    auto* page = new QTextBrowser(this);
    page->setObjectName(QStringLiteral("HelpPage"));
    page->setHtml(HelpPage());
    layout->addWidget(page);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* about
        = buttons->addButton(QStringLiteral("&About Inkwright"), QDialogButtonBox::ActionRole);
    // dialogs is captured by reference, so it must outlive this window's about button.
    connect(about, &QPushButton::clicked, this, [&dialogs] { ShowNotice(dialogs, AboutText()); });
    // The Close button reports a rejection, which closes the dialog through reject.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // A starting size in pixels; the user can still change it.
    resize(560, 480);
}

} // namespace inkwright
