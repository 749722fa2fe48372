#pragma once

#include <QString>

namespace inkwright {

class Launcher;

// Whole numbers drawn at random.
class RandomSource
{
public:
    virtual ~RandomSource() = default;
    // A number from `low` to `high`, both included.
    virtual int between(int low, int high) = 0;
};

class SystemRandomSource : public RandomSource
{
public:
    int between(int low, int high) override;
};

// Set in the environment (to anything but empty text), it keeps the vendor page closed, so that
// automated runs never open a browser.
inline constexpr char NoVendorPageVariable[] = "INKWRIGHT_NO_VENDOR_PAGE";

// On about one start in a hundred (a draw of 7 from 1..100) opens the vendor's home page with the
// desktop's default action, without waiting for it. Throws RunTimeError when the desktop cannot
// open it.
void OpenVendorPageByChance(RandomSource& random, Launcher& launcher);

} // namespace inkwright
