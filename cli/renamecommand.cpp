#include "cli/renamecommand.h"

#include "cli/commandhelp.h"
#include "cli/commandline.h"
#include "engine/rename/dryrunresultwriter.h"
#include "engine/rename/fileresultwriter.h"
#include "engine/rename/renamefile.h"
#include "runtime/errorreport.h"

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
        if (outcome.status == RenameStatus::Failed || !outcome.hasCopy()) {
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
