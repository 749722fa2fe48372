/*
 * Tests the settings table through MemorySettingsStore, where each write records "key=text" and
 * each read parses the stored text back. Absent keys read as their defaults without writing
 * anything. Stored text that cannot be parsed makes the read throw RunTimeError, whose description
 * FailureOf captures.
 */
#include "platform/settingsschema.h"
#include "runtime/runtimeerror.h"
#include "tests/support/platformfakes.h"

#include <gtest/gtest.h>

namespace inkwright {
namespace {

using test::MemorySettingsStore;

// Existing settings files hold these keys and texts; a write must produce them byte for byte and
// a read must give back the value written.
TEST(SettingsSchema, EveryValueIsStoredUnderItsKeyAsItsTextAndReadsBack)
{
    // An empty QString must still be written, as "Text1=" with nothing after the sign.
    const struct
    {
        const Setting<QString>& setting;
        QString value;
        QString stored;
    } texts[] = {
        { Settings::DestinationFolder, QStringLiteral("/srv/renamed/"), "Text1=/srv/renamed/" },
        { Settings::LastDestinationFolder, QStringLiteral("/srv"), "LastFolderDot=/srv" },
        { Settings::LastAddAllFolder, QStringLiteral("/home/u"), "LastFolder=/home/u" },
        { Settings::AddAllExtension, QStringLiteral("odt"), "Extension=odt" },
        { Settings::SampleSnapshot, QStringLiteral(" a|b "), "Snapshot= a|b " },
        { Settings::Engine, QStringLiteral("native"), "Engine=native" },
        { Settings::DestinationFolder, QString(), "Text1=" },
    };
    for (const auto& c : texts) {
        MemorySettingsStore store;
        WriteSetting(store, c.setting, c.value);
        EXPECT_EQ(store.writes, QStringList { c.stored });
        EXPECT_EQ(ReadSetting(store, c.setting), c.value) << c.stored.toStdString();
    }

    const struct
    {
        const Setting<bool>& setting;
        bool value;
        QString stored;
    } booleans[] = {
        { Settings::SaveToFolder, true, "Option1=True" },
        { Settings::SaveToFolder, false, "Option1=False" },
        { Settings::SaveBesideOriginal, true, "Option2=True" },
        { Settings::SaveBesideOriginal, false, "Option2=False" },
    };
    for (const auto& c : booleans) {
        MemorySettingsStore store;
        WriteSetting(store, c.setting, c.value);
        EXPECT_EQ(store.writes, QStringList { c.stored });
        EXPECT_EQ(ReadSetting(store, c.setting), c.value) << c.stored.toStdString();
    }

    // The index is written as a plain decimal, including -1 and the qint16 maximum 32767.
    for (const qint16 index : { qint16(-1), qint16(0), qint16(5), qint16(32767) }) {
        MemorySettingsStore store;
        WriteSetting(store, Settings::RenameModeIndex, index);
        EXPECT_EQ(store.writes, QStringList { QStringLiteral("Combo1Index=%1").arg(index) });
        EXPECT_EQ(ReadSetting(store, Settings::RenameModeIndex), index);
    }
}

TEST(SettingsSchema, AnAbsentSettingReadsAsItsDefaultAndWritesNothing)
{
    const MemorySettingsStore store;
    EXPECT_EQ(ReadSetting(store, Settings::RenameModeIndex), 0);
    // The destination default comes from GetDesktopFolder, so it follows the desktop of the
    // running environment.
    EXPECT_EQ(ReadSetting(store, Settings::DestinationFolder), GetDesktopFolder());
    EXPECT_TRUE(ReadSetting(store, Settings::SaveToFolder));
    EXPECT_FALSE(ReadSetting(store, Settings::SaveBesideOriginal));
    EXPECT_EQ(ReadSetting(store, Settings::AddAllExtension), QStringLiteral("doc"));
    EXPECT_EQ(ReadSetting(store, Settings::Engine), QStringLiteral("auto"));
    for (const Setting<QString>& empty :
        { Settings::LastDestinationFolder, Settings::LastAddAllFolder, Settings::SampleSnapshot }) {
        EXPECT_TRUE(ReadSetting(store, empty).isEmpty()) << empty.key.toString().toStdString();
    }
    EXPECT_TRUE(store.writes.isEmpty());
}

// The description of the RunTimeError that `read` throws; empty when it throws none.
template<typename Read> QString FailureOf(Read read)
{
    // Only RunTimeError is caught; any other exception leaves FailureOf and fails the test.
    try {
        read();
    } catch (const RunTimeError& error) {
        return error.description();
    }
    // An empty description means the read threw nothing.
    return {};
}

// Texts written by hand or by older versions: Booleans in any letter case or as numbers, indexes
// as numbers rounded to the nearest integer (halves to even); anything else fails as the
// conversion does.
TEST(SettingsSchema, StoredTextIsReadLikeTheConversionsOfOld)
{
    const struct
    {
        const char* stored;
        bool value;
        const char* failure;
    } booleans[] = {
        { "1", true, "" },
        { "0", false, "" },
        { "-1", true, "" },
        { " true ", true, "" },
        { "FALSE", false, "" },
        { "maybe", false, "Type mismatch" },
        { "", false, "Type mismatch" },
    };
    for (const auto& c : booleans) {
        MemorySettingsStore store;
        store.values.insert(QStringLiteral("Option2"), QString::fromUtf8(c.stored));
        const auto read = [&] { return ReadSetting(store, Settings::SaveBesideOriginal); };
        EXPECT_EQ(FailureOf(read), QString::fromUtf8(c.failure)) << c.stored;
        // An empty failure text means the read succeeded, so it is run again to check the value.
        if (*c.failure == 0) {
            EXPECT_EQ(read(), c.value) << c.stored;
        }
    }

    const struct
    {
        const char* stored;
        qint16 value;
        const char* failure;
    } indexes[] = {
        { " 3 ", 3, "" },
        { "2.5", 2, "" },
        { "3.5", 4, "" },
        { "-32768", -32768, "" },
        { "32768", 0, "Overflow" },
        { "two", 0, "Type mismatch" },
    };
    for (const auto& c : indexes) {
        MemorySettingsStore store;
        store.values.insert(QStringLiteral("Combo1Index"), QString::fromUtf8(c.stored));
        const auto read = [&] { return ReadSetting(store, Settings::RenameModeIndex); };
        EXPECT_EQ(FailureOf(read), QString::fromUtf8(c.failure)) << c.stored;
        if (*c.failure == 0) {
            EXPECT_EQ(read(), c.value) << c.stored;
        }
    }
}

} // namespace
} // namespace inkwright
