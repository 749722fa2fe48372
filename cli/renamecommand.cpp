#include "cli/renamecommand.h"

#include "buildconfig.h"
#include "cli/commandhelp.h"
#include "cli/commandline.h"
#include "cli/filelist.h"
#include "cli/orderedrun.h"
#include "cli/runoutput.h"
#include "cli/undocommand.h"
#include "engine/files/pathbytes.h"
#include "engine/journal/journalfile.h"
#include "engine/journal/runjournal.h"
#include "engine/rename/dryrunresultwriter.h"
#include "engine/rename/fileresultwriter.h"
#include "runtime/errorreport.h"

#include <QDateTime>
#include <QThread>

#include <optional>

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

class NoEvents : public EventPump
{
public:
    void processEvents() override { }
};

int jobsFor(const RenameRequest& request)
{
    return request.jobs > 0 ? request.jobs : qMax(1, QThread::idealThreadCount());
}

// What a run reads and writes with: a word processor per reading thread, and a writer for each
// document in flight.
class RunTools
{
public:
    RunTools(const RenameRequest& request, const FixedChoices& choices, const WordMaker& makeWord,
        qsizetype fileCount)
        : m_choices(choices)
    {
        const qsizetype jobs = qMin<qsizetype>(jobsFor(request), qMax<qsizetype>(fileCount, 1));
        const qsizetype writers
            = jobs == 1 ? 1 : qMin<qsizetype>(qsizetype(ReadAhead), qMax<qsizetype>(fileCount, 1));
        for (qsizetype i = 0; i < jobs; ++i) {
            m_words.push_back(makeWord(request.engine));
        }
        for (qsizetype i = 0; i < writers; ++i) {
            m_writers.push_back(request.dryRun ? std::unique_ptr<ResultWriter>(
                                    std::make_unique<DryRunResultWriter>(m_reserved))
                                               : std::make_unique<FileResultWriter>(m_pump));
        }
    }

    OrderedRunTools tools()
    {
        return { m_choices, m_errors, rawPointers(m_words), rawPointers(m_writers) };
    }

private:
    template<typename T>
    static std::vector<T*> rawPointers(const std::vector<std::unique_ptr<T>>& all)
    {
        std::vector<T*> pointers;
        for (const auto& one : all) {
            pointers.push_back(one.get());
        }
        return pointers;
    }

    const FixedChoices& m_choices;
    NoEvents m_pump;
    // Each document's failures are shown from its outcome, not report by report.
    IgnoringErrorReporter m_errors;
    QSet<QString> m_reserved;
    std::vector<std::unique_ptr<WordAutomation>> m_words;
    std::vector<std::unique_ptr<ResultWriter>> m_writers;
};

// A path with bytes that are not UTF-8 cannot be opened by its text without naming another
// file, so it is refused before anything reads it.
RenameOutcome refusedName(const QString& source)
{
    const QString reason = QStringLiteral("the name is not valid UTF-8; the file was left alone");
    return { source, QString(), RenameStatus::Failed, QString(),
        { RenameFailure { std::nullopt, QString(), 0, reason, reason } } };
}

// The journal of a run that writes copies; none (with a warning) when it cannot be kept.
std::unique_ptr<RunJournal> beginJournal(const RenameRequest& request, RunOutput& output)
{
    if (request.dryRun) {
        return nullptr;
    }
    try {
        RunJournal::CheckFolder(RunsFolder());
        return std::make_unique<RunJournal>(RunsFolder());
    } catch (const RunTimeError& error) {
        output.warn(QStringLiteral("no run journal is kept, so this run cannot be undone: ")
            + error.description());
        return nullptr;
    }
}

// Keeps the records of one run in the journal and the report; a record that cannot be written
// is warned about once and the run goes on.
class Records
{
public:
    Records(
        std::unique_ptr<RunJournal> journal, std::unique_ptr<JournalFile> report, RunOutput& output)
        : m_journal(std::move(journal))
        , m_report(std::move(report))
        , m_output(output)
    { }

    void record(const RenameOutcome& outcome)
    {
        keep(m_journal, [&] { m_journal->record(outcome); });
        keep(m_report, [&] { m_report->record(outcome); });
    }

    void finish()
    {
        keep(m_journal, [&] { m_journal->finish(); });
        keep(m_report, [&] { m_report->finish(); });
    }

private:
    template<typename File, typename Write> void keep(std::unique_ptr<File>& file, Write write)
    {
        if (!file) {
            return;
        }
        try {
            write();
        } catch (const RunTimeError& error) {
            m_output.warn(error.description());
            file.reset();
        }
    }

    std::unique_ptr<RunJournal> m_journal;
    std::unique_ptr<JournalFile> m_report;
    RunOutput& m_output;
};

int renameAll(const RenameRequest& request, const QStringList& files, const CommandStreams& streams,
    const WordMaker& makeWord)
{
    const OutputStyle style { request.nullSeparated, request.quiet, request.verbose,
        streams.errorsOnTerminal };
    RunOutput output(streams.out, streams.err, style, files.size());
    std::unique_ptr<JournalFile> report;
    if (!request.report.isEmpty()) {
        try {
            report = std::make_unique<JournalFile>(request.report, JournalFile::Creation::Replace,
                request.dryRun ? JournalFile::Copies::Empty : JournalFile::Copies::Described);
        } catch (const RunTimeError& error) {
            output.warn(error.description());
            return ExitSomeFailed;
        }
    }
    Records records(beginJournal(request, output), std::move(report), output);

    const FixedChoices choices(request);
    RunTools tools(request, choices, makeWord, files.size());

    const auto show = [&](const RenameOutcome& outcome) {
        records.record(outcome);
        output.show(outcome);
    };
    // Refused names keep their place in the list.
    qsizetype start = 0;
    for (qsizetype i = 0; i <= files.size(); ++i) {
        if (i == files.size() || HasUndecodableBytes(files[i])) {
            RenameInListOrder(
                files.mid(start, i - start), request.words, request.page, tools.tools(), show);
            if (i < files.size()) {
                show(refusedName(files[i]));
            }
            start = i + 1;
        }
    }
    records.finish();
    output.finish();
    return output.someFailed() ? ExitSomeFailed : ExitSuccess;
}

std::optional<QStringList> filesOf(const RenameRequest& request, const CommandStreams& streams)
{
    QStringList files = request.files;
    if (request.filesFrom.isEmpty()) {
        return files;
    }
    try {
        files += ReadFileList(request.filesFrom, streams.in, request.nullSeparated);
    } catch (const RunTimeError& error) {
        streams.err.write("inkwright-rename: " + error.description().toUtf8() + '\n');
        return std::nullopt;
    }
    return files;
}

} // namespace

int RunRenameCommand(
    const QStringList& arguments, const CommandStreams& streams, const WordMaker& makeWord)
{
    QString error;
    const auto request = ParseRenameArguments(arguments, error);
    if (!request) {
        streams.err.write(("inkwright-rename: " + error + "\n\n" + RenameCommandHelp()).toUtf8());
        return ExitUsage;
    }
    if (request->help) {
        streams.out.write(RenameCommandHelp().toUtf8());
        return ExitSuccess;
    }
    if (request->version) {
        streams.out.write("inkwright-rename " INKWRIGHT_VERSION "\n");
        return ExitSuccess;
    }
    if (request->undo) {
        return UndoCommand(request->journal, request->nullSeparated, streams.out, streams.err);
    }
    const auto files = filesOf(*request, streams);
    if (!files) {
        return ExitSomeFailed;
    }
    return renameAll(*request, *files, streams, makeWord);
}

} // namespace inkwright
