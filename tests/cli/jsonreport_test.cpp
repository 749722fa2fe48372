// Reports of many processes are merged by tools that read JSON: each line must parse on its own
// and give back every field as written.

#include "cli/jsonreport.h"
#include "engine/files/pathbytes.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace inkwright;

namespace {

// Checks that the record ends in a newline and holds no other, then that it parses as JSON. On a
// parse failure the raw line is printed, and an empty object is returned so that the field checks
// fail too.
QJsonObject parsed(const QByteArray& line)
{
    EXPECT_TRUE(line.endsWith('\n'));
    EXPECT_EQ(line.count('\n'), 1);
    QJsonParseError error {};
    const QJsonDocument document = QJsonDocument::fromJson(line, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << line.constData();
    return document.object();
}

TEST(JsonReportTest, EachRecordIsOneLineOfJsonWithEveryField)
{
    const CopyIdentity copy { 1, 2, 1234, 1'797'175'757'401'532'543,
        "9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08" };
    // The source path holds a quote, a backslash, a newline, a tab and a BEL character. JSON must
    // escape each of these for the record to stay on one line and read back unchanged.
    const JournalRow row { u"/in/\"quoted\" back\\slash\nline\ttab\u0007.docx"_qs,
        u"/out/Über.docx"_qs, u"renamed"_qs, u"Über"_qs, QString(), copy };
    const QJsonObject object = parsed(JsonReportLine(row, u"3/8"_qs));
    EXPECT_EQ(object[u"source"].toString(), row.source);
    EXPECT_EQ(object[u"target"].toString(), row.target);
    EXPECT_EQ(object[u"status"].toString(), u"renamed"_qs);
    EXPECT_EQ(object[u"words"].toString(), u"Über"_qs);
    EXPECT_EQ(object[u"reason"].toString(), QString());
    EXPECT_EQ(object[u"size"].toInteger(), 1234);
    // At about 1.8e18 this time is far above 2^53, where a double stops holding every integer, so
    // this checks that the nanoseconds come back whole.
    EXPECT_EQ(object[u"mtime_ns"].toInteger(), copy.modifiedNs);
    EXPECT_EQ(object[u"sha256"].toString().toLatin1(), copy.sha256);
    EXPECT_EQ(object[u"shard"].toString(), u"3/8"_qs);
}

TEST(JsonReportTest, WhatIsNotThereIsNullAndABrokenNameKeepsItsBytesEscaped)
{
    const JournalRow row { PathFromBytes("/in/caf\xE9.docx"), QString(), u"failed"_qs, QString(),
        u"the name is not valid UTF-8"_qs, std::nullopt };
    const QJsonObject object = parsed(JsonReportLine(row, QString()));
    // The lone byte 0xE9 is not valid UTF-8, so it comes out as the four characters \xe9, in
    // lower-case hex.
    EXPECT_EQ(object[u"source"].toString(), u"/in/caf\\xe9.docx"_qs);
    // With no copy, no target and an empty shard, each of these fields is JSON null rather than an
    // empty string or zero.
    for (const char16_t* field : { u"target", u"size", u"mtime_ns", u"sha256", u"shard" }) {
        EXPECT_TRUE(object[QString::fromUtf16(field)].isNull())
            << QString::fromUtf16(field).toStdString();
    }
}

} // namespace
