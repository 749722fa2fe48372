#pragma once

#include "engine/libreoffice/libreofficewordautomation.h"
#include "tests/support/tempdir.h"

#include <gtest/gtest.h>

#include <memory>
#include <sys/types.h>
#include <vector>

namespace inkwright::test {

// One office serves every test of a suite (a start costs seconds); its profile lives in a
// temporary folder. Tests skip when LibreOffice is not installed.
class OfficeTest : public ::testing::Test
{
public:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

protected:
    void SetUp() override;

    static LibreOfficeSettings settings();
    static WordAutomation& office() { return *s_office; }
    // The log of the suite's office, and what it holds.
    static QString logPath();
    static QString logText();
    // Whether a process runs with the suite's profile on its command line, and which.
    static bool officeProcessRuns();
    static std::vector<pid_t> officeProcessIds();
    // Kills every process with the suite's profile on its command line, as a crash would, and
    // waits until they are gone.
    static void killOfficeProcesses();

private:
    static QByteArray profileArgument();

    static std::unique_ptr<TempDir> s_profile;
    static std::unique_ptr<LibreOfficeWordAutomation> s_office;
};

// The text of rename mode `mode` (0..5), read as the rename engine reads it.
QString ReadMode(WordAutomation& word, const QString& path, int mode, int page = 0);

} // namespace inkwright::test
