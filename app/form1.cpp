/*
 * Builds a fixed-size window from services, controls, choices, a run and sample files, and centres
 * it on its screen. Only three buttons are wired: one starts the run, one clears the list inside a
 * numbered step, and one browses for the destination folder into text1. Closing the window ends
 * the program at once.
 */
#include "form1.h"

#include "app/destinationbrowse.h"
#include "app/form1load.h"
#include "app/twips.h"
#include "engine/steprunner.h"
#include "filelist/filelistview.h"

#include <QCloseEvent>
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
{
    // The designed size is given through Twips, and setFixedSize keeps the user from resizing the
    // window.
    setFixedSize(Twips(8040), Twips(8070));
    connectHandlers();
}

bool Form1::load()
{
    return Form1Load(*this, m_controls, m_pointer, m_services, m_samples).run();
}

void Form1::showCentred()
{
    // A window that has no screen yet is shown where it already is.
    if (const QScreen* screen = this->screen()) {
        const QRect frame = frameGeometry();
        // Moves the frame so its centre lands on the centre of the screen's free area. A 1920x1080
        // area and an 800x600 frame at the origin give centres (959, 539) and (399, 299), so the
        // top-left becomes (560, 240).
        move(screen->availableGeometry().center() - frame.center() + frame.topLeft());
    }
    show();
}

void Form1::connectHandlers()
{
    connect(m_controls.pushButton2, &QPushButton::clicked, this, [this] { m_run.start(); });
    connect(m_controls.pushButton3, &QPushButton::clicked, this, [this] { pushButton3Click(); });
    connect(m_controls.pushButton4, &QPushButton::clicked, this, [this] {
        BrowseForDestination(*this, *m_controls.text1, m_services.settings,
            m_services.folderBrowser, m_services.errors);
    });
}

void Form1::pushButton3Click()
{
    StepRunner step(
        m_services.errors, QStringLiteral("Quillmere2021/08/31.Form1.PushButton3_Click"));
    // The list is cleared as numbered step 100 of this handler's procedure.
    step.run(100, [&] { m_controls.listView1->clearRows(); });
}

void Form1::closeEvent(QCloseEvent* event)
{
    event->accept();
    m_services.programEnd.endNow();
}

} // namespace inkwright
