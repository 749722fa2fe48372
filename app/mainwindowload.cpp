/*
 * Runs the main window's load as a fixed sequence of statements through one StepRunner, so a
 * statement that throws is reported under its own step and the next one still runs. run() goes
 * through the start-up steps, the file list and the rename-mode list, and then the restored
 * choices. It then checks for a word processor and ends the program when none is found. Restoring
 * the mode needs the list filled first. The destination frame's state is read from the radio
 * buttons only after both have been restored.
 */
#include "app/mainwindowload.h"

#include "app/renamemodelist.h"
#include "app/twips.h"
#include "app/wordchecks.h"
#include "engine/files/fileops.h"
#include "filelist/filelistview.h"
#include "platform/windowpointer.h"
#include "runtime/legacyerrors.h"
#include "runtime/procedures.h"
#include "startup/apptitle.h"
#include "startup/programicon.h"
#include "startup/samplefiles.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QWidget>

namespace inkwright {

namespace LoadSteps = Steps::WindowLoad;

MainWindowLoad::MainWindowLoad(QWidget& window, const MainWindowControls& controls,
    WindowPointer& pointer, MainWindowServices& services, SampleFiles& samples)
    : m_window(window)
    , m_controls(controls)
    , m_pointer(pointer)
    , m_services(services)
    , m_samples(samples)
{ }

bool MainWindowLoad::run()
{
    StepRunner step(m_services.errors, LoadSteps::Procedure);
    startUp(step);
    createLists(step);
    restoreChoices(step);
    // installed starts true, so a check that throws instead of answering lets loading go on.
    bool installed = true;
    step.run(LoadSteps::CheckWordProcessorInstalled,
        [&] { installed = CheckWordInstalled(m_services.word, m_services.dialogs); });
    if (!installed) {
        m_services.programEnd.endNow();
    }
    return installed;
}

void MainWindowLoad::startUp(StepRunner& step)
{
    const ProgramFolder& folder = m_services.programFolder;
    step.run(LoadSteps::ApplySkin,
        [&] { ApplySkin(folder.filePath(QStringLiteral("x/o.cjs")), m_services.skin, m_window); });
    const QString handPointer = folder.filePath(QStringLiteral("HAND-M.CUR"));
    // If the existence check itself throws, hasHandPointer stays false and loading the pointer is
    // skipped.
    bool hasHandPointer = false;
    step.run(LoadSteps::FindHandPointer, [&] { hasHandPointer = FileExists(handPointer); });
    if (hasHandPointer) {
        step.run(LoadSteps::LoadHandPointer, [&] { m_pointer.loadCustomPicture(handPointer); });
    }
    step.run(LoadSteps::OpenVendorPage,
        [&] { OpenVendorPageByChance(m_services.random, m_services.launcher); });
    // The same check runs as two separate steps; the second records only when the first left
    // nothing recorded.
    recordSamplesIfNone(step, LoadSteps::RecordSamples);
    recordSamplesIfNone(step, LoadSteps::RecordSamplesAgain);
    step.run(LoadSteps::SetTitleAndIcon, [&] {
        m_window.setWindowTitle(QString::fromUtf16(DisplayName));
        m_window.setWindowIcon(ProgramIcon());
        SetAppTitle();
    });
}

// A first recording that found no files (or failed) leaves the list empty; the second check
// tries once more.
void MainWindowLoad::recordSamplesIfNone(StepRunner& step, Statement statement)
{
    step.run(statement, [&] {
        if (!m_samples.isRecorded()) {
            m_samples.record();
        }
    });
}

void MainWindowLoad::createLists(StepRunner& step)
{
    FileListView& list = *m_controls.fileList;
    step.run(LoadSteps::SetColumnTitle,
        [&] { list.rows().setColumnTitle(QStringLiteral(" Word File(s)")); });
    step.run(LoadSteps::SetColumnWidth, [&] { list.setColumnWidth(0, Twips(7000)); });

    // Filling the drop-down must not select an entry: the first selection is the restored one.
    QComboBox& modes = *m_controls.renameModeList;
    // The blocker holds to the end of the method, so selecting None below emits no change signal
    // either.
    const QSignalBlocker quiet(modes);
    for (const RenameModeRow& row : RenameModes) {
        // Each entry is its own step, so one failing addItem still lets the other entries be
        // added.
        step.run(row.listEntry, [&] { modes.addItem(RenameModeCaption(row.mode)); });
    }
    SelectRenameMode(modes, RenameMode::None);
}

void MainWindowLoad::restoreChoices(StepRunner& step)
{
    const SettingsStore& settings = m_services.settings;
    step.run(LoadSteps::RestoreRenameMode, [&] { restoreRenameMode(); });
    step.run(LoadSteps::RestoreDestinationFolder, [&] {
        m_controls.destinationFolderEdit->setText(
            ReadSetting(settings, Settings::DestinationFolder));
    });
    restoreOption(step, LoadSteps::RestoreSaveToFolder, *m_controls.saveToFolderOption,
        Settings::SaveToFolder);
    restoreOption(step, LoadSteps::RestoreSaveBesideOriginal, *m_controls.saveBesideOriginalOption,
        Settings::SaveBesideOriginal);
    // The two radio buttons share one frame and are auto-exclusive by Qt's default, so checking
    // one unchecks the other, and the later restore wins when both settings are true.
    const bool toFolder = m_controls.saveToFolderOption->isChecked();
    step.run(toFolder ? LoadSteps::EnableDestinationFrame : LoadSteps::DisableDestinationFrame,
        [&] { m_controls.destinationFolderFrame->setEnabled(toFolder); });
}

// A stored index that names no entry of the list is refused rather than read as no mode.
void MainWindowLoad::restoreRenameMode()
{
    QComboBox& modes = *m_controls.renameModeList;
    const int index = ReadSetting(m_services.settings, Settings::RenameModeIndex);
    // Valid indices run from that of None to count() - 1. The throw is reported by the
    // RestoreRenameMode step, and the None selection from createLists stays.
    if (index < IndexOf(RenameMode::None) || index >= modes.count()) {
        throw LegacyErrors::InvalidPropertyValue();
    }
    SelectRenameMode(modes, RenameModeAt(index));
}

void MainWindowLoad::restoreOption(
    StepRunner& step, Statement statement, QRadioButton& option, const Setting<bool>& setting)
{
    step.run(statement, [&] { option.setChecked(ReadSetting(m_services.settings, setting)); });
}

} // namespace inkwright
