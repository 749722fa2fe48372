/*
 * Checks that CreateWordAutomationFromSettings picks the reader type from the Engine setting
 * without writing any setting. A missing value, "auto" or an unknown value gives the automatic
 * reader, "native" in either case gives the native reader, and "libreoffice" gives the office
 * reader.
 */
#include "app/windowreader.h"
#include "engine/native/nativewordautomation.h"
#include "engine/readerchoice/automaticwordautomation.h"
#include "tests/support/platformfakes.h"

#include <gtest/gtest.h>

#include <optional>

namespace inkwright::test {
namespace {

enum class Expected { Automatic, Native, Office };

// The automatic type is tested first, and anything that is neither automatic nor native is
// reported as Office.
Expected kindOf(WordAutomation& word)
{
    if (dynamic_cast<AutomaticWordAutomation*>(&word) != nullptr) {
        return Expected::Automatic;
    }
    return dynamic_cast<NativeWordAutomation*>(&word) != nullptr ? Expected::Native
                                                                 : Expected::Office;
}

TEST(WordEngineSettingTest, TheEngineSettingChoosesTheReader)
{
    const struct
    {
        std::optional<QString> setting;
        Expected expected;
    } cases[] = {
        { std::nullopt, Expected::Automatic },
        { QStringLiteral("auto"), Expected::Automatic },
        { QStringLiteral("native"), Expected::Native },
        { QStringLiteral("Native"), Expected::Native },
        { QStringLiteral("libreoffice"), Expected::Office },
        { QStringLiteral("no such reader"), Expected::Automatic },
    };
    for (const auto& c : cases) {
        // Labels each failure with the setting under test, or "(absent)" when there is none.
        SCOPED_TRACE(c.setting.value_or(QStringLiteral("(absent)")).toStdString());
        // A fresh store for each case, so the writes checked below belong to that case alone.
        MemorySettingsStore settings;
        if (c.setting) {
            settings.values.insert(QStringLiteral("Engine"), *c.setting);
        }
        const auto word = CreateWordAutomationFromSettings(settings);
        EXPECT_EQ(kindOf(*word), c.expected);
        EXPECT_TRUE(settings.writes.isEmpty()) << "reading the choice writes nothing";
    }
}

} // namespace
} // namespace inkwright::test
