/*
 * Writes a run's report. Each outcome becomes one journal row, formatted as a tab-separated line
 * or as a JSON line. The row goes either to a file created for the report alone or to the standard
 * output device that was passed in. The constructor picks the device, begin writes the
 * tab-separated header, record is called once per outcome, and finish puts a report file on the
 * disk. Every write that falls short throws RunTimeError naming the report.
 */
#include "cli/runreport.h"

#include "cli/jsonreport.h"
#include "engine/files/pathbytes.h"
#include "engine/journal/copyfacts.h"
#include "engine/journal/journalfile.h"
#include "runtime/runtimeerror.h"

#include <fcntl.h>
#include <unistd.h>

namespace inkwright {

namespace {

QString escaped(const QString& path)
{
    return QString::fromUtf8(EscapedPath(path));
}

// `path` made anew, never replacing a file (nor following a link to one that does not exist).
std::unique_ptr<QFile> createReportFile(const QString& path)
{
    // O_EXCL makes the open fail with EEXIST on any existing name, a dangling link included; the
    // 0666 mode is reduced by the process umask.
    const int fd = ::open(
        BytesOfPath(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0 && errno == EEXIST) {
        throw ReportExists(path);
    }
    if (fd < 0) {
        throw RunTimeError(
            QStringLiteral("cannot create the report %1: %2").arg(escaped(path), LastErrorText()));
    }
    auto file = std::make_unique<QFile>();
    // QFile takes the descriptor over and closes it when it goes. Being unbuffered, each write
    // reaches the descriptor at once, so write sees its failure.
    file->open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFile::AutoCloseHandle);
    return file;
}

std::optional<CopyIdentity> describedCopy(const RenameOutcome& outcome)
{
    try {
        // A copy the outcome already describes is used as it is; otherwise the target on disk is
        // described now.
        return outcome.copy ? outcome.copy : DescribeCopy(outcome.target);
    } catch (const RunTimeError&) {
        // A copy that cannot be described is reported without its facts.
        return std::nullopt;
    }
}

} // namespace

std::optional<ReportFormat> ParseReportFormat(const QString& text)
{
    if (text == u"tsv") {
        return ReportFormat::TabSeparated;
    }
    if (text == u"jsonl") {
        return ReportFormat::JsonLines;
    }
    return std::nullopt;
}

ReportExists::ReportExists(const QString& path)
    : RunTimeError(escaped(path) + QStringLiteral(" exists: a report never replaces a file"))
{ }

RunReport::RunReport(const QString& path, QIODevice& out, ReportStyle style)
    : m_name(path == u'-' ? QStringLiteral("standard output") : escaped(path))
    , m_file(path == u'-' ? nullptr : createReportFile(path))
    , m_device(m_file ? *m_file : out)
    , m_style(std::move(style))
{ }

RunReport::~RunReport() = default;

void RunReport::begin()
{
    if (m_style.format == ReportFormat::TabSeparated) {
        write(JournalHeader());
    }
}

void RunReport::record(const RenameOutcome& outcome)
{
    const bool describe = !m_style.dryRun && outcome.hasCopy();
    const JournalRow row = RowOf(outcome, describe ? describedCopy(outcome) : std::nullopt);
    write(m_style.format == ReportFormat::JsonLines ? JsonReportLine(row, m_style.shard)
                                                    : FormatJournalRow(row));
}

void RunReport::finish()
{
    if (m_file && ::fsync(m_file->handle()) != 0) {
        throw RunTimeError(
            QStringLiteral("cannot write the report %1: %2").arg(m_name, LastErrorText()));
    }
}

void RunReport::write(const QByteArray& bytes)
{
    if (m_device.write(bytes) != bytes.size()) {
        throw RunTimeError(
            QStringLiteral("cannot write the report %1: %2").arg(m_name, m_device.errorString()));
    }
}

} // namespace inkwright
