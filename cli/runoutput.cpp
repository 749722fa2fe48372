/*
 * Turns each outcome of a run, as it is taken, into output: a record line on the output stream,
 * failure and notice lines on the error stream, and a running count on a terminal. show() counts
 * the outcome by its status, writes its lines and then redraws the count; finish() writes the
 * closing summary from those counts. writeError() clears a count that is on screen before each
 * error line, so the two never share a line. The count is redrawn at most once every 100 ms,
 * except for the outcome that reaches a known total.
 */
#include "cli/runoutput.h"

#include "engine/files/pathbytes.h"

#include <QLocale>

namespace inkwright {

namespace {

constexpr int ProgressIntervalMs = 100;

// Puts the cursor back to the start of the line and clears it.
constexpr char ClearLine[] = "\r\x1b[K";

} // namespace

QString GroupedNumber(qsizetype count)
{
    // A fixed English locale groups digits the same way whatever the user's locale, so 1234567
    // becomes "1,234,567".
    QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale.toString(qlonglong(count));
}

RunOutput::RunOutput(
    QIODevice& out, QIODevice& err, OutputStyle style, std::optional<qsizetype> total)
    : m_out(out)
    , m_err(err)
    , m_style(style)
    , m_total(total)
{
    m_sinceProgress.start();
}

void RunOutput::show(const RenameOutcome& outcome)
{
    ++m_done;
    switch (outcome.status) {
    case RenameStatus::Renamed:
        ++m_renamed;
        writeNotice(outcome);
        break;
    case RenameStatus::OwnName:
        ++m_ownName;
        writeNotice(outcome);
        break;
    case RenameStatus::Failed:
        ++m_failed;
        writeFailure(outcome);
        break;
    case RenameStatus::Skipped:
        ++m_skipped;
        break;
    }
    // The record is left out when quiet, or when the style says the report goes to the output
    // stream, so that the two never interleave there.
    if (!m_style.quiet && !m_style.reportOnOutput) {
        writeRecord(outcome);
    }
    // With a total of 5, the fifth outcome draws the count at once, whatever the interval, so the
    // last count always shows. With no total the comparison is never true and the count is never
    // forced.
    showProgress(m_done == m_total);
}

void RunOutput::writeRecord(const RenameOutcome& outcome)
{
    if (m_style.nullSeparated) {
        const QByteArray target = outcome.hasCopy() ? BytesOfPath(outcome.target) : "(no copy)";
        m_out.write(BytesOfPath(outcome.source) + " -> " + target + '\0');
    } else {
        const QByteArray target = outcome.hasCopy() ? EscapedPath(outcome.target) : "(no copy)";
        m_out.write(EscapedPath(outcome.source) + " -> " + target + '\n');
    }
}

void RunOutput::writeFailure(const RenameOutcome& outcome)
{
    // A failure with no recorded failures goes through the notice path, which writes a line only
    // when the outcome carries a note (or, in verbose mode, a page that was not laid out).
    if (outcome.failures.isEmpty()) {
        writeNotice(outcome);
        return;
    }
    const QByteArray source = EscapedPath(outcome.source);
    writeError("inkwright-rename: " + source + ": " + EscapedPath(outcome.failures.first().reason));
    // By default only the first failure's reason is shown. Verbose mode adds one line for each
    // failure, giving its procedure and statement.
    if (!m_style.verbose) {
        return;
    }
    for (const RenameFailure& failure : outcome.failures) {
        writeError(QStringLiteral("inkwright-rename: %1:   in %2 at line %3: ")
                       .arg(QString::fromUtf8(source), failure.procedure)
                       .arg(failure.statement)
                       .toUtf8()
            + EscapedPath(failure.description.simplified()));
    }
}

// A copy made not quite as asked says so (the page asked for does not exist, no "!" name of the
// words was left). A page taken from the recorded breaks may not be the page a word processor
// shows; worth a line when the user asked for detail.
void RunOutput::writeNotice(const RenameOutcome& outcome)
{
    if (!outcome.note.isEmpty() || (m_style.verbose && !outcome.pageNotLaidOut.isEmpty())) {
        writeError("inkwright-rename: " + EscapedPath(outcome.source) + ": "
            + EscapedPath(outcome.reason()));
    }
}

void RunOutput::warn(const QString& message)
{
    writeError("inkwright-rename: " + message.toUtf8());
}

void RunOutput::writeError(const QByteArray& line)
{
    if (m_progressShown) {
        m_err.write(ClearLine);
        m_progressShown = false;
    }
    m_err.write(line + '\n');
}

void RunOutput::showProgress(bool now)
{
    if (!m_style.terminal || m_style.quiet) {
        return;
    }
    if (!now && m_sinceProgress.elapsed() < ProgressIntervalMs) {
        return;
    }
    m_sinceProgress.restart();
    m_err.write(ClearLine);
    const QString total = m_total ? QStringLiteral(" / ") + GroupedNumber(*m_total) : QString();
    m_err.write((GroupedNumber(m_done) + total).toUtf8());
    m_progressShown = true;
}

void RunOutput::finish()
{
    if (!m_style.terminal || m_style.quiet) {
        return;
    }
    const QString documents
        = m_done == 1 ? QStringLiteral("document") : QStringLiteral("documents");
    const QString renamed
        = m_style.dryRun ? QStringLiteral("would be renamed") : QStringLiteral("renamed");
    // The skipped clause appears only when some files were skipped, for example ", 3 already
    // copied".
    const QString skipped = m_skipped == 0
        ? QString()
        : QStringLiteral(", %1 already copied").arg(GroupedNumber(m_skipped));
    writeError(QStringLiteral("%1 %2: %3 %4, %5 under their own names, %6 failed%7")
                   .arg(GroupedNumber(m_done), documents, GroupedNumber(m_renamed), renamed,
                       GroupedNumber(m_ownName), GroupedNumber(m_failed), skipped)
                   .toUtf8());
}

} // namespace inkwright
