#include "app/mainwindowload.h"

#include "app/numerictext.h"
#include "app/twips.h"
#include "app/wordchecks.h"
#include "engine/files/fileops.h"
#include "filelist/filelistview.h"
#include "platform/windowpointer.h"
#include "runtime/procedures.h"
#include "startup/apptitle.h"
#include "startup/desktopfolder.h"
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

QStringList RenameModeEntries()
{
    return {
        QStringLiteral("Rename by x first word(s) where x is a number"),
        QStringLiteral("Rename by x first word(s) in header where x is a number"),
        QStringLiteral("Rename by x first word(s) in footer where x is a number"),
        QStringLiteral("Rename by x first word(s) on page 2 where x is a number"),
        QStringLiteral("Rename by x first word(s) on last page where x is a number"),
        QStringLiteral("Rename by x first word(s) on page y where x is a number"),
    };
}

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
    bool hasHandPointer = false;
    step.run(LoadSteps::FindHandPointer, [&] { hasHandPointer = FileExists(handPointer); });
    if (hasHandPointer) {
        step.run(LoadSteps::LoadHandPointer, [&] { m_pointer.loadCustomPicture(handPointer); });
    }
    step.run(LoadSteps::OpenVendorPage,
        [&] { OpenVendorPageByChance(m_services.random, m_services.launcher); });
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
    QComboBox& combo = *m_controls.renameModeList;
    const QSignalBlocker quiet(combo);
    const QStringList entries = RenameModeEntries();
    for (qsizetype index = 0; index < entries.size(); ++index) {
        step.run(LoadSteps::AddModeEntry.at(index), [&] { combo.addItem(entries[index]); });
    }
    combo.setCurrentIndex(-1);
}

void MainWindowLoad::restoreChoices(StepRunner& step)
{
    SettingsStore& settings = m_services.settings;
    step.run(LoadSteps::RestoreRenameMode, [&] {
        const int mode
            = ToInteger16(settings.value(QStringLiteral("Combo1Index"), QStringLiteral("0")));
        if (mode < -1 || mode >= m_controls.renameModeList->count()) {
            throw LegacyErrors::InvalidPropertyValue();
        }
        m_controls.renameModeList->setCurrentIndex(mode);
    });
    step.run(LoadSteps::RestoreDestinationFolder, [&] {
        const QString desktop = GetDesktopFolder();
        m_controls.destinationFolderEdit->setText(settings.value(QStringLiteral("Text1"), desktop));
    });
    restoreOption(step, LoadSteps::RestoreSaveToFolder, *m_controls.saveToFolderOption,
        QStringLiteral("Option1"), QStringLiteral("1"));
    restoreOption(step, LoadSteps::RestoreSaveBesideOriginal, *m_controls.saveBesideOriginalOption,
        QStringLiteral("Option2"), QStringLiteral("0"));
    const bool toFolder = m_controls.saveToFolderOption->isChecked();
    step.run(toFolder ? LoadSteps::EnableDestinationFrame : LoadSteps::DisableDestinationFrame,
        [&] { m_controls.destinationFolderFrame->setEnabled(toFolder); });
}

void MainWindowLoad::restoreOption(StepRunner& step, Statement statement, QRadioButton& option,
    const QString& key, const QString& absent)
{
    step.run(
        statement, [&] { option.setChecked(ToBoolean(m_services.settings.value(key, absent))); });
}

} // namespace inkwright
