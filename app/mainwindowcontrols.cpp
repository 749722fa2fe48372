#include "app/mainwindowcontrols.h"

#include "app/progressbar.h"
#include "app/twips.h"
#include "filelist/filelistview.h"
#include "platform/programfolder.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace inkwright {

namespace {

QFont BoldArial(qreal points)
{
    QFont font;
    font.setFamilies({ QStringLiteral("Arial"), QStringLiteral("Liberation Sans") });
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

// White faces with dark text, set in full so that a dark desktop theme cannot leave light
// text on them.
QPalette WhitePalette(QPalette palette)
{
    const QColor white(Qt::white);
    const QColor dark(Qt::black);
    const QColor face(0xf0, 0xf0, 0xf0);
    const QColor grey(0x78, 0x78, 0x78);
    palette.setColor(QPalette::Window, white);
    palette.setColor(QPalette::Base, white);
    palette.setColor(QPalette::AlternateBase, face);
    palette.setColor(QPalette::Button, face);
    palette.setColor(QPalette::ToolTipBase, QColor(0xff, 0xff, 0xe1));
    for (const auto role :
        { QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::ToolTipText }) {
        palette.setColor(QPalette::Active, role, dark);
        palette.setColor(QPalette::Inactive, role, dark);
        palette.setColor(QPalette::Disabled, role, grey);
    }
    palette.setColor(QPalette::PlaceholderText, grey);
    palette.setColor(QPalette::Highlight, QColor(0x00, 0x78, 0xd7));
    palette.setColor(QPalette::HighlightedText, white);
    return palette;
}

template<typename Control> Control* Place(Control* control, const char* name, QRect geometry)
{
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    return control;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption, QRect geometry)
{
    auto* button = Place(new QPushButton(caption, parent), name, geometry);
    button->setFont(BoldArial(11.25));
    button->setAutoDefault(false);
    return button;
}

void CreateListArea(
    QWidget& form, Form1Controls& c, PointerSetting& pointer, const ProgramFolder& programFolder)
{
    c.pushButton7
        = Button(&form, "PushButton7", QStringLiteral("Help"), TwipsRect(120, 120, 7800, 405));
    c.listView1 = Place(
        new FileListView(pointer, programFolder.filePath(QStringLiteral("drag.ico")), &form),
        "ListView1", TwipsRect(120, 630, 7800, 2535));
    c.listView1->setToolTip(QStringLiteral(
        "Drag and drop files here. Double-click item to remove it. Move | line to right and "
        "out of window to reveal full names."));
    c.pushButton1 = Button(
        &form, "PushButton1", QStringLiteral("Add Word File(s)"), TwipsRect(120, 3250, 3840, 405));
    c.pushButton5 = Button(&form, "PushButton5", QStringLiteral("Add All Word File(s) In Folder"),
        TwipsRect(4080, 3250, 3840, 405));
    c.pushButton3 = Button(
        &form, "PushButton3", QStringLiteral("Clear List"), TwipsRect(120, 3760, 3840, 405));
    c.pushButton6 = Button(&form, "PushButton6", QStringLiteral("Load Sample/Example Files"),
        TwipsRect(4080, 3760, 3840, 405));
}

void CreateOptionArea(QWidget& form, Form1Controls& c)
{
    c.frame1 = Place(
        new QGroupBox(QStringLiteral("Options"), &form), "Frame1", TwipsRect(120, 4230, 7800, 825));
    c.combo1 = Place(new QComboBox(c.frame1), "Combo1", TwipsRect(240, 315, 7320, 345));

    c.frame5 = Place(new QGroupBox(QStringLiteral("Save Option"), &form), "Frame5",
        TwipsRect(120, 5100, 7800, 1815));
    c.option1 = Place(new QRadioButton(QStringLiteral("Save results to this folder:"), c.frame5),
        "Option1", TwipsRect(240, 300, 3615, 255));
    c.option1->setChecked(true);
    c.frame2 = Place(new QGroupBox(c.frame5), "Frame2", TwipsRect(480, 510, 6840, 810));
    c.text1 = Place(new QLineEdit(c.frame2), "Text1", TwipsRect(240, 300, 5670, 345));
    c.pushButton4
        = Button(c.frame2, "PushButton4", QStringLiteral("..."), TwipsRect(6000, 300, 600, 345));
    c.option2 = Place(
        new QRadioButton(QStringLiteral("Save results in folder of original file"), c.frame5),
        "Option2", TwipsRect(240, 1410, 3615, 255));
}

// A caption wider than its designed box would be cut off with this font; such a control
// grows to the right instead, within its container.
void WidenToCaption(QWidget* control)
{
    const int room = control->parentWidget()->width() - control->x();
    const int wanted = qMin(control->sizeHint().width(), room);
    if (wanted > control->width()) {
        control->resize(wanted, control->height());
    }
}

} // namespace

Form1Controls CreateForm1Controls(
    QWidget& form, PointerSetting& pointer, const ProgramFolder& programFolder)
{
    form.setFont(BoldArial(9));
    form.setPalette(WhitePalette(form.palette()));
    form.setAutoFillBackground(true);

    Form1Controls c;
    CreateListArea(form, c, pointer, programFolder);
    CreateOptionArea(form, c);
    c.pushButton2 = Button(
        &form, "PushButton2", QStringLiteral("Start Renaming"), TwipsRect(120, 7030, 7800, 405));
    c.progressBar1
        = Place(new CaptionedProgressBar(&form), "ProgressBar1", TwipsRect(120, 7550, 7800, 405));
    c.progressBar1->setCaption(QStringLiteral("Progress Bar"));
    WidenToCaption(c.option1);
    WidenToCaption(c.option2);
    return c;
}

} // namespace inkwright
