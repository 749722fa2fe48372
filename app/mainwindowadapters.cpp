/*
 * Adapts the main window's controls to the interfaces that the rename choices, the rename run and
 * the sample loading work through. Each adapter holds only a reference to the shared
 * MainWindowControls, so every read comes from the live widgets and every write lands on them at
 * once, and the controls must outlive the adapters. RowOutcomeOf turns one document's optional
 * outcome into the icon kind and the text its list row shows.
 */
#include "app/mainwindowadapters.h"

#include "app/destinationfolder.h"
#include "app/progressbar.h"
#include "app/renamemodelist.h"
#include "filelist/filelistview.h"
#include "runtime/legacyerrors.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

namespace inkwright {

MainWindowChoices::MainWindowChoices(const MainWindowControls& controls)
    : m_controls(controls)
{ }

RenameMode MainWindowChoices::renameMode() const
{
    return SelectedRenameMode(*m_controls.renameModeList);
}

bool MainWindowChoices::saveToFolder() const
{
    return m_controls.saveToFolderOption->isChecked();
}

bool MainWindowChoices::saveBesideOriginal() const
{
    return m_controls.saveBesideOriginalOption->isChecked();
}

QString MainWindowChoices::destinationFolder() const
{
    // The edit's text goes through ExpandedDestination on each read, so the edit keeps what was
    // typed.
    return ExpandedDestination(m_controls.destinationFolderEdit->text());
}

MainWindowRunWindow::MainWindowRunWindow(
    const MainWindowControls& controls, PointerSetting& pointer)
    : m_controls(controls)
    , m_pointer(pointer)
{ }

int MainWindowRunWindow::rowCount() const
{
    return m_controls.fileList->rows().count();
}

QString MainWindowRunWindow::rowText(int position) const
{
    // Positions are 1-based and valid from 1 to rowCount(), so on an empty list every position
    // throws.
    if (position < 1 || position > rowCount()) {
        throw LegacyErrors::IndexOutOfBounds();
    }
    return m_controls.fileList->rows().rowText(position);
}

void MainWindowRunWindow::setProgressValue(int value)
{
    m_controls.progressBar->setPercent(value);
}

void MainWindowRunWindow::setProgressText(const QString& text)
{
    m_controls.progressBar->setCaption(text);
}

void MainWindowRunWindow::setPointer(MousePointer pointer)
{
    m_pointer.setPointer(pointer);
}

void MainWindowRunWindow::showWorkingRow(int position)
{
    FileListView& list = *m_controls.fileList;
    list.rows().setOutcome(position, { RowOutcome::Kind::Working, {} });
    // The rows take 1-based positions but the model index is 0-based, so row 3 is scrolled to
    // through index(2).
    list.scrollTo(list.rows().index(position - 1));
}

void MainWindowRunWindow::showOutcome(int position, const std::optional<RenameOutcome>& outcome)
{
    m_controls.fileList->rows().setOutcome(position, RowOutcomeOf(outcome));
}

RowOutcome RowOutcomeOf(const std::optional<RenameOutcome>& outcome)
{
    // No outcome at all shows as a failure with no reasons to list.
    if (!outcome) {
        return { RowOutcome::Kind::Failed, QStringLiteral("Not renamed") };
    }
    const QString notes = outcome->notes();
    switch (outcome->status) {
    case RenameStatus::Renamed:
        if (!notes.isEmpty()) {
            return { RowOutcome::Kind::RenamedWithNote,
                QStringLiteral("Renamed, with a note (%1): %2").arg(notes, outcome->target) };
        }
        return { RowOutcome::Kind::Renamed, QStringLiteral("Renamed: ") + outcome->target };
    case RenameStatus::OwnName:
        return {
            RowOutcome::Kind::OwnName,
            notes.isEmpty()
                ? QStringLiteral("Too few words, copied under its own name: ") + outcome->target
                : QStringLiteral("Copied under its own name (%1): %2").arg(notes, outcome->target)
        };
    // A skipped document gets the renamed icon, since its copy already exists under the target
    // name.
    case RenameStatus::Skipped:
        return { RowOutcome::Kind::Renamed,
            QStringLiteral("Already copied as: ") + outcome->target };
    case RenameStatus::Failed:
        break;
    }
    // Only Failed breaks out of the switch to reach here; a failure that still left a copy adds
    // that copy's name on a second line.
    QString note = QStringLiteral("Failed: ") + FailureReasons(*outcome);
    if (outcome->hasCopy()) {
        note += QStringLiteral("\nCopied as: ") + outcome->target;
    }
    return { RowOutcome::Kind::Failed, note };
}

MainWindowSampleList::MainWindowSampleList(const MainWindowControls& controls)
    : m_controls(controls)
{ }

bool MainWindowSampleList::hasItem(const QString& path) const
{
    return m_controls.fileList->rows().ListHasItem(path);
}

void MainWindowSampleList::append(const QString& path)
{
    m_controls.fileList->rows().append(path);
}

} // namespace inkwright
