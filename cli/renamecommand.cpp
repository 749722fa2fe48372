#include "cli/renamecommand.h"

#include "cli/commandline.h"
#include "engine/rename/dryrunresultwriter.h"
#include "runtime/errorreport.h"
#include "engine/rename/fileresultwriter.h"
#include "engine/rename/renamefile.h"

#include <QRegularExpression>

namespace inkwright {

namespace {

class FixedChoices : public RenameChoices
{
public:
    explicit FixedChoices(const RenameRequest& request)
        : m_request(request)
    { }
    RenameMode renameMode() const override { return m_request.mode; }
    bool saveToFolder() const override { return !m_request.destination.isEmpty(); }
    bool saveBesideOriginal() const override { return m_request.destination.isEmpty(); }
    QString destinationFolder() const override { return m_request.destination; }

private:
    const RenameRequest& m_request;
};

// Writes each report as the box's text on one line.
class StreamErrorReporter : public ErrorReporter
{
public:
    explicit StreamErrorReporter(QTextStream& err)
        : m_err(err)
    { }
    void report(const ErrorReport& report) override
    {
        static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
        m_err << ErrorReportText(report, SupportAddress()).replace(lineBreak, QStringLiteral(" | "))
              << Qt::endl;
    }

private:
    QTextStream& m_err;
};

class NoEvents : public EventPump
{
public:
    void processEvents() override { }
};

int renameAll(
    const RenameRequest& request, QTextStream& out, QTextStream& err, WordAutomation& word)
{
    NoEvents pump;
    FileResultWriter fileWriter(pump);
    DryRunResultWriter dryRunWriter;
    ResultWriter& writer = request.dryRun ? static_cast<ResultWriter&>(dryRunWriter) : fileWriter;
    FixedChoices choices(request);
    StreamErrorReporter errors(err);
    RenameServices services { word, choices, errors, writer };

    int status = ExitSuccess;
    for (const QString& file : request.files) {
        const RenameOutcome outcome = RenameFile(file, request.words, request.page, services);
        out << file << " -> "
            << (outcome.target.isEmpty() ? QStringLiteral("(no copy)") : outcome.target)
            << Qt::endl;
        if (outcome.target.isEmpty() || outcome.errorCount > 0) {
            status = ExitSomeFailed;
        }
    }
    return status;
}

// The caller's word processor, which outlives the command.
class BorrowedWord : public WordAutomation
{
public:
    explicit BorrowedWord(WordAutomation& word)
        : m_word(word)
    { }
    std::unique_ptr<WordApplication> start() override { return m_word.start(); }
    std::unique_ptr<WordApplication> attach() override { return m_word.attach(); }

private:
    WordAutomation& m_word;
};

} // namespace

QString RenameCommandHelp()
{
    return QStringLiteral(
        "Usage: inkwright-rename --mode N --words X [--page Y] (--to DIR | --beside)\n"
        "                        [--dry-run] FILE...\n"
        "\n"
        "Writes a byte-for-byte copy of every FILE under a new name made from its first X\n"
        "words. The files themselves are never changed. A name that is taken gets \"!\"\n"
        "characters before the extension until it is free; no file is ever replaced.\n"
        "\n"
        "Options:\n"
        "  --mode N     where the words are read:\n"
        "                 0 or body    the body, from page 1\n"
        "                 1 or header  the header of the first section\n"
        "                 2 or footer  the footer of the first section\n"
        "                 3 or page2   the body, from page 2\n"
        "                 4 or last    the body, from the last page\n"
        "                 5 or page    the body, from page Y (needs --page)\n"
        "  --words X    how many words form the name; X is a number (2.5 rounds to 2,\n"
        "               3.5 to 4); a document with fewer words keeps its own name\n"
        "  --page Y     the page to read in mode 5 (only with mode 5)\n"
        "  --to DIR     write the copies into the folder DIR\n"
        "  --beside     write each copy into the folder of its original\n"
        "  --dry-run    print the names a real run would use and write nothing\n"
        "  --engine E   the reader: auto (the default: built-in, LibreOffice where that\n"
        "               is needed and installed), native or libreoffice\n"
        "  --help       show this text\n"
        "\n"
        "Output: one line per file, \"SOURCE -> TARGET\" (\"(no copy)\" when none was\n"
        "written), on standard output; each error report on one line on standard error.\n"
        "\n"
        "Exit status: 0 when every file got its copy and no error was reported,\n"
        "1 otherwise, 2 for bad usage.\n"
        "\n"
        "Example:\n"
        "  inkwright-rename --mode body --words 5 --to ~/Renamed ~/Scans/*.docx\n");
}

int RunRenameCommand(
    const QStringList& arguments, QTextStream& out, QTextStream& err, WordAutomation& word)
{
    return RunRenameCommand(arguments, out, err, [&word](WordEngine) {
        return std::unique_ptr<WordAutomation>(std::make_unique<BorrowedWord>(word));
    });
}

int RunRenameCommand(const QStringList& arguments, QTextStream& out, QTextStream& err,
    const std::function<std::unique_ptr<WordAutomation>(WordEngine)>& makeWord)
{
    QString error;
    const auto request = ParseRenameArguments(arguments, error);
    if (!request) {
        err << "inkwright-rename: " << error << "\n\n" << RenameCommandHelp() << Qt::flush;
        return ExitUsage;
    }
    if (request->help) {
        out << RenameCommandHelp() << Qt::flush;
        return ExitSuccess;
    }
    const std::unique_ptr<WordAutomation> word = makeWord(request->engine);
    return renameAll(*request, out, err, *word);
}

} // namespace inkwright
