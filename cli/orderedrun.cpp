#include "cli/orderedrun.h"

#include "runtime/runtimeerror.h"

#include <condition_variable>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

namespace inkwright {

namespace {

// A document read ahead into the scratch copy of `writer`, or a file left unread.
struct Read
{
    DocumentReading reading;
    std::optional<RenameOutcome> unread;
    std::size_t writer = 0;
};

// Hands the files of the list to the reading threads, each with a free writer, and their
// readings back to the calling thread in list order.
class Handover
{
public:
    Handover(FileSource& files, std::size_t writers)
        : m_files(files)
    {
        for (std::size_t writer = 0; writer < writers; ++writer) {
            m_free.push_back(writer);
        }
    }

    struct Job
    {
        qsizetype index = 0;
        ListedFile file;
        std::size_t writer = 0;
    };

    // The next file to read and a free writer to read it into; nothing once the list has ended
    // or the run stopped. Files are taken in list order, so the writers in use always hold the
    // files just after the last one published.
    std::optional<Job> take()
    {
        const auto writer = takeWriter();
        if (!writer) {
            return std::nullopt;
        }
        // The list may wait for its next line: only the takers wait with it.
        const std::lock_guard listLock(m_listMutex);
        if (!m_listEnded) {
            try {
                if (auto file = m_files.next()) {
                    return Job { m_taken++, std::move(*file), *writer };
                }
            } catch (const RunTimeError&) {
                m_listError = std::current_exception();
            }
            m_listEnded = true;
            endList(m_taken);
        }
        release(*writer);
        return std::nullopt;
    }

    void handOver(qsizetype index, Read read)
    {
        const std::lock_guard lock(m_mutex);
        m_read.emplace(index, std::move(read));
        m_changed.notify_all();
    }

    // Waits for the readings of the `size` files from `first` on, fewer at the end of the list.
    std::vector<Read> awaitGroup(qsizetype first, qsizetype size)
    {
        std::unique_lock lock(m_mutex);
        const auto last = [&] { return m_end ? qMin(first + size, *m_end) : first + size; };
        m_changed.wait(lock, [&] {
            const qsizetype end = qMax(first, last());
            return std::distance(m_read.lower_bound(first), m_read.lower_bound(end)) == end - first;
        });
        std::vector<Read> group;
        for (qsizetype index = first; index < last(); ++index) {
            group.push_back(std::move(m_read.extract(index).mapped()));
        }
        return group;
    }

    void release(std::size_t writer)
    {
        const std::lock_guard lock(m_mutex);
        m_free.push_back(writer);
        m_changed.notify_all();
    }

    // No file is taken any more.
    void stop()
    {
        const std::lock_guard lock(m_mutex);
        m_stopped = true;
        m_changed.notify_all();
    }

    // The readings handed over and not taken; call once the reading threads have ended.
    std::vector<Read> untaken()
    {
        std::vector<Read> reads;
        for (auto& [index, read] : m_read) {
            reads.push_back(std::move(read));
        }
        m_read.clear();
        return reads;
    }

    // Throws what stopped the list, if anything did; call once the reading threads have ended.
    void rethrowListError() const
    {
        if (m_listError) {
            std::rethrow_exception(m_listError);
        }
    }

private:
    std::optional<std::size_t> takeWriter()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_end || m_stopped || !m_free.empty(); });
        if (m_end || m_stopped) {
            return std::nullopt;
        }
        const std::size_t writer = m_free.back();
        m_free.pop_back();
        return writer;
    }

    void endList(qsizetype end)
    {
        const std::lock_guard lock(m_mutex);
        m_end = end;
        m_changed.notify_all();
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::size_t> m_free;
    std::map<qsizetype, Read> m_read;
    // The index after the last file, once the list has ended.
    std::optional<qsizetype> m_end;
    bool m_stopped = false;

    std::mutex m_listMutex;
    FileSource& m_files;
    qsizetype m_taken = 0;
    bool m_listEnded = false;
    std::exception_ptr m_listError;
};

RenameServices servicesOf(WordAutomation& word, ResultWriter& writer, const OrderedRunTools& tools)
{
    return { word, tools.choices, tools.errors, writer, HostPathStyle(), CodePage::system(),
        tools.ledger };
}

// A group sync that fails leaves each copy to the writer's own sync when it is published, which
// fails for the copies whose data did not reach the disk and says so in their outcomes.
void syncForPublishing(ResultWriter& writer, FileSystemSync& sync)
{
    try {
        writer.syncScratchCopy(sync);
    } catch (const RunTimeError&) { }
}

void renameOneAfterTheOther(
    FileSource& files, int x, int y, const OrderedRunTools& tools, const OutcomeTaker& done)
{
    RenameServices services = servicesOf(*tools.words.front(), *tools.writers.front(), tools);
    while (const auto file = files.next()) {
        const RenameOutcome outcome
            = file->read() ? RenameFile(file->path, x, y, services) : UnreadOutcome(*file);
        if (!done(outcome)) {
            return;
        }
    }
}

// The reading threads of a run; as many as can be started. They end with it, taking no file
// after that.
class ReadingThreads
{
public:
    ReadingThreads(Handover& handover, int x, int y, const OrderedRunTools& tools)
        : m_handover(handover)
    {
        for (WordAutomation* word : tools.words) {
            try {
                m_threads.emplace_back([&, word, x, y] { readAll(handover, *word, x, y, tools); });
            } catch (const std::system_error&) {
                break;
            }
        }
    }

    ~ReadingThreads() { end(); }
    ReadingThreads(const ReadingThreads&) = delete;
    ReadingThreads& operator=(const ReadingThreads&) = delete;

    bool none() const { return m_threads.empty(); }

    void end()
    {
        m_handover.stop();
        m_threads.clear();
    }

private:
    static void readAll(
        Handover& handover, WordAutomation& word, int x, int y, const OrderedRunTools& tools)
    {
        while (auto job = handover.take()) {
            Read read { {}, std::nullopt, job->writer };
            if (job->file.read()) {
                RenameServices services = servicesOf(word, *tools.writers[job->writer], tools);
                read.reading = ReadDocument(job->file.path, x, y, services);
            } else {
                read.unread = UnreadOutcome(job->file);
            }
            handover.handOver(job->index, std::move(read));
        }
    }

    Handover& m_handover;
    std::vector<std::jthread> m_threads;
};

// Publishes the group's copies in list order; false when `done` stopped the run, the copies
// after the one it stopped at then dropped.
bool publishGroup(std::vector<Read>& group, Handover& handover, const OrderedRunTools& tools,
    const OutcomeTaker& done)
{
    FileSystemSync sync;
    for (const Read& read : group) {
        if (!read.unread) {
            syncForPublishing(*tools.writers[read.writer], sync);
        }
    }
    for (std::size_t i = 0; i < group.size(); ++i) {
        const Read& read = group[i];
        ResultWriter& writer = *tools.writers[read.writer];
        // Publishing does not use the word processor.
        RenameServices services = servicesOf(*tools.words.front(), writer, tools);
        const RenameOutcome outcome
            = read.unread ? *read.unread : PublishCopy(read.reading, services);
        handover.release(read.writer);
        if (!done(outcome)) {
            for (std::size_t dropped = i + 1; dropped < group.size(); ++dropped) {
                tools.writers[group[dropped].writer]->removeScratchCopy();
            }
            return false;
        }
    }
    return true;
}

} // namespace

RenameOutcome UnreadOutcome(const ListedFile& file)
{
    if (file.copied) {
        return { file.path, file.copied->target, RenameStatus::Skipped, file.copied->words, {}, {},
            file.copied->copy };
    }
    return { file.path, QString(), RenameStatus::Failed, QString(),
        { RenameFailure { std::nullopt, QString(), 0, file.refusal, file.refusal } } };
}

void RenameInListOrder(
    FileSource& files, int x, int y, const OrderedRunTools& tools, const OutcomeTaker& done)
{
    if (tools.words.size() == 1) {
        renameOneAfterTheOther(files, x, y, tools, done);
        return;
    }
    // Half the writers, so that the reading threads fill the other half while a group is synced.
    const qsizetype groupSize = qsizetype(tools.writers.size() + 1) / 2;
    Handover handover(files, tools.writers.size());
    ReadingThreads threads(handover, x, y, tools);
    if (threads.none()) {
        renameOneAfterTheOther(files, x, y, tools, done);
        return;
    }
    for (qsizetype first = 0;;) {
        std::vector<Read> group = handover.awaitGroup(first, groupSize);
        if (group.empty() || !publishGroup(group, handover, tools, done)) {
            break;
        }
        first += qsizetype(group.size());
    }
    threads.end();
    for (const Read& read : handover.untaken()) {
        tools.writers[read.writer]->removeScratchCopy();
    }
    handover.rethrowListError();
}

} // namespace inkwright
