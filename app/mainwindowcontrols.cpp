/*
 * Builds the main window's controls at fixed places given through TwipsRect, and returns them by
 * role for the load to fill and LetMainWindowGrow to anchor. CreateMainWindowControls sets the
 * window's font and palette first, then creates the list area, the option area, the start button
 * and the progress bar. It widens the two radio buttons last, once their font and container are in
 * place. Place gives each control its object name, which style sheets select by.
 */
#include "app/mainwindowcontrols.h"

#include "app/anchoredlayout.h"
#include "app/progressbar.h"
#include "app/twips.h"
#include "filelist/filelistview.h"
#include "platform/programfolder.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace inkwright {

namespace {

// The height of the row count's line under the list, taken from the list's designed height.
constexpr int RowCountHeight = 240;

// Bold Arial at the given point size, with Liberation Sans as the fallback family where Arial is
// absent.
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
    // Only the text roles get colours per group: dark when active or inactive, grey when disabled,
    // so disabled captions still look disabled on the white faces.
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
    // Sets the name and geometry and returns the same pointer, so a control can be created, named
    // and placed in one expression.
    control->setObjectName(QString::fromLatin1(name));
    control->setGeometry(geometry);
    return control;
}

// The caption carries its mnemonic ("&Help"); Enter or Return on a focused button presses it.
QPushButton* Button(QWidget* parent, const char* name, const QString& caption, QRect geometry)
{
    auto* button = Place(new QPushButton(caption, parent), name, geometry);
    button->setFont(BoldArial(11.25));
    button->setAutoDefault(true);
    return button;
}

void CreateListArea(QWidget& window, MainWindowControls& c, PointerSetting& pointer,
    const ProgramFolder& programFolder)
{
    c.helpButton
        = Button(&window, "PushButton7", QStringLiteral("&Help"), TwipsRect(120, 120, 7800, 405));
    // The list gives the count under it the room of one line.
    c.fileList = Place(
        new FileListView(pointer, programFolder.filePath(QStringLiteral("drag.ico")), &window),
        "ListView1", TwipsRect(120, 630, 7800, 2535 - RowCountHeight));
    c.fileList->setToolTip(
        QStringLiteral("Drag and drop files here. Double-click item to remove it."));
    // The label takes the strip the list gave up: the list is 2535 - 240 = 2295 high from 630, so
    // the label runs from 2925 to 3165, where the designed list ended.
    c.rowCount = Place(new QLabel(RowCountText(0), &window), "RowCount",
        TwipsRect(120, 630 + 2535 - RowCountHeight, 7800, RowCountHeight));
    c.rowCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c.addFilesButton = Button(&window, "PushButton1", QStringLiteral("&Add Word File(s)"),
        TwipsRect(120, 3250, 3840, 405));
    c.addAllButton = Button(&window, "PushButton5",
        QStringLiteral("Add All Word File(s) &In Folder"), TwipsRect(4080, 3250, 3840, 405));
    c.clearListButton = Button(
        &window, "PushButton3", QStringLiteral("&Clear List"), TwipsRect(120, 3760, 3840, 405));
    c.loadSamplesButton = Button(&window, "PushButton6",
        QStringLiteral("Load &Sample/Example Files"), TwipsRect(4080, 3760, 3840, 405));
}

void CreateOptionArea(QWidget& window, MainWindowControls& c)
{
    c.renameModeFrame = Place(new QGroupBox(QStringLiteral("Options"), &window), "Frame1",
        TwipsRect(120, 4230, 7800, 825));
    c.renameModeList
        = Place(new QComboBox(c.renameModeFrame), "Combo1", TwipsRect(240, 315, 7320, 345));
    c.renameModeList->setToolTip(
        QStringLiteral("Where the words of the new names are read: X words of the body, of the "
                       "first header or footer, or from a page on"));

    c.saveOptionFrame = Place(new QGroupBox(QStringLiteral("Save Option"), &window), "Frame5",
        TwipsRect(120, 5100, 7800, 1815));
    c.saveToFolderOption = Place(
        new QRadioButton(QStringLiteral("Save results to this &folder:"), c.saveOptionFrame),
        "Option1", TwipsRect(240, 300, 3615, 255));
    // The folder option starts as the checked choice; the load may later restore the other.
    c.saveToFolderOption->setChecked(true);
    // The edit and browse button sit inside this frame, so disabling the frame disables both of
    // them.
    c.destinationFolderFrame
        = Place(new QGroupBox(c.saveOptionFrame), "Frame2", TwipsRect(480, 510, 6840, 810));
    c.destinationFolderEdit
        = Place(new QLineEdit(c.destinationFolderFrame), "Text1", TwipsRect(240, 300, 5670, 345));
    c.browseDestinationButton = Button(c.destinationFolderFrame, "PushButton4",
        QStringLiteral("..."), TwipsRect(6000, 300, 600, 345));
    // "..." has no letter to underline; Alt+. stands in for its mnemonic.
    c.browseDestinationButton->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Period));
    c.browseDestinationButton->setToolTip(
        QStringLiteral("Choose the folder for the renamed copies (Alt+.)"));
    c.saveBesideOriginalOption
        = Place(new QRadioButton(
                    QStringLiteral("Save results in folder of &original file"), c.saveOptionFrame),
            "Option2", TwipsRect(240, 1410, 3615, 255));
}

// A caption wider than its designed box would be cut off with this font; such a control
// grows to the right instead, within its container.
void WidenToCaption(QWidget* control)
{
    // room is the parent's width to the right of the control, and the control only grows, up to
    // that room. For example, a control at x 16 in a 520-wide parent that is 241 wide with a size
    // hint of 300 becomes 300 wide; with a hint of 600 it stops at 504.
    const int room = control->parentWidget()->width() - control->x();
    const int wanted = qMin(control->sizeHint().width(), room);
    if (wanted > control->width()) {
        control->resize(wanted, control->height());
    }
}

} // namespace

QString RowCountText(int rows)
{
    // 0 gives "No files", 1 the singular, and any other count the number followed by "files".
    if (rows == 0) {
        return QStringLiteral("No files");
    }
    return rows == 1 ? QStringLiteral("1 file") : QStringLiteral("%1 files").arg(rows);
}

void LetMainWindowGrow(QWidget& window, const MainWindowControls& c)
{
    auto* layout = new AnchoredLayout(window);
    layout->add(c.helpButton, Follow::Stretch, Follow::Stay);
    layout->add(c.fileList, Follow::Stretch, Follow::Stretch);
    layout->add(c.rowCount, Follow::Stretch, Follow::Move);
    // The paired buttons of each row split the width: the left ones follow the first half, the
    // right ones the second.
    for (QPushButton* first : { c.addFilesButton, c.clearListButton }) {
        layout->add(first, Follow::FirstHalf, Follow::Move);
    }
    for (QPushButton* second : { c.addAllButton, c.loadSamplesButton }) {
        layout->add(second, Follow::SecondHalf, Follow::Move);
    }
    for (QWidget* wide : std::initializer_list<QWidget*> {
             c.renameModeFrame, c.saveOptionFrame, c.startRenamingButton, c.progressBar }) {
        layout->add(wide, Follow::Stretch, Follow::Move);
    }
    // Controls inside a frame are anchored to that frame by a layout of its own, so the browse
    // button moves as the edit beside it stretches.
    auto* modeFrame = new AnchoredLayout(*c.renameModeFrame);
    modeFrame->add(c.renameModeList, Follow::Stretch, Follow::Stay);
    auto* saveFrame = new AnchoredLayout(*c.saveOptionFrame);
    saveFrame->add(c.destinationFolderFrame, Follow::Stretch, Follow::Stay);
    auto* folderFrame = new AnchoredLayout(*c.destinationFolderFrame);
    folderFrame->add(c.destinationFolderEdit, Follow::Stretch, Follow::Stay);
    folderFrame->add(c.browseDestinationButton, Follow::Move, Follow::Stay);
}

MainWindowControls CreateMainWindowControls(
    QWidget& window, PointerSetting& pointer, const ProgramFolder& programFolder)
{
    // Font and palette go on the window before any control exists, so the controls inherit them
    // and the size hints WidenToCaption reads already use the bold 9-point font.
    window.setFont(BoldArial(9));
    window.setPalette(WhitePalette(window.palette()));
    window.setAutoFillBackground(true);

    MainWindowControls c;
    CreateListArea(window, c, pointer, programFolder);
    CreateOptionArea(window, c);
    c.startRenamingButton = Button(
        &window, "PushButton2", QStringLiteral("Start &Renaming"), TwipsRect(120, 7030, 7800, 405));
    c.progressBar
        = Place(new CaptionedProgressBar(&window), "ProgressBar1", TwipsRect(120, 7550, 7800, 405));
    c.progressBar->setCaption(QStringLiteral("Progress Bar"));
    // Widening must follow creation because it reads the parent frame's width.
    WidenToCaption(c.saveToFolderOption);
    WidenToCaption(c.saveBesideOriginalOption);
    return c;
}

} // namespace inkwright
