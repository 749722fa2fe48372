#include "app/mainwindow.h"

#include "app/destinationbrowse.h"
#include "app/mainwindowload.h"
#include "app/twips.h"
#include "runtime/procedures.h"
#include "runtime/steprunner.h"
#include "filelist/filelistview.h"
#include "app/help.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QScreen>

namespace inkwright {

Form1::Form1(Form1Services& services)
    : m_services(services)
    , m_pointer(*this)
    , m_controls(CreateForm1Controls(*this, m_pointer, services.programFolder))
    , m_choices(m_controls)
    , m_runWindow(m_controls, m_pointer)
    , m_renameServices { services.word, m_choices, services.errors, services.writer }
    , m_run(m_runWindow, { services.dialogs, services.errors, services.pump, m_renameServices })
    , m_choiceSettings(m_controls, services.settings, services.errors)
    , m_samples(services.programFolder.filePath(QStringLiteral("Samples")), services.settings,
          services.pump, services.codePage)
    , m_sampleList(m_controls)
    , m_pointerFeedback(m_pointer, this)
    , m_adders(*this, m_pointer, *m_controls.listView1,
          { services.dialogs, services.settings, services.folderBrowser, services.errors,
              services.pump, services.openFileDialog, services.folderReader, services.codePage })
{
    setFixedSize(Twips(8040), Twips(8070));
    connectHandlers();
    watchPointer();
}

bool Form1::load()
{
    return Form1Load(*this, m_controls, m_pointer, m_services, m_samples).run();
}

void Form1::showCentred()
{
    if (const QScreen* screen = this->screen()) {
        const QRect frame = frameGeometry();
        move(screen->availableGeometry().center() - frame.center() + frame.topLeft());
    }
    show();
}

void Form1::connectHandlers()
{
    connect(m_controls.pushButton1, &QPushButton::clicked, this,
        [this] { m_adders.pushButton1Click(); });
    connect(m_controls.pushButton2, &QPushButton::clicked, this, [this] { m_run.start(); });
    connect(m_controls.pushButton3, &QPushButton::clicked, this, [this] { pushButton3Click(); });
    connect(m_controls.pushButton6, &QPushButton::clicked, this, [this] { pushButton6Click(); });
    connect(m_controls.pushButton7, &QPushButton::clicked, this, [this] { pushButton7Click(); });
    connect(m_controls.pushButton5, &QPushButton::clicked, this,
        [this] { m_adders.pushButton5Click(); });
    connect(m_controls.pushButton4, &QPushButton::clicked, this, [this] {
        BrowseForDestination(*this, *m_controls.text1, m_services.settings,
            m_services.folderBrowser, m_services.errors);
    });
}

void Form1::pushButton3Click()
{
    StepRunner step(m_services.errors, Steps::ClearList::Procedure);
    step.run(Steps::ClearList::Clear, [&] { m_controls.listView1->clearRows(); });
}

void Form1::pushButton6Click()
{
    StepRunner step(m_services.errors, Steps::LoadSamples::Procedure);
    step.run(Steps::LoadSamples::Load, [&] { m_samples.load(m_sampleList, m_services.dialogs, m_services.launcher); });
}

void Form1::pushButton7Click()
{
    StepRunner step(m_services.errors, Steps::ShowHelp::Procedure);
    step.run(Steps::ShowHelp::Show, [&] { ShowHelp(m_services.dialogs); });
}

// Buttons show the hand pointer; the window's own background and its frames the normal one.
void Form1::watchPointer()
{
    for (QPushButton* button : { m_controls.pushButton1, m_controls.pushButton2,
             m_controls.pushButton3, m_controls.pushButton4, m_controls.pushButton5,
             m_controls.pushButton6, m_controls.pushButton7 }) {
        m_pointerFeedback.watchButton(*button);
    }
    m_pointerFeedback.watchSurface(*this);
    for (QGroupBox* frame : { m_controls.frame1, m_controls.frame2, m_controls.frame5 }) {
        m_pointerFeedback.watchSurface(*frame);
    }
}

void Form1::closeEvent(QCloseEvent* event)
{
    event->accept();
    m_services.programEnd.endNow();
}

} // namespace inkwright
