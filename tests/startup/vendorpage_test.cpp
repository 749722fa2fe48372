/*
 * Tests OpenVendorPageByChance, which draws a number between 1 and 100 from a RandomSource and
 * opens the configured vendor page only when the draw is 7. An environment switch keeps the page
 * closed, and a launcher that cannot open the page makes the call throw. FixedDraw returns a set
 * value and records the bounds it was asked for. The fixture clears the switch for each test and
 * puts back the value it saved.
 */
#include "buildconfig.h"
#include "runtime/runtimeerror.h"
#include "startup/vendorpage.h"
#include "tests/support/platformfakes.h"

#include <gtest/gtest.h>

#include <set>

namespace inkwright {
namespace {

class FixedDraw : public RandomSource
{
public:
    explicit FixedDraw(int value)
        : m_value(value)
    { }

    int between(int low, int high) override
    {
        // Records the bounds so a test can check the range requested, here 1 to 100.
        asked = { low, high };
        return m_value;
    }

    std::pair<int, int> asked;

private:
    int m_value;
};

// Clears the switch that keeps automated runs from opening a browser, for the test's lifetime.
class VendorPageTest : public testing::Test
{
protected:
    VendorPageTest()
        : m_switch(qgetenv(NoVendorPageVariable))
    {
        qunsetenv(NoVendorPageVariable);
    }
    ~VendorPageTest() override { qputenv(NoVendorPageVariable, m_switch); }

    test::RecordingLauncher launcher;

private:
    // The switch's value when the fixture was built, written back by the destructor.
    QByteArray m_switch;
};

TEST_F(VendorPageTest, ADrawOfSevenOpensTheHomePage)
{
    FixedDraw draw(7);

    OpenVendorPageByChance(draw, launcher);

    EXPECT_EQ(draw.asked, std::make_pair(1, 100));
    EXPECT_EQ(launcher.opened, QStringList { QStringLiteral(INKWRIGHT_VENDOR_PAGE) });
}

TEST_F(VendorPageTest, AnyOtherDrawOpensNothing)
{
    // Values next to 7 and at both bounds.
    for (int value : { 1, 6, 8, 70, 100 }) {
        FixedDraw draw(value);
        OpenVendorPageByChance(draw, launcher);
    }

    EXPECT_TRUE(launcher.opened.isEmpty());
}

TEST_F(VendorPageTest, TheEnvironmentSwitchKeepsThePageClosed)
{
    // Set after the fixture cleared it, so only this test runs with the switch on.
    qputenv(NoVendorPageVariable, "1");
    FixedDraw draw(7);

    OpenVendorPageByChance(draw, launcher);

    EXPECT_TRUE(launcher.opened.isEmpty());
}

TEST_F(VendorPageTest, APageTheDesktopCannotOpenIsAnError)
{
    // A launcher that fails to open the page makes the call throw RunTimeError.
    launcher.succeeds = false;
    FixedDraw draw(7);

    EXPECT_THROW(OpenVendorPageByChance(draw, launcher), RunTimeError);
}

TEST(SystemRandomSource, DrawsWithinBothBounds)
{
    SystemRandomSource random;
    std::set<int> seen;
    // Across 2000 draws from 1 to 3 all three values turn up, which shows both bounds are
    // included.
    for (int i = 0; i < 2000; ++i) {
        seen.insert(random.between(1, 3));
    }
    EXPECT_EQ(seen, (std::set<int> { 1, 2, 3 }));
}

} // namespace
} // namespace inkwright
