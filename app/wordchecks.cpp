/*
 * Checks before a run whether a word-processor instance can be started and whether one is already
 * running, and builds the advice shown when none can start. Each check catches std::exception from
 * the automation, so a failure becomes a false result instead of an error. CheckWordInstalled
 * starts an instance and then quits it, while IsWordRunning only attaches.
 */
#include "app/wordchecks.h"

#include <QStringList>

#include <exception>

namespace inkwright {

namespace {

// Paragraphs in these notices are separated by one empty line made of CRLF pairs.
const QString ParagraphBreak = QStringLiteral("\r\n\r\n");

// Turns a failed start into null, so the caller only has to test the pointer.
std::unique_ptr<WordApplication> StartOrNothing(WordAutomation& word)
{
    try {
        return word.start();
    } catch (const std::exception&) {
        return nullptr;
    }
}

void QuitIgnoringErrors(WordApplication& application)
{
    try {
        application.quit();
    } catch (const std::exception&) {
        // The instance was only started to prove it can be; how it ends does not matter.
    }
}

} // namespace

QString WordNotInstalledText()
{
    return QStringList(
        {
            QStringLiteral("Error 842001. A normal instance of Word could not be "
                           "created."),
            QStringLiteral("1. Please make sure Word is installed on this computer."),
            QStringLiteral("2. Please open Word normally and make sure a blank "
                           "document opens immediately without any interrupting "
                           "window (such as an Word file recovery window)."),
            QStringLiteral("3. Please make sure that when you double-click on a DOC "
                           "or DOCX file that Word opens normally without any "
                           "interrupting messages."),
            QStringLiteral("4. All versions of Word are supported by this software "
                           "except for the rare Word Starter and Student editions."),
        })
        .join(ParagraphBreak);
}

bool CheckWordInstalled(WordAutomation& word, Dialogs& dialogs)
{
    const std::unique_ptr<WordApplication> application = StartOrNothing(word);
    if (!application) {
        // The advice is shown only when the start failed; the false result tells the caller to end
        // the program.
        ShowNotice(dialogs, WordNotInstalledText());
        return false;
    }
    QuitIgnoringErrors(*application);
    return true;
}

bool IsWordRunning(WordAutomation& word)
{
    try {
        const std::unique_ptr<WordApplication> running = word.attach();
        // Attaching must succeed and the instance's name must match exactly; any other name counts
        // as not running.
        return running->name() == QStringLiteral("Microsoft Word");
    } catch (const std::exception&) {
        return false;
    }
}

bool CheckWordOpen(WordAutomation& word, Dialogs& dialogs)
{
    if (!IsWordRunning(word)) {
        return false;
    }
    // AskYesNo returns true when the user chooses to proceed, so the answer is negated and true
    // means the run stops. When no instance is running, no question is asked.
    return !AskYesNo(dialogs,
        QStringLiteral("Word may be open. It is recommended that you close Word first. Use "
                       "Ctrl+Alt+Del > Task Manager > WINWORD.EXE if necessary.")
            + ParagraphBreak + QStringLiteral("Would you like to proceed anyway?"));
}

} // namespace inkwright
