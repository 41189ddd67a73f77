/*
 * Checks that a value saved by one store is loaded by a new store on the same folder, that an
 * unknown name loads as an empty object, and that names with separators, leading dots, drive or
 * absolute forms, or no text at all load as no value.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "bridge/KeyValueStore.h"

TEST(KeyValueStore, PersistsPerNameAndKeepsToItsFolder)
{
    QTemporaryDir folder;
    {
        KeyValueStore store(folder.path());
        EXPECT_EQ(store.save("settings.json", {{"printer", "POS-80"}}), QString());
    }
    KeyValueStore reopened(folder.path());
    EXPECT_EQ(reopened.load("settings.json")->value("printer"), "POS-80");
    EXPECT_TRUE(reopened.load("other.json")->isEmpty());
    for (const char *name : {"../settings.json", "a/b.json", "..", ".hidden", "", "/etc/passwd", "c:\\x"})
        EXPECT_FALSE(reopened.load(name).has_value()) << name;
}
