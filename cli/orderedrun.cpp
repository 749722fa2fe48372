#include "cli/orderedrun.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace inkwright {

namespace {

class Handover
{
public:
    explicit Handover(qsizetype count)
        : m_count(count)
    { }

    // The next document to read, or -1 when every one is taken.
    qsizetype take()
    {
        const std::lock_guard lock(m_mutex);
        return m_next < m_count ? m_next++ : -1;
    }

    // Hands the reading of document `index` to the publisher and waits until it is published.
    void handOver(qsizetype index, DocumentReading reading, std::size_t worker)
    {
        std::unique_lock lock(m_mutex);
        m_read.emplace(index, Read { std::move(reading), worker });
        m_changed.notify_all();
        m_changed.wait(lock, [&] { return m_published > index; });
    }

    struct Read
    {
        DocumentReading reading;
        std::size_t worker = 0;
    };

    // Waits for the reading of document `index`.
    Read awaitRead(qsizetype index)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_read.count(index) != 0; });
        auto node = m_read.extract(index);
        return std::move(node.mapped());
    }

    void markPublished(qsizetype index)
    {
        const std::lock_guard lock(m_mutex);
        m_published = index + 1;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    const qsizetype m_count;
    qsizetype m_next = 0;
    qsizetype m_published = 0;
    std::map<qsizetype, Read> m_read;
};

} // namespace

void RenameInListOrder(const QStringList& files, int x, int y,
    const std::vector<RenameServices*>& workers,
    const std::function<void(const RenameOutcome&)>& done)
{
    if (workers.size() == 1) {
        for (const QString& file : files) {
            done(RenameFile(file, x, y, *workers.front()));
        }
        return;
    }
    Handover handover(files.size());
    std::vector<std::jthread> threads;
    for (std::size_t worker = 0; worker < workers.size(); ++worker) {
        threads.emplace_back([&, worker] {
            for (qsizetype index = handover.take(); index >= 0; index = handover.take()) {
                handover.handOver(
                    index, ReadDocument(files[index], x, y, *workers[worker]), worker);
            }
        });
    }
    for (qsizetype index = 0; index < files.size(); ++index) {
        Handover::Read read = handover.awaitRead(index);
        const RenameOutcome outcome = PublishCopy(read.reading, *workers[read.worker]);
        handover.markPublished(index);
        done(outcome);
    }
}

} // namespace inkwright
