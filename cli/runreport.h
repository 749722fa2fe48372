#pragma once

#include "engine/rename/renameoutcome.h"
#include "runtime/runtimeerror.h"

#include <QFile>
#include <QIODevice>
#include <QString>

#include <memory>

namespace inkwright {

// The report of a run (--report): every outcome in the journal's format, in a file made anew or
// on standard output.
class RunReport
{
public:
    // The report for `path` ("-": `out`), its copy columns filled unless `dryRun`. Throws
    // ReportExists when `path` names a file that exists, RunTimeError when it cannot be created.
    RunReport(const QString& path, QIODevice& out, bool dryRun);
    ~RunReport();
    RunReport(const RunReport&) = delete;
    RunReport& operator=(const RunReport&) = delete;

    // Writes the header. Throws RunTimeError when it cannot be written.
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
    bool m_dryRun;
};

// A report never replaces a file: a source of the run could be named by mistake.
class ReportExists : public RunTimeError
{
public:
    explicit ReportExists(const QString& path);
};

} // namespace inkwright
