/*
 * Shows a preview of a run's outcomes, with nothing written, as a summary line over a read-only
 * four-column table. A button copies the same rows to the clipboard as tab-separated text. The
 * dialog keeps the outcomes in m_outcomes for that button. PreviewStatusText gives the status
 * column for both the table and the copied text.
 */
#include "app/previewdialog.h"

#include "app/outcomecounts.h"
#include "app/renamerun.h"
#include "engine/files/pathhelpers.h"

#include <QClipboard>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace inkwright {

namespace {

QString OneLine(QString text)
{
    // Tabs and line breaks would split the columns or rows of the copied text, so each becomes a
    // space: "a\tb" becomes "a b".
    for (const QChar breaking : { u'\t', u'\n', u'\r' }) {
        text.replace(breaking, u' ');
    }
    return text;
}

QString Summary(const QList<RenameOutcome>& outcomes)
{
    OutcomeCounts counts;
    for (const RenameOutcome& outcome : outcomes) {
        counts.add(outcome);
    }
    return counts.line() + QStringLiteral(". Nothing has been written.");
}

QTableWidgetItem* Cell(const QString& text, const QString& tip)
{
    auto* item = new QTableWidgetItem(text);
    item->setToolTip(tip);
    // Leaving out Qt::ItemIsEditable keeps the cells read-only while still selectable.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QTableWidget* Table(const QList<RenameOutcome>& outcomes, QWidget* parent)
{
    auto* table = new QTableWidget(int(outcomes.size()), 4, parent);
    table->setObjectName(QStringLiteral("PreviewTable"));
    table->setHorizontalHeaderLabels({ QStringLiteral("Source"), QStringLiteral("New name"),
        QStringLiteral("Status"), QStringLiteral("Note") });
    table->verticalHeader()->hide();
    // Long paths are cut in the middle, so both the start and the file name stay visible; the
    // tooltip holds the full text.
    table->setTextElideMode(Qt::ElideMiddle);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    for (int row = 0; row < outcomes.size(); ++row) {
        const RenameOutcome& outcome = outcomes[row];
        table->setItem(row, 0, Cell(outcome.source, outcome.source));
        // The cell shows only the target's file name, and its full path goes in the tooltip.
        table->setItem(row, 1, Cell(FileNameOf(outcome.target), outcome.target));
        const QString status = PreviewStatusText(outcome);
        table->setItem(row, 2, Cell(status, status));
        table->setItem(row, 3, Cell(outcome.notes(), outcome.notes()));
    }
    return table;
}

} // namespace

PreviewDialog::PreviewDialog(const QList<RenameOutcome>& outcomes, QWidget* parent)
    : QDialog(parent)
    , m_outcomes(outcomes)
{
    setWindowTitle(QStringLiteral("Preview new names"));
    setObjectName(QStringLiteral("PreviewDialog"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(Summary(outcomes), this));
    layout->addWidget(Table(outcomes, this));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton* copy
        = buttons->addButton(QStringLiteral("&Copy as text"), QDialogButtonBox::ActionRole);
    connect(copy, &QPushButton::clicked, this, &PreviewDialog::copyTable);
    // The Close button's role makes the box emit rejected, which closes the dialog.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(760, 420);
}

void PreviewDialog::copyTable() const
{
    QGuiApplication::clipboard()->setText(PreviewTableText(m_outcomes));
}

QString PreviewStatusText(const RenameOutcome& outcome)
{
    switch (outcome.status) {
    case RenameStatus::Renamed:
        return outcome.notes().isEmpty() ? QStringLiteral("renamed")
                                         : QStringLiteral("renamed, with a note");
    case RenameStatus::OwnName:
        return QStringLiteral("own name");
    case RenameStatus::Skipped:
        return QStringLiteral("already copied");
    case RenameStatus::Failed:
        break;
    }
    // A failed outcome with no listed failures shows as plain "failed".
    if (outcome.failures.isEmpty()) {
        return QStringLiteral("failed");
    }
    return QStringLiteral("failed: ") + FailureReasons(outcome);
}

QString PreviewTableText(const QList<RenameOutcome>& outcomes)
{
    QStringList lines { QStringLiteral("Source\tNew name\tStatus\tNote") };
    for (const RenameOutcome& outcome : outcomes) {
        lines << OneLine(outcome.source) + u'\t' + OneLine(outcome.target) + u'\t'
                + OneLine(PreviewStatusText(outcome)) + u'\t' + OneLine(outcome.notes());
    }
    // The join puts no newline after the last row, so one is appended and every line ends with
    // one.
    return lines.join(u'\n') + u'\n';
}

} // namespace inkwright
