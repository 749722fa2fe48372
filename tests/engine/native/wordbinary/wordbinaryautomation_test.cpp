/*
 * Drives a binary Word fixture through NativeWordAutomation in the same order the office
 * automation uses: start an application, open the document, read it in each mode, then quit. A
 * SHA-256 digest taken before and after the reading shows that the file is left byte for byte
 * unchanged. The second test checks that this format asks for a layout before its pages are
 * counted.
 */
#include "engine/native/nativewordautomation.h"
#include "tests/support/fixtures.h"
#include "tests/support/modereading.h"

#include <QCryptographicHash>
#include <QFile>

#include <gtest/gtest.h>

namespace inkwright::test {
namespace {

QByteArray digestOf(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    // The whole file is hashed, so a change to any byte would show in the digest.
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

TEST(WordBinaryAutomation, ReadsEveryModeFromABinaryDocumentAndLeavesItUntouched)
{
    const QString path = FixturePath(QStringLiteral("wordbinary/headers-footers.doc"));
    const QByteArray before = digestOf(path);
    NativeWordAutomation automation;
    const auto application = automation.start();
    WordDocument& document = application->open(path);
    EXPECT_EQ(document.pageCount(), 2);
    EXPECT_EQ(ReadInMode(document, { RenameMode::PageTwo, 100 }),
        QStringLiteral("Second page of the booklet.\r"));
    EXPECT_TRUE(ReadInMode(document, { RenameMode::Body, 2 }).startsWith(u"Opening page"));
    EXPECT_EQ(
        ReadInMode(document, { RenameMode::Header }), QStringLiteral("Running header words\r"));
    EXPECT_EQ(ReadInMode(document, { RenameMode::Footer }),
        QStringLiteral("Running footer line\rsecond footer line\r"));
    // quit runs before the second digest, so any write made while closing would show in it.
    application->quit();
    EXPECT_EQ(digestOf(path), before);
}

// The binary format records no rendered page breaks, so its pages are for the office to lay out.
TEST(WordBinaryAutomation, PagesNeedLayout)
{
    NativeWordAutomation automation;
    const auto application = automation.start();
    WordDocument& document
        = application->open(FixturePath(QStringLiteral("wordbinary/headers-footers.doc")));
    // quit is still called here, so the started application ends with the test.
    EXPECT_TRUE(document.pagesNeedLayout());
    application->quit();
}

} // namespace
} // namespace inkwright::test
