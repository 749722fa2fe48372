#pragma once

#include "engine/rename/renameoutcome.h"
#include "runtime/runtimeerror.h"

#include <QFile>
#include <QIODevice>
#include <QString>

#include <memory>
#include <optional>

namespace inkwright {

enum class ReportFormat {
    // The journal's format: a header, then one tab-separated line per document.
    TabSeparated,
    // One JSON object per line and no header, so that the reports of many processes concatenate
    // into one.
    JsonLines,
};

// The format --report-format names: "tsv" or "jsonl".
std::optional<ReportFormat> ParseReportFormat(const QString& text);

// How a report is written.
struct ReportStyle
{
    ReportFormat format = ReportFormat::TabSeparated;
    // A dry run has no copies to describe.
    bool dryRun = false;
    // The shard of the list ("K/N") the run took; empty when it took the whole list.
    QString shard;
};

// The report of a run (--report): every outcome in the journal's format or as JSON lines, in a
// file made anew or on standard output.
class RunReport
{
public:
    // The report for `path` ("-": `out`). Throws ReportExists when `path` names a file that
    // exists, RunTimeError when it cannot be created.
    RunReport(const QString& path, QIODevice& out, ReportStyle style);
    ~RunReport();
    RunReport(const RunReport&) = delete;
    RunReport& operator=(const RunReport&) = delete;

    // Writes the header, if the format has one. Throws RunTimeError when it cannot be written.
    void begin();
    // Throws RunTimeError when the record cannot be written.
    void record(const RenameOutcome& outcome);
    // Writes a report file through to the disk. Throws RunTimeError on failure.
    void finish();

private:
    void write(const QByteArray& bytes);

    QString m_name;
    std::unique_ptr<QFile> m_file;
    QIODevice& m_device;
    ReportStyle m_style;
};

// A report never replaces a file: a source of the run could be named by mistake.
class ReportExists : public RunTimeError
{
public:
    explicit ReportExists(const QString& path);
};

} // namespace inkwright
