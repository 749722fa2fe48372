/*
 * Tests GetDesktopFolder and GetSpecialFolderPath against a temporary home folder. The fixture
 * saves HOME and XDG_CONFIG_HOME, points them into its TempDir for the test's lifetime and
 * restores the saved values afterwards. pointDesktopAt writes the user-dirs file that names the
 * desktop relative to that home.
 */
#include "platform/desktopfolder.h"
#include "tests/support/tempdir.h"

#include <QDir>

#include <gtest/gtest.h>

namespace inkwright {
namespace {

// A home folder of its own for each test; the desktop folder follows the XDG user-dirs file.
class DesktopFolderTest : public testing::Test
{
protected:
    // The old values are read before the constructor body overwrites them, so the destructor can
    // put them back.
    DesktopFolderTest()
        : m_home(qgetenv("HOME"))
        , m_config(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("HOME", home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toLocal8Bit());
    }
    ~DesktopFolderTest() override
    {
        qputenv("HOME", m_home);
        qputenv("XDG_CONFIG_HOME", m_config);
    }

    void pointDesktopAt(const QString& relative)
    {
        // "$HOME" is written literally, leaving its expansion to the code under test.
        home.write(QStringLiteral(".config/user-dirs.dirs"),
            "XDG_DESKTOP_DIR=\"$HOME/" + relative.toUtf8() + "\"\n");
    }

    test::TempDir home;

private:
    QByteArray m_home;
    QByteArray m_config;
};

TEST_F(DesktopFolderTest, TheDesktopFolderEndsWithOneSeparator)
{
    pointDesktopAt(QStringLiteral("Schreibtisch"));
    home.mkdir(QStringLiteral("Schreibtisch"));

    // The desktop folder exists, so its path comes back with exactly one separator added.
    EXPECT_EQ(
        GetDesktopFolder(), home.filePath(QStringLiteral("Schreibtisch")) + QDir::separator());
}

TEST_F(DesktopFolderTest, TheHomeFolderStandsInForAMissingDesktop)
{
    pointDesktopAt(QStringLiteral("Desk"));

    // The special-folder path still names the desktop even though it was never created; only
    // GetDesktopFolder falls back to the home folder.
    EXPECT_EQ(GetSpecialFolderPath(static_cast<int>(SpecialFolder::Desktop)),
        home.filePath(QStringLiteral("Desk")));
    EXPECT_EQ(GetDesktopFolder(), home.path() + QDir::separator());
}

TEST_F(DesktopFolderTest, AnUnknownFolderNumberHasNoPath)
{
    // The home folder comes back without a trailing separator, and numbers outside the enumeration
    // give an empty path.
    EXPECT_EQ(GetSpecialFolderPath(static_cast<int>(SpecialFolder::Home)), home.path());
    EXPECT_TRUE(GetSpecialFolderPath(-1).isEmpty());
    EXPECT_TRUE(GetSpecialFolderPath(1000).isEmpty());
}

} // namespace
} // namespace inkwright
