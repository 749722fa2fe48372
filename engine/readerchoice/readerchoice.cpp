/*
 * Maps an engine name to a reader choice and builds the word automation for it. LibreOffice is
 * offered only when the build includes it and it is installed. Choosing it otherwise yields an
 * automation whose start and attach throw. The automatic choice pairs the native reader with the
 * office, or with null when none can run.
 */
#include "engine/readerchoice/readerchoice.h"

#include "engine/native/nativewordautomation.h"
#include "engine/readerchoice/automaticwordautomation.h"
#include "runtime/runtimeerror.h"

#ifdef INKWRIGHT_WITH_LIBREOFFICE
#include "engine/libreoffice/libreofficewordautomation.h"
#endif

namespace inkwright {

namespace {

// Lets a chosen office that cannot run fail only when it is started or attached, with a message
// that says why.
class MissingOffice : public WordAutomation
{
public:
    std::unique_ptr<WordApplication> start() override { throw notInstalled(); }
    std::unique_ptr<WordApplication> attach() override { throw notInstalled(); }

private:
    static RunTimeError notInstalled()
    {
        return RunTimeError(QStringLiteral(
            "LibreOffice is not installed, or this build of Inkwright cannot use it."));
    }
};

// The office, or nothing when none can run here.
std::unique_ptr<WordAutomation> installedOffice()
{
#ifdef INKWRIGHT_WITH_LIBREOFFICE
    if (IsLibreOfficeInstalled()) {
        return std::make_unique<LibreOfficeWordAutomation>();
    }
#endif
    return nullptr;
}

} // namespace

std::optional<WordEngine> ParseWordEngine(const QString& name)
{
    // Lowercased first, so "Auto" and "NATIVE" match as well.
    const QString lower = name.toLower();
    if (lower == u"auto") {
        return WordEngine::Automatic;
    }
    if (lower == u"native") {
        return WordEngine::Native;
    }
    if (lower == u"libreoffice") {
        return WordEngine::LibreOffice;
    }
    return std::nullopt;
}

std::unique_ptr<WordAutomation> CreateWordAutomation(WordEngine engine)
{
    switch (engine) {
    case WordEngine::Native:
        return std::make_unique<NativeWordAutomation>();
    case WordEngine::LibreOffice:
        if (auto office = installedOffice()) {
            return office;
        }
        return std::make_unique<MissingOffice>();
    case WordEngine::Automatic:
        break;
    }
    // installedOffice may return null here, and then every document is read natively.
    return std::make_unique<AutomaticWordAutomation>(
        std::make_shared<NativeWordAutomation>(), installedOffice());
}

} // namespace inkwright
