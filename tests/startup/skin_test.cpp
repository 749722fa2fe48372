/*
 * Tests ApplySkin and StyleSheetSkin. Given an existing skin file, ApplySkin first fills the
 * window and its group boxes, plain frames, radio buttons and labels with the palette's button
 * colour, then loads the skin, changes its options from 4 to 5 and applies it to the window. A
 * missing path or a folder leaves everything untouched. StyleSheetSkin reads the file as a style
 * sheet and sets it on the window, or on the whole application once AllWindows is set.
 */
#include "runtime/runtimeerror.h"
#include "startup/skin.h"
#include "startup/stylesheetskin.h"
#include "tests/support/tempdir.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace inkwright {
namespace {

// Logs each call in order, so a test can check both what ApplySkin called and in which sequence.
class RecordingSkin : public SkinControl
{
public:
    QStringList calls;
    // A starting value, so the test can see what ApplySkin writes back.
    unsigned options = 4;
    bool rejects = false;

    void load(const QString& skinFile) override
    {
        // Throws before logging, so a rejected load leaves no entry.
        if (rejects) {
            throw RunTimeError(QStringLiteral("not a skin"));
        }
        calls << QStringLiteral("load ") + skinFile;
    }
    unsigned applyOptions() const override { return options; }
    void setApplyOptions(unsigned value) override
    {
        options = value;
        calls << QStringLiteral("options %1").arg(value);
    }
    void applyTo(QWidget& window) override
    {
        calls << QStringLiteral("apply ") + window.objectName();
    }
};

// The main window's kinds of control, each named after its part in the window.
class SkinTest : public testing::Test
{
protected:
    SkinTest()
    {
        window.setObjectName(QStringLiteral("Form1"));
        auto* layout = new QVBoxLayout(&window);
        for (QWidget* control :
            std::initializer_list<QWidget*> { new QGroupBox(QStringLiteral("Options")), new QFrame,
                new QRadioButton, new QLabel, new QListWidget, new QLineEdit, new QComboBox,
                new QPushButton, new QProgressBar }) {
            layout->addWidget(control);
        }
    }

    // Gives an invalid colour unless the widget fills its own background, so a palette colour that
    // is never painted does not count.
    static QColor background(const QWidget& widget)
    {
        return widget.autoFillBackground() ? widget.palette().color(QPalette::Window) : QColor();
    }

    QWidget window;
    RecordingSkin skin;
    test::TempDir folder;
    // Read from the application palette; ApplySkin is expected to fill with this same colour.
    const QColor buttonFace = QGuiApplication::palette().color(QPalette::Button);
};

TEST_F(SkinTest, PresentSkinColoursFramesOptionsAndLabelsThenAppliesTheSkin)
{
    const QString skinFile = folder.write(QStringLiteral("x/o.cjs"), "QWidget { color: navy; }");

    ApplySkin(skinFile, skin, window);

    EXPECT_EQ(background(window), buttonFace);
    for (QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // The class name must match exactly for QFrame because QLabel and QListWidget also inherit
        // QFrame; only a plain frame takes the colour through that branch.
        const bool takesFace = control->inherits("QGroupBox") || control->inherits("QRadioButton")
            || control->inherits("QLabel")
            || control->metaObject()->className() == QByteArray("QFrame");
        EXPECT_EQ(background(*control), takesFace ? buttonFace : QColor())
            << control->metaObject()->className();
    }
    EXPECT_EQ(skin.calls,
        QStringList({ QStringLiteral("load ") + skinFile, QStringLiteral("options 5"),
            QStringLiteral("apply Form1") }));
}

TEST_F(SkinTest, ARejectedSkinFailsAfterTheColoursChanged)
{
    skin.rejects = true;

    EXPECT_THROW(
        ApplySkin(folder.write(QStringLiteral("x/o.cjs"), "?"), skin, window), RunTimeError);

    // The colours are set before load throws, so the window stays filled even though the skin was
    // refused.
    EXPECT_EQ(background(window), buttonFace);
    EXPECT_TRUE(skin.calls.isEmpty());
}

TEST_F(SkinTest, AbsentSkinChangesNothing)
{
    // A folder at the skin's path is treated like a missing file.
    folder.mkdir(QStringLiteral("x/o.cjs"));

    for (const QString& skinFile : { folder.filePath(QStringLiteral("x/missing.cjs")),
             folder.filePath(QStringLiteral("x/o.cjs")) }) {
        ApplySkin(skinFile, skin, window);
    }

    EXPECT_TRUE(skin.calls.isEmpty());
    EXPECT_FALSE(window.autoFillBackground());
    for (QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        EXPECT_FALSE(control->autoFillBackground()) << control->metaObject()->className();
    }
}

TEST_F(SkinTest, StyleSheetSkinReachesTheWindowOrWithAllWindowsTheWholeProgram)
{
    const QByteArray sheet = "QFrame { background: #d4d0c8; }";
    StyleSheetSkin styleSheetSkin;
    styleSheetSkin.load(folder.write(QStringLiteral("o.cjs"), sheet));

    styleSheetSkin.applyTo(window);
    EXPECT_EQ(window.styleSheet(), QString::fromUtf8(sheet));
    // Without AllWindows the sheet reaches only this window.
    EXPECT_TRUE(qApp->styleSheet().isEmpty());

    styleSheetSkin.setApplyOptions(SkinControl::AllWindows);
    styleSheetSkin.applyTo(window);
    EXPECT_EQ(qApp->styleSheet(), QString::fromUtf8(sheet));
    // Clears the application sheet so the tests that follow start without it.
    qApp->setStyleSheet(QString());
}

TEST_F(SkinTest, StyleSheetSkinRefusesAFileThatIsNoStyleSheet)
{
    StyleSheetSkin styleSheetSkin;
    // A file of non-text bytes and a file that does not exist are both refused with RunTimeError.
    const QString binary = folder.write(QStringLiteral("o.cjs"), QByteArray("\xff\xfe\x00skin", 7));

    EXPECT_THROW(styleSheetSkin.load(binary), RunTimeError);
    EXPECT_THROW(styleSheetSkin.load(folder.filePath(QStringLiteral("none.cjs"))), RunTimeError);
}

} // namespace
} // namespace inkwright
