/*
 * Draws a number and, on one value, opens the vendor page through the launcher, unless the
 * environment opts out.
 */
#include "startup/vendorpage.h"

#include "buildconfig.h"
#include "platform/launcher.h"
#include "runtime/runtimeerror.h"

#include <QRandomGenerator>
#include <QUrl>

namespace inkwright {

namespace {

constexpr int LuckyNumber = 7;

} // namespace

int SystemRandomSource::between(int low, int high)
{
    // bounded excludes its upper bound, hence high + 1; between(1, 100) yields 1 to 100.
    return QRandomGenerator::global()->bounded(low, high + 1);
}

void OpenVendorPageByChance(RandomSource& random, Launcher& launcher)
{
    // This is checked before drawing, so no number is drawn when the environment opts out.
    if (!qEnvironmentVariableIsEmpty(NoVendorPageVariable)) {
        return;
    }
    if (random.between(1, 100) != LuckyNumber) {
        return;
    }
    const QString address = QStringLiteral(INKWRIGHT_VENDOR_PAGE);
    if (!launcher.openUrl(QUrl(address))) {
        throw RunTimeError(QStringLiteral("The web page %1 cannot be opened.").arg(address));
    }
}

} // namespace inkwright
