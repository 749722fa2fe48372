#include "app/mainwindowload.h"

#include "app/numerictext.h"
#include "app/twips.h"
#include "app/wordchecks.h"
#include "engine/files/fileops.h"
#include "runtime/runtimeerror.h"
#include "filelist/filelistview.h"
#include "platform/windowpointer.h"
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

Form1Load::Form1Load(QWidget& form, const Form1Controls& controls, WindowPointer& pointer,
    Form1Services& services, SampleFiles& samples)
    : m_form(form)
    , m_controls(controls)
    , m_pointer(pointer)
    , m_services(services)
    , m_samples(samples)
{ }

bool Form1Load::run()
{
    StepRunner step(m_services.errors, QStringLiteral("Quillmere2021/08/31.Form1.Form_Load"));
    startUp(step);
    createLists(step);
    restoreChoices(step);
    bool installed = true;
    step.run(158, [&] { installed = CheckWordInstalled(m_services.word, m_services.dialogs); });
    if (!installed) {
        m_services.programEnd.endNow();
    }
    return installed;
}

void Form1Load::startUp(StepRunner& step)
{
    const ProgramFolder& folder = m_services.programFolder;
    step.run(100,
        [&] { ApplySkin(folder.filePath(QStringLiteral("x/o.cjs")), m_services.skin, m_form); });
    const QString handPointer = folder.filePath(QStringLiteral("HAND-M.CUR"));
    bool hasHandPointer = false;
    step.run(102, [&] { hasHandPointer = FileExists(handPointer); });
    if (hasHandPointer) {
        step.run(104, [&] { m_pointer.loadCustomPicture(handPointer); });
    }
    step.run(106, [&] { OpenVendorPageByChance(m_services.random, m_services.launcher); });
    recordSamplesIfNone(step, 106);
    recordSamplesIfNone(step, 124);
    step.run(126, [&] {
        m_form.setWindowTitle(QString::fromUtf16(DisplayName));
        m_form.setWindowIcon(ProgramIcon());
        SetAppTitle();
    });
}

// A first recording that found no files (or failed) leaves the list empty; the second check
// tries once more.
void Form1Load::recordSamplesIfNone(StepRunner& step, int line)
{
    step.run(line, [&] {
        if (!m_samples.isRecorded()) {
            m_samples.record();
        }
    });
}

void Form1Load::createLists(StepRunner& step)
{
    FileListView& list = *m_controls.listView1;
    step.run(128, [&] { list.rows().setColumnTitle(QStringLiteral(" Word File(s)")); });
    step.run(130, [&] { list.setColumnWidth(0, Twips(7000)); });

    // Filling the drop-down must not select an entry: the first selection is the restored one.
    QComboBox& combo = *m_controls.combo1;
    const QSignalBlocker quiet(combo);
    int line = 132;
    for (const QString& entry : RenameModeEntries()) {
        step.run(line, [&] { combo.addItem(entry); });
        line += 2;
    }
    combo.setCurrentIndex(-1);
}

void Form1Load::restoreChoices(StepRunner& step)
{
    SettingsStore& settings = m_services.settings;
    step.run(144, [&] {
        const int mode
            = ToInteger16(settings.value(QStringLiteral("Combo1Index"), QStringLiteral("0")));
        if (mode < -1 || mode >= m_controls.combo1->count()) {
            throw RunTimeError(QStringLiteral("Invalid property value"));
        }
        m_controls.combo1->setCurrentIndex(mode);
    });
    step.run(146, [&] {
        const QString desktop = GetDesktopFolder();
        m_controls.text1->setText(settings.value(QStringLiteral("Text1"), desktop));
    });
    restoreOption(step, 148, *m_controls.option1, QStringLiteral("Option1"), QStringLiteral("1"));
    restoreOption(step, 150, *m_controls.option2, QStringLiteral("Option2"), QStringLiteral("0"));
    const bool toFolder = m_controls.option1->isChecked();
    step.run(toFolder ? 154 : 156, [&] { m_controls.frame2->setEnabled(toFolder); });
}

void Form1Load::restoreOption(
    StepRunner& step, int line, QRadioButton& option, const QString& key, const QString& absent)
{
    step.run(line, [&] { option.setChecked(ToBoolean(m_services.settings.value(key, absent))); });
}

} // namespace inkwright
