#include "cli/orderedrun.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

namespace inkwright {

namespace {

struct Read
{
    DocumentReading reading;
    std::size_t writer = 0;
};

class Handover
{
public:
    Handover(qsizetype count, std::size_t writers)
        : m_count(count)
    {
        for (std::size_t writer = 0; writer < writers; ++writer) {
            m_free.push_back(writer);
        }
    }

    struct Job
    {
        qsizetype index = 0;
        std::size_t writer = 0;
    };

    // The next document to read and a free writer to read it into; nothing when every document
    // is taken. Documents are taken in list order, so the writers in use always hold the
    // documents just after the last one published.
    std::optional<Job> take()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_next == m_count || !m_free.empty(); });
        if (m_next == m_count) {
            return std::nullopt;
        }
        const std::size_t writer = m_free.back();
        m_free.pop_back();
        return Job { m_next++, writer };
    }

    void handOver(qsizetype index, Read read)
    {
        const std::lock_guard lock(m_mutex);
        m_read.emplace(index, std::move(read));
        m_changed.notify_all();
    }

    // Waits for the readings of the `size` documents from `first` on.
    std::vector<Read> awaitGroup(qsizetype first, qsizetype size)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] {
            const auto end = m_read.lower_bound(first + size);
            return std::distance(m_read.lower_bound(first), end) == size;
        });
        std::vector<Read> group;
        for (qsizetype index = first; index < first + size; ++index) {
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

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    const qsizetype m_count;
    qsizetype m_next = 0;
    std::vector<std::size_t> m_free;
    std::map<qsizetype, Read> m_read;
};

// A group sync that fails leaves each copy to the writer's own sync when it is published, which
// fails for the copies whose data did not reach the disk and says so in their outcomes.
void syncForPublishing(ResultWriter& writer, FileSystemSync& sync)
{
    try {
        writer.syncScratchCopy(sync);
    } catch (const RunTimeError&) { }
}

void renameOneAfterTheOther(const QStringList& files, int x, int y, const OrderedRunTools& tools,
    const std::function<void(const RenameOutcome&)>& done)
{
    RenameServices services { *tools.words.front(), tools.choices, tools.errors,
        *tools.writers.front() };
    for (const QString& file : files) {
        done(RenameFile(file, x, y, services));
    }
}

} // namespace

void RenameInListOrder(const QStringList& files, int x, int y, const OrderedRunTools& tools,
    const std::function<void(const RenameOutcome&)>& done)
{
    if (tools.words.size() == 1) {
        renameOneAfterTheOther(files, x, y, tools, done);
        return;
    }
    // Half the writers, so that the reading threads fill the other half while a group is synced.
    const qsizetype groupSize = qsizetype(tools.writers.size() + 1) / 2;
    Handover handover(files.size(), tools.writers.size());
    std::vector<std::jthread> threads;
    for (WordAutomation* word : tools.words) {
        threads.emplace_back([&, word] {
            while (const auto job = handover.take()) {
                RenameServices services { *word, tools.choices, tools.errors,
                    *tools.writers[job->writer] };
                handover.handOver(
                    job->index, { ReadDocument(files[job->index], x, y, services), job->writer });
            }
        });
    }
    for (qsizetype first = 0; first < files.size();) {
        std::vector<Read> group = handover.awaitGroup(first, qMin(groupSize, files.size() - first));
        FileSystemSync sync;
        for (const Read& read : group) {
            syncForPublishing(*tools.writers[read.writer], sync);
        }
        for (const Read& read : group) {
            // Publishing does not use the word processor.
            RenameServices services { *tools.words.front(), tools.choices, tools.errors,
                *tools.writers[read.writer] };
            const RenameOutcome outcome = PublishCopy(read.reading, services);
            handover.release(read.writer);
            done(outcome);
        }
        first += qsizetype(group.size());
    }
}

} // namespace inkwright
