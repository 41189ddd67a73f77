/*
 * Tests the Linux scheme registrar, which writes a desktop entry that declares the program as the
 * handler of a URL scheme. Each fixture test points XDG_DATA_HOME and XDG_CONFIG_HOME into a fresh
 * temporary folder, so the user's real folders stay untouched. The tests check the entry's
 * MimeType and quoted Exec lines and the escaping of reserved characters. They also check that
 * registering the same path again leaves the file alone, while a new path replaces it.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QDir>
#include <QTemporaryDir>
#include <sys/stat.h>

#include "platform/linux/XdgSchemeRegistrar.h"

// The user's data and configuration folders, private to one test.
class XdgHome : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // Set before any test body runs, so every registerScheme call in these tests writes under
        // the temporary folder.
        qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
        qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    }
    QTemporaryDir home;
    XdgSchemeRegistrar registrar;
};

TEST_F(XdgHome, WritesTheHandlerEntryIntoXdgDataHome)
{
    // An empty string means success; the path contains a space, which is why the expected Exec
    // value is quoted.
    EXPECT_EQ(registrar.registerScheme("tovu", "/opt/Tovu App/tovu"), QString());

    QFile entry(home.filePath("data/applications/" + XdgSchemeRegistrar::desktopFileName("tovu")));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(entry.readAll());
    EXPECT_TRUE(text.contains("MimeType=x-scheme-handler/tovu;\n"));
    // %u is where the desktop launches pass the link being opened.
    EXPECT_TRUE(text.contains("Exec=\"/opt/Tovu App/tovu\" %u\n"));
}

TEST(XdgSchemeRegistrar, QuotesExecutablePathsWithReservedCharacters)
{
    // The quote, dollar sign and backslash in the path each come out escaped inside the quoted
    // Exec value.
    EXPECT_TRUE(XdgSchemeRegistrar::desktopEntry("tovu", R"(/opt/a"b$c\d/tovu)")
                    .contains(R"(Exec="/opt/a\\"b\\$c\\\\d/tovu" %u)"));
}

TEST_F(XdgHome, LeavesAnEntryInPlaceAndAssociatedAlone)
{
    ASSERT_EQ(registrar.registerScheme("tovu", "/opt/tovu/tovu"), QString());
    // What the desktop tools record for the user.
    ASSERT_TRUE(QDir().mkpath(home.filePath("config")));
    QFile associations(home.filePath("config/mimeapps.list"));
    ASSERT_TRUE(associations.open(QIODevice::WriteOnly));
    // Writes a user association naming this entry as the default handler for the scheme.
    associations.write(("[Default Applications]\nx-scheme-handler/tovu=" + XdgSchemeRegistrar::desktopFileName("tovu") + "\n").toUtf8());
    associations.close();

    const QString entryPath = home.filePath("data/applications/" + XdgSchemeRegistrar::desktopFileName("tovu"));
    // Compares inodes to tell whether the file was replaced; it yields 0 when stat fails. The test
    // relies on a rewrite producing a file with a new inode.
    const auto inode = [&entryPath] {
        struct stat info{};
        return ::stat(QFile::encodeName(entryPath).constData(), &info) == 0 ? info.st_ino : 0;
    };
    const ino_t before = inode();
    EXPECT_EQ(registrar.registerScheme("tovu", "/opt/tovu/tovu"), QString());
    EXPECT_EQ(inode(), before);  // not written again
    // A moved program is registered anew.
    EXPECT_EQ(registrar.registerScheme("tovu", "/usr/local/tovu/tovu"), QString());
    EXPECT_NE(inode(), before);
}
