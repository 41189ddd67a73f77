#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "platform/linux/XdgSchemeRegistrar.h"

TEST(XdgSchemeRegistrar, WritesTheHandlerEntryIntoXdgDataHome)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());

    XdgSchemeRegistrar registrar;
    EXPECT_EQ(registrar.registerScheme("tovu", "/opt/Tovu App/tovu"), QString());

    QFile entry(home.filePath("data/applications/" + XdgSchemeRegistrar::desktopFileName("tovu")));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(text.contains("MimeType=x-scheme-handler/tovu;\n"));
    EXPECT_TRUE(text.contains("Exec=\"/opt/Tovu App/tovu\" %u\n"));
}

TEST(XdgSchemeRegistrar, QuotesExecutablePathsWithReservedCharacters)
{
    EXPECT_TRUE(XdgSchemeRegistrar::desktopEntry("tovu", R"(/opt/a"b$c\d/tovu)")
                    .contains(R"(Exec="/opt/a\\"b\\$c\\\\d/tovu" %u)"));
}
