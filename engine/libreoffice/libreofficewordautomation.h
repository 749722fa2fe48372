#pragma once

#include "engine/word/wordautomation.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>

namespace inkwright {

struct LibreOfficeSettings
{
    // The office's program folder, which holds soffice.bin and its type libraries.
    QString programFolder;
    // The private profile folder; empty for $XDG_CACHE_HOME/inkwright/office-profile.
    QString profileFolder;
    // How long one document may take from its open to its quit before the office is killed.
    std::chrono::milliseconds documentTimeout { std::chrono::seconds(30) };
    // How long the office may take to start and accept the connection.
    std::chrono::milliseconds startTimeout { std::chrono::seconds(60) };
    // The office's address space, in bytes: a document that needs more ends the office. A
    // warm office that lays out a document of the sample corpus spans about 0.8 GiB.
    std::uint64_t addressSpaceLimit = std::uint64_t(2) << 30;
    // The office's output and its failures' own messages; empty for
    // $XDG_CACHE_HOME/inkwright/office.log.
    QString logFile;
};

// The settings the program uses: the office found when the program was built.
LibreOfficeSettings DefaultLibreOfficeSettings();

// Whether the office of `settings` is installed (its program can be started).
bool IsLibreOfficeInstalled(const LibreOfficeSettings& settings = DefaultLibreOfficeSettings());

class Office;

// The word processor stand-in that drives LibreOffice through UNO. One headless office serves
// every document of this object's lifetime: start() makes sure it runs (starting it on first
// use and after a failure), open() loads a document hidden and read-only with macros and link
// updates off, quit() closes it. A document that overruns its time, a dropped connection or an
// unexpected failure of the office kills the office; the next start() starts a fresh one.
// The office ends with this object. Attaching never finds a running instance: the office runs
// on a private profile, apart from the user's own.
// Use it from one thread: the office dies with the thread that first started it.
class LibreOfficeWordAutomation : public WordAutomation
{
public:
    explicit LibreOfficeWordAutomation(LibreOfficeSettings settings = DefaultLibreOfficeSettings());
    ~LibreOfficeWordAutomation() override;

    std::unique_ptr<WordApplication> start() override;
    std::unique_ptr<WordApplication> attach() override;

private:
    std::shared_ptr<Office> m_office;
};

} // namespace inkwright
