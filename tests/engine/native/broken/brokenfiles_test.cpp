// Damaged and hostile documents, one per defect: reading them in any rename mode fails with a
// typed error, never a crash, a hang or a run away with memory. How fast and how small the
// refusals stay is measured by fuzz/bench_broken_fixtures.py.

#include "engine/native/nativewordautomation.h"
#include "runtime/runtimeerror.h"
#include "tests/support/fixtures.h"
#include "tests/support/modereading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>

namespace inkwright::test {
namespace {

constexpr int Words = 5;
constexpr int PageY = 3;

// The code of the DocumentError that opening and reading `path` in `mode` ends with; nothing
// when the text was read.
std::optional<DocumentErrorCode> failureInMode(const QString& path, RenameMode mode)
{
    NativeWordAutomation word;
    const auto application = word.start();
    try {
        ReadInMode(application->open(path), { mode, Words, PageY });
        return std::nullopt;
    } catch (const DocumentError& error) {
        EXPECT_FALSE(error.description().isEmpty());
        return error.code();
    }
}

struct BrokenFile
{
    const char* name;
    DocumentErrorCode code;
};

void PrintTo(const BrokenFile& file, std::ostream* os)
{
    *os << file.name;
}

class BrokenFileTest : public ::testing::TestWithParam<BrokenFile>
{
};

TEST_P(BrokenFileTest, EveryModeFailsWithTheDefectsCode)
{
    const QString path = FixturePath(QStringLiteral("broken/") + QLatin1String(GetParam().name));
    for (int mode = 0; mode < RenameModeCount; ++mode) {
        EXPECT_EQ(failureInMode(path, RenameModeAt(mode)), GetParam().code) << "mode " << mode;
    }
}

const BrokenFile Files[] = {
    { "zip-bomb-part-inflates-thousandfold.docx", DocumentErrorCode::TooLarge },
    { "zip-bomb-part-understates-its-size.docx", DocumentErrorCode::TooLarge },
    { "xml-nesting-10000-deep.docx", DocumentErrorCode::TooLarge },
    { "xml-nesting-10000-deep.fodt", DocumentErrorCode::TooLarge },
    { "xml-text-node-of-9-mb.docx", DocumentErrorCode::TooLarge },
    { "story-of-5-million-letters-without-a-space.docx", DocumentErrorCode::TooLarge },
    { "story-of-5-million-letters-without-a-space.odt", DocumentErrorCode::TooLarge },
    { "billion-laughs-entities.docx", DocumentErrorCode::Corrupt },
    { "billion-laughs-entities.fodt", DocumentErrorCode::Corrupt },
    { "entity-expansion-quadratic-in-header.fodt", DocumentErrorCode::Corrupt },
    { "compound-file-sector-loop.doc", DocumentErrorCode::Corrupt },
    { "compound-file-mini-sector-loop.doc", DocumentErrorCode::Corrupt },
    { "compound-file-directory-sector-loop.doc", DocumentErrorCode::Corrupt },
};

INSTANTIATE_TEST_SUITE_P(
    Fixtures, BrokenFileTest, ::testing::ValuesIn(Files), [](const auto& info) {
        std::string name = info.param.name;
        std::replace_if(
            name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
        return name;
    });

} // namespace
} // namespace inkwright::test
