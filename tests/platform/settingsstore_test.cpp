#include "platform/qtsettingsstore.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace inkwright {
namespace {

QString ConfigFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/Halvorine/Inkwright.conf");
}

QByteArray ConfigFileText()
{
    QFile file(ConfigFile());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(QtSettingsStore, ReadsTheDefaultForAnAbsentKey)
{
    const QtSettingsStore store;
    EXPECT_EQ(
        store.value(QStringLiteral("NeverWritten"), QStringLiteral("doc")), QStringLiteral("doc"));
}

TEST(QtSettingsStore, EveryWriteIsOnDiskInTheInkwrightGroupAtOnce)
{
    ASSERT_TRUE(qEnvironmentVariable("XDG_CONFIG_HOME").startsWith(QDir::tempPath()));
    QtSettingsStore store;
    store.setValue(QStringLiteral("Option1"), QStringLiteral("True"));
    store.setValue(QStringLiteral("Text1"), QStringLiteral("/home/u/Desktop/"));

    const QByteArray text = ConfigFileText();
    EXPECT_TRUE(text.contains("[Inkwright]\n")) << text.constData();
    EXPECT_TRUE(text.contains("Option1=True\n")) << text.constData();
    EXPECT_TRUE(text.contains("Text1=/home/u/Desktop/\n")) << text.constData();
}

TEST(QtSettingsStore, ValuesComeBackAsTheTextWritten)
{
    QtSettingsStore writer;
    const QString values[] = { QStringLiteral("0"), QStringLiteral("False"),
        QStringLiteral("a|b|c"), QStringLiteral("C:\\Users\\x\\"), QStringLiteral(" lead"),
        QStringLiteral("\u00e9t\u00e9=1;2") };
    for (const QString& value : values) {
        writer.setValue(QStringLiteral("Roundtrip"), value);
        const QtSettingsStore reader;
        EXPECT_EQ(reader.value(QStringLiteral("Roundtrip"), QString()), value);
    }
}

} // namespace
} // namespace inkwright
