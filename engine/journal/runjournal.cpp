#include "engine/journal/runjournal.h"

namespace inkwright {

RunJournal::RunJournal(QString folder)
    : m_folder(std::move(folder))
{ }

void RunJournal::CheckFolder(const QString& folder)
{
    OpenRunsFolder(folder);
}

void RunJournal::recordBeforeNaming(const RenameOutcome& outcome, const CopyIdentity& identity)
{
    append(FormatJournalRow(RowOf(outcome, identity)));
}

void RunJournal::record(const RenameOutcome& outcome)
{
    if (outcome.hasCopy()) {
        return;
    }
    const QByteArray row = FormatJournalRow(RowOf(outcome, std::nullopt));
    if (m_file) {
        m_file->append(row);
    } else {
        m_held += row;
    }
}

void RunJournal::finish()
{
    if (m_file) {
        m_file->finish();
    }
}

// The first copy makes the journal; its row goes with the held ones, in one write.
void RunJournal::append(const QByteArray& lines)
{
    if (!m_file) {
        const FileDescriptor runs = OpenRunsFolder(m_folder);
        QString path;
        FileDescriptor fd = CreateNextJournal(runs.get(), m_folder, path);
        m_file.emplace(std::move(fd), path, JournalFile::Copies::Described);
        m_path = path;
        m_file->append(std::exchange(m_held, {}) + lines);
        return;
    }
    m_file->append(lines);
}

} // namespace inkwright
