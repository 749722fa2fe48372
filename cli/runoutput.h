#pragma once

#include "engine/rename/renameoutcome.h"

#include <QElapsedTimer>
#include <QIODevice>

#include <optional>

namespace inkwright {

// How the command line shows a run.
struct OutputStyle
{
    // Records end with NUL and paths are written as they are, without escapes.
    bool nullSeparated = false;
    // No records on standard output, no progress and no summary.
    bool quiet = false;
    // Every failed step with its procedure and statement after the plain line.
    bool verbose = false;
    // Standard error is a terminal: a progress line rewritten in place and a summary at the end.
    bool terminal = false;
    // The summary tells what a real run would do.
    bool dryRun = false;
    // The report takes standard output, so the records are not written there.
    bool reportOnOutput = false;
};

// Writes what a run did: one record per document on standard output, one plain line per
// document that did not get its words on standard error, and on a terminal the progress and
// the summary.
class RunOutput
{
public:
    // `total`: how many documents the run has; nothing when its lists are read as it goes.
    RunOutput(QIODevice& out, QIODevice& err, OutputStyle style, std::optional<qsizetype> total);

    void show(const RenameOutcome& outcome);
    // A warning that is no document's, such as a journal that cannot be written.
    void warn(const QString& message);
    // The summary, on a terminal.
    void finish();

    bool someFailed() const { return m_failed > 0; }

private:
    void writeRecord(const RenameOutcome& outcome);
    void writeFailure(const RenameOutcome& outcome);
    void writeNotice(const RenameOutcome& outcome);
    void writeError(const QByteArray& line);
    void showProgress(bool now);

    QIODevice& m_out;
    QIODevice& m_err;
    OutputStyle m_style;
    std::optional<qsizetype> m_total;
    qsizetype m_done = 0;
    qsizetype m_renamed = 0;
    qsizetype m_ownName = 0;
    qsizetype m_failed = 0;
    qsizetype m_skipped = 0;
    bool m_progressShown = false;
    QElapsedTimer m_sinceProgress;
};

// `count` with thousands separated by commas: 100,000.
QString GroupedNumber(qsizetype count);

} // namespace inkwright
