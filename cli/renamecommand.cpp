#include "cli/renamecommand.h"

#include "buildconfig.h"
#include "cli/commandhelp.h"
#include "cli/commandline.h"
#include "cli/filelist.h"
#include "cli/orderedrun.h"
#include "cli/resumedfiles.h"
#include "cli/runlimits.h"
#include "cli/runoutput.h"
#include "cli/runreport.h"
#include "cli/undocommand.h"
#include "engine/journal/copiedindex.h"
#include "engine/journal/runjournal.h"
#include "engine/rename/dryrunresultwriter.h"
#include "engine/rename/fileresultwriter.h"
#include "runtime/errorreport.h"

#include <QDateTime>
#include <QDir>
#include <QThread>

#include <algorithm>
#include <limits>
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

std::size_t jobsFor(const RenameRequest& request)
{
    return std::size_t(request.jobs > 0 ? request.jobs : qMax(1, QThread::idealThreadCount()));
}

// The readers and writers of a run: as many as asked for (and as there are files, where they
// are all known), as many as the process's limits leave room for.
RunSize sizeOf(const RenameRequest& request)
{
    const std::size_t known = request.filesFrom.isEmpty()
        ? std::size_t(qMax<qsizetype>(request.files.size(), 1))
        : std::numeric_limits<std::size_t>::max();
    const std::size_t readers = std::min(jobsFor(request), known);
    if (readers == 1) {
        return {};
    }
    const RunSize wanted { readers, std::min(ReadAhead, known) };
    return FitRunToRoom(wanted, CurrentProcessRoom(), MeasuredRunCosts(request.engine));
}

// What a run reads and writes with: a word processor per reading thread, and a writer for each
// document in flight.
class RunTools
{
public:
    RunTools(const RenameRequest& request, const FixedChoices& choices, const WordMaker& makeWord)
        : m_choices(choices)
    {
        const RunSize size = sizeOf(request);
        for (std::size_t i = 0; i < size.readers; ++i) {
            m_words.push_back(makeWord(request.engine));
        }
        for (std::size_t i = 0; i < size.writers; ++i) {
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

// What a later run must have been asked for to resume from this one; "--to out/" and
// "--to out" name one destination.
RunSettings settingsOf(const RenameRequest& request)
{
    const QString destination
        = request.destination.isEmpty() ? QString() : QDir::cleanPath(request.destination);
    return { IndexOf(request.mode), request.words, request.page, destination };
}

// The files a run takes: those its lists name, in its shard, each marked with the copy an
// earlier run made of it when the run resumes.
class RunFiles
{
public:
    // Throws RunTimeError when a list or, for a resumed run, a journal cannot be read.
    RunFiles(const RenameRequest& request, QIODevice& in)
        : m_listed(request.files, request.filesFrom, in, request.nullSeparated)
        , m_source(&m_listed)
    {
        if (request.shard) {
            m_source = &m_shard.emplace(*m_source, *request.shard);
        }
        if (request.resume) {
            m_source = &m_resumed.emplace(*m_source, copiedBefore(request));
        }
    }

    FileSource& source() { return *m_source; }

private:
    static CopiedIndex copiedBefore(const RenameRequest& request)
    {
        try {
            return CopiedIndex::FromJournals(RunsFolder(), settingsOf(request));
        } catch (const RunTimeError& error) {
            throw RunTimeError(error.description()
                + QStringLiteral("; --resume reads every journal in ") + RunsFolder());
        }
    }

    RequestedFiles m_listed;
    std::optional<ShardFiles> m_shard;
    std::optional<ResumedFiles> m_resumed;
    FileSource* m_source;
};

// The journal of a run that writes copies; none for a dry run or with --no-journal. Throws
// RunTimeError when no journal can be kept.
std::unique_ptr<RunJournal> beginJournal(const RenameRequest& request)
{
    if (request.dryRun || request.noJournal) {
        return nullptr;
    }
    try {
        RunJournal::CheckFolder(RunsFolder());
    } catch (const RunTimeError& error) {
        throw RunTimeError(error.description()
            + QStringLiteral("; no run journal can be kept (--no-journal runs without one)"));
    }
    return std::make_unique<RunJournal>(RunsFolder(), settingsOf(request));
}

// Keeps the records of one run in the journal and the report. A journal that cannot be written
// stops the run before its next copy (the copy whose record failed is never named); a report
// that could not be written fails the run without stopping it.
class Records
{
public:
    Records(RunJournal* journal, std::unique_ptr<RunReport> report, RunOutput& output)
        : m_journal(journal)
        , m_report(std::move(report))
        , m_output(output)
    {
        keepReport([&] { m_report->begin(); });
    }

    // False once the journal failed: the run must stop.
    bool record(const RenameOutcome& outcome)
    {
        writeJournal([&] { m_journal->record(outcome); });
        keepReport([&] { m_report->record(outcome); });
        return !journalFailed();
    }

    void finish()
    {
        writeJournal([&] { m_journal->finish(); });
        keepReport([&] { m_report->finish(); });
        if (journalFailed()) {
            m_output.warn(m_journal->failure() + QStringLiteral("; the run stopped there"));
        }
    }

    bool failed() const { return m_reportFailed || journalFailed(); }

private:
    bool journalFailed() const { return m_journal && !m_journal->failure().isEmpty(); }

    // The journal keeps its failure, said once when the run ends.
    template<typename Write> void writeJournal(Write write)
    {
        try {
            if (m_journal) {
                write();
            }
        } catch (const RunTimeError&) {
            return;
        }
    }

    template<typename Write> void keepReport(Write write)
    {
        if (!m_report) {
            return;
        }
        try {
            write();
        } catch (const RunTimeError& error) {
            m_output.warn(error.description() + QStringLiteral("; the run goes on without it"));
            m_report.reset();
            m_reportFailed = true;
        }
    }

    RunJournal* m_journal;
    std::unique_ptr<RunReport> m_report;
    RunOutput& m_output;
    bool m_reportFailed = false;
};

// The report the request asks for; none when it asks for none.
std::unique_ptr<RunReport> createReport(const RenameRequest& request, QIODevice& out)
{
    return request.report.isEmpty()
        ? nullptr
        : std::make_unique<RunReport>(request.report, out,
            ReportStyle { request.reportFormat, request.dryRun,
                request.shard ? ShardText(*request.shard) : QString() });
}

int renameAll(const RenameRequest& request, FileSource& files, std::unique_ptr<RunReport> report,
    const CommandStreams& streams, const WordMaker& makeWord)
{
    const OutputStyle style { request.nullSeparated, request.quiet, request.verbose,
        streams.errorsOnTerminal, request.dryRun, request.report == u'-' };
    const bool allKnown = request.filesFrom.isEmpty() && !request.shard;
    RunOutput output(streams.out, streams.err, style,
        allKnown ? std::optional<qsizetype>(request.files.size()) : std::nullopt);
    std::unique_ptr<RunJournal> journal;
    try {
        journal = beginJournal(request);
    } catch (const RunTimeError& error) {
        output.warn(error.description());
        return ExitSomeFailed;
    }
    Records records(journal.get(), std::move(report), output);

    const FixedChoices choices(request);
    RunTools tools(request, choices, makeWord);
    OrderedRunTools runTools = tools.tools();
    runTools.ledger = journal.get();
    const auto show = [&](const RenameOutcome& outcome) {
        const bool goOn = records.record(outcome);
        output.show(outcome);
        return goOn;
    };
    bool listFailed = false;
    try {
        RenameInListOrder(files, request.words, request.page, runTools, show);
    } catch (const RunTimeError& error) {
        output.warn(error.description() + QStringLiteral("; the run stopped there"));
        listFailed = true;
    }
    records.finish();
    output.finish();
    const bool failed = output.someFailed() || records.failed() || listFailed;
    return failed ? ExitSomeFailed : ExitSuccess;
}

void writeError(const CommandStreams& streams, const RunTimeError& error)
{
    streams.err.write("inkwright-rename: " + error.description().toUtf8() + '\n');
}

// Opens the lists, reads the journals to resume from and makes the report before any document
// is read: a list, journal or report that cannot be opened fails the run, a report that would
// replace a file is bad usage.
int rename(const RenameRequest& request, const CommandStreams& streams, const WordMaker& makeWord)
{
    std::unique_ptr<RunFiles> files;
    std::unique_ptr<RunReport> report;
    try {
        files = std::make_unique<RunFiles>(request, streams.in);
        report = createReport(request, streams.out);
    } catch (const ReportExists& error) {
        writeError(streams, error);
        return ExitUsage;
    } catch (const RunTimeError& error) {
        writeError(streams, error);
        return ExitSomeFailed;
    }
    return renameAll(request, files->source(), std::move(report), streams, makeWord);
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
    return rename(*request, streams, makeWord);
}

} // namespace inkwright
