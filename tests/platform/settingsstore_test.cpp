/*
 * Tests the Qt-backed settings store and the wrapper that turns its save failures into a single
 * warning. The QtSettingsStore tests check that an absent key gives the default, that each
 * setValue reaches the config file at once under an [Inkwright] group, and that values come back
 * through a fresh store as the exact text written. UnwritableSettingsFolder puts a file where the
 * settings folder should be for one test, so the bare store throws RunTimeError on every write.
 * The WarnOnceSettingsStore tests wrap that failing store and check three things: one non-waiting
 * warning names the file, a line edit that saves each keystroke keeps its typing, and successful
 * writes show nothing.
 */
#include "platform/qtdialogs.h"
#include "platform/qtsettingsstore.h"
#include "platform/warnoncesettingsstore.h"
#include "runtime/runtimeerror.h"
#include "tests/support/scripteddialogs.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QStandardPaths>
#include <QTest>

#include <gtest/gtest.h>

namespace inkwright {
namespace {

// Path the store is expected to write: the generic config location plus a fixed subfolder and file
// name; with XDG_CONFIG_HOME set, that location is its value.
QString ConfigFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Halvorine/Inkwright.conf");
}

QByteArray ConfigFileText()
{
    QFile file(ConfigFile());
    // An absent or unreadable file gives an empty array, so the contains checks below fail and
    // print the empty text instead of stopping the run.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(QtSettingsStore, ReadsTheDefaultForAnAbsentKey)
{
    const QtSettingsStore store;
    EXPECT_EQ(
        store.value(QStringLiteral("NeverWritten"), QStringLiteral("doc")), QStringLiteral("doc"));
}

TEST(QtSettingsStore, EveryWriteIsOnDiskInTheInkwrightGroupAtOnce)
{
    // This test writes the real config file, so it stops unless XDG_CONFIG_HOME points under the
    // temp folder; otherwise it would overwrite the user's own settings.
    ASSERT_TRUE(qEnvironmentVariable("XDG_CONFIG_HOME").startsWith(QDir::tempPath()));
    QtSettingsStore store;
    store.setValue(QStringLiteral("Option1"), QStringLiteral("True"));
    store.setValue(QStringLiteral("Text1"), QStringLiteral("/home/u/Desktop/"));

    // The file is read while the store is still alive and without any explicit sync, so passing
    // shows each write is flushed immediately.
    const QByteArray text = ConfigFileText();
    EXPECT_TRUE(text.contains("[Inkwright]\n")) << text.constData();
    EXPECT_TRUE(text.contains("Option1=True\n")) << text.constData();
    EXPECT_TRUE(text.contains("Text1=/home/u/Desktop/\n")) << text.constData();
}

TEST(QtSettingsStore, ValuesComeBackAsTheTextWritten)
{
    QtSettingsStore writer;
    // Values a typed conversion could alter: a number, a boolean word, bar separators,
    // backslashes, a leading space, and non-ASCII text with '=' and ';'.
    const QString values[] = { QStringLiteral("0"), QStringLiteral("False"),
        QStringLiteral("a|b|c"), QStringLiteral("C:\\Users\\x\\"), QStringLiteral(" lead"),
        QStringLiteral("\u00e9t\u00e9=1;2") };
    for (const QString& value : values) {
        writer.setValue(QStringLiteral("Roundtrip"), value);
        // A reader built after each write must see the value just stored, not an older one.
        const QtSettingsStore reader;
        EXPECT_EQ(reader.value(QStringLiteral("Roundtrip"), QString()), value);
    }
}

// A settings folder that cannot be written (a file stands in its place; a read-only file would
// not stop root), for the life of one test.
class UnwritableSettingsFolder
{
public:
    // mkpath first makes sure the rename always has a folder to move aside; the empty file then
    // takes the folder's path, so writes beneath it fail.
    UnwritableSettingsFolder()
    {
        QDir().mkpath(folder());
        QDir().rename(folder(), aside());
        QFile file(folder());
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The blocking file must be removed before renaming back, or the rename would collide with it.
    ~UnwritableSettingsFolder()
    {
        QFile::remove(folder());
        QDir().rename(aside(), folder());
    }
    // Copying is deleted so only one object ever runs the restoring destructor.
    UnwritableSettingsFolder(const UnwritableSettingsFolder&) = delete;
    UnwritableSettingsFolder& operator=(const UnwritableSettingsFolder&) = delete;

private:
    static QString folder() { return QFileInfo(ConfigFile()).path(); }
    static QString aside() { return folder() + QStringLiteral(".aside"); }
};

TEST(WarnOnceSettingsStore, AStoreThatCannotBeSavedWarnsOnceWithoutWaitingAndNamesTheFile)
{
    const UnwritableSettingsFolder unwritable;
    QtSettingsStore real;
    // Precondition: the bare store throws here, so the wrapper below has a failure to absorb.
    EXPECT_THROW(real.setValue(QStringLiteral("Text1"), QStringLiteral("/a/")), RunTimeError);

    test::ScriptedDialogs dialogs;
    WarnOnceSettingsStore store(real, dialogs);
    // All three writes fail underneath; none may throw, and only the first may warn.
    for (const char* text : { "/a", "/ab", "/abc" }) {
        EXPECT_NO_THROW(store.setValue(QStringLiteral("Text1"), QString::fromLatin1(text)));
    }
    ASSERT_EQ(dialogs.shown.size(), 1);
    // waited false means the warning did not block the caller.
    EXPECT_FALSE(dialogs.shown.first().waited);
    EXPECT_EQ(dialogs.shown.first().icon, MessageIcon::Warning);
    EXPECT_TRUE(dialogs.shown.first().text.contains(ConfigFile()))
        << dialogs.shown.first().text.toStdString();
}

TEST(WarnOnceSettingsStore, TypingIntoABoxThatStoresEveryKeystrokeKeepsTheTyping)
{
    const UnwritableSettingsFolder unwritable;
    QtSettingsStore real;
    QWidget window;
    auto* edit = new QLineEdit(&window);
    QtDialogs dialogs(&window);
    WarnOnceSettingsStore store(real, dialogs);
    // Each textChanged saves, so every one of the three keystrokes causes a failing write.
    QObject::connect(edit, &QLineEdit::textChanged,
        [&](const QString& text) { store.setValue(QStringLiteral("Text1"), text); });
    window.show();
    edit->setFocus();

    QTest::keyClicks(edit, QStringLiteral("abc"));
    EXPECT_EQ(edit->text(), QStringLiteral("abc"));
    // Exactly one warning box exists as a child of the window, and no modal widget is active, so
    // the box never blocked the key clicks.
    EXPECT_EQ(window.findChildren<QMessageBox*>().size(), 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(WarnOnceSettingsStore, WritesThatSucceedShowNothing)
{
    test::ScriptedDialogs dialogs;
    QtSettingsStore real;
    WarnOnceSettingsStore store(real, dialogs);
    store.setValue(QStringLiteral("Extension"), QStringLiteral("odt"));
    EXPECT_EQ(store.value(QStringLiteral("Extension"), {}), QStringLiteral("odt"));
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

} // namespace
} // namespace inkwright
