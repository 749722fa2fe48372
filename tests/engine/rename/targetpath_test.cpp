/*
 * Tests TargetPath, which joins folder, name, collision suffix and extension for Windows or POSIX
 * paths, and shortens only the name when the result is too long. On Windows the whole path is held
 * to 254 characters. On POSIX the file name is held to 254 characters and NAME_MAX bytes while the
 * folder stays whole. When the folder leaves no room the call throws RunTimeError, and when the
 * suffix alone fills the room it throws DocumentError with NoFreeName.
 */
#include "engine/rename/targetpath.h"
#include "runtime/runtimeerror.h"

#include <gtest/gtest.h>

#include <climits>

using namespace inkwright;

namespace {

// A trailing separator on the folder is not doubled, a UNC folder keeps its leading backslashes,
// and an empty suffix or extension adds nothing, not even the dot.
TEST(TargetPathTest, JoinsFolderNameSuffixAndExtension)
{
    EXPECT_EQ(
        TargetPath({ u"C:\\Out"_qs, u"Invoice 42"_qs, u"!!"_qs, u"docx"_qs }, PathStyle::Windows),
        u"C:\\Out\\Invoice 42!!.docx"_qs);
    EXPECT_EQ(TargetPath({ u"C:\\Out\\"_qs, u"x"_qs, {}, u"docx"_qs }, PathStyle::Windows),
        u"C:\\Out\\x.docx"_qs);
    EXPECT_EQ(
        TargetPath({ u"\\\\server\\share\\out"_qs, u"x"_qs, {}, u"doc"_qs }, PathStyle::Windows),
        u"\\\\server\\share\\out\\x.doc"_qs);
    EXPECT_EQ(
        TargetPath({ u"/out/"_qs, u"x"_qs, {}, u"odt"_qs }, PathStyle::Posix), u"/out/x.odt"_qs);
    EXPECT_EQ(TargetPath({ u"/out"_qs, u"x"_qs, u"!"_qs, {} }, PathStyle::Posix), u"/out/x!"_qs);
}

TEST(TargetPathTest, WindowsCutKeepsTheWholePathWithin254CharactersAndCutsOnlyTheName)
{
    const QString folder = u"C:\\Out"_qs;
    const QString name(400, u'n');
    const QString plain = TargetPath({ folder, name, {}, u"docx"_qs }, PathStyle::Windows);
    // "C:\Out\" is 7 characters and ".docx" is 5, so the 400-character name is cut to 242, giving
    // 254.
    EXPECT_EQ(plain.size(), 254);
    EXPECT_TRUE(plain.startsWith(u"C:\\Out\\nnn"_qs));
    EXPECT_TRUE(plain.endsWith(u"n.docx"_qs));

    const QString collision
        = TargetPath({ folder, name, u"!!"_qs, u"docx"_qs }, PathStyle::Windows);
    // The suffix stays whole and the name gives up two more characters, 240, so the total is still
    // 254.
    EXPECT_EQ(collision.size(), 254);
    EXPECT_TRUE(collision.endsWith(u"n!!.docx"_qs));
}

TEST(TargetPathTest, FolderThatLeavesNoRoomIsAnError)
{
    // The folder alone is 263 characters, already past 254, so no name can fit at all.
    const QString folder = u"C:\\"_qs + QString(260, u'f');
    EXPECT_THROW(
        TargetPath({ folder, u"name"_qs, {}, u"docx"_qs }, PathStyle::Windows), RunTimeError);
}

TEST(TargetPathTest, CutNeverSplitsASurrogatePair)
{
    QString name = QString(248, u'a');
    name += u"😀😀😀"_qs;
    const QString target = TargetPath({ u"C:"_qs, name, {}, u"docx"_qs }, PathStyle::Windows);
    EXPECT_LE(target.size(), 254);
    // The unit just before ".docx" would be a lone high surrogate if the cut had landed inside an
    // emoji's pair.
    EXPECT_FALSE(target[target.size() - 6].isHighSurrogate());
    EXPECT_TRUE(target.endsWith(u".docx"_qs));
}

TEST(TargetPathTest, PosixCutKeepsTheFileNameWithinNameMaxBytesAndLeavesTheFolderWhole)
{
    const QString folder = u"/home/u/"_qs + QString(300, u'f');
    const QString name = QString(200, QChar(0x00DC)); // two bytes each in UTF-8
    const QString target = TargetPath({ folder, name, u"!"_qs, u"docx"_qs }, PathStyle::Posix);
    EXPECT_TRUE(target.startsWith(folder + u'/'));
    const QString fileName = target.sliced(folder.size() + 1);
    // The 200 two-byte characters make 400 bytes, so the name must be cut by bytes, not
    // characters.
    EXPECT_LE(fileName.toUtf8().size(), NAME_MAX);
    // The cut leaves a whole Ü ahead of the suffix and extension.
    EXPECT_TRUE(fileName.endsWith(u"Ü!.docx"_qs));
}

TEST(TargetPathTest, PosixFileNameStaysWithin254Characters)
{
    const QString target
        = TargetPath({ u"/o"_qs, QString(300, u'a'), {}, u"doc"_qs }, PathStyle::Posix);
    // "/o/" is 3 characters, so the file name is 250 letters plus ".doc", 254 in all.
    EXPECT_EQ(target.size() - 3, 254);
}

// The "!" series grows until the suffix alone fills the name; the next name does not exist, and
// saying that the folder is too long would send the user looking in the wrong place.
TEST(TargetPathTest, SeriesThatNoLongerFitsSaysNoFreeNameIsLeft)
{
    struct Case
    {
        PathStyle style;
        QString folder;
        qsizetype room;
    };
    // room is the largest number of marks that leaves no character of "Title": 254 minus ".docx"
    // on POSIX, and minus "C:\Out\" too on Windows, giving 249 and 242.
    for (const Case& c : { Case { PathStyle::Posix, u"/out"_qs, 254 - 5 },
             Case { PathStyle::Windows, u"C:\\Out"_qs, 254 - 7 - 5 } }) {
        const auto target = [&](qsizetype marks) {
            return TargetPath({ c.folder, u"Title"_qs, QString(marks, u'!'), u"docx"_qs }, c.style);
        };
        // One mark fewer leaves just "T" before the marks.
        EXPECT_TRUE(target(c.room - 1).contains(u"T!!!"_qs));
        try {
            target(c.room);
            ADD_FAILURE() << "a name was made with no room for one";
        } catch (const DocumentError& error) {
            EXPECT_EQ(error.code(), DocumentErrorCode::NoFreeName);
            EXPECT_EQ(error.description(),
                QStringLiteral("no free name left for Title.docx in %1").arg(c.folder));
        }
    }
}

} // namespace
