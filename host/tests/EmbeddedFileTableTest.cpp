/*
 * Builds a small Brotli-compressed file table in memory and tests it. The table is a blob of
 * concatenated compressed entries plus each file's path, offset, compressed size and original
 * size. The tests cover path lookup with its fallbacks, decompression, and detection of a
 * corrupted entry. A separate test maps file extensions to content types.
 */
#include <brotli/encode.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ContentTypes.h"
#include "app/EmbeddedFileTable.h"

namespace {

// A small table built the way the build tool builds the real one.
class EmbeddedFileTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        add("/index.html", "<!doctype html><div id=root></div>");
        add("/locales/en/translation.json", R"({"hello":"Hello"})");
        add("/reports.html", "reports page");
        add("/docs/index.html", "docs index");
        add("/empty.txt", "");
        // The files hold c_str() pointers into paths, so they are built only after every add(). A
        // later push_back into paths could move the strings and leave those pointers dangling.
        for (std::size_t i = 0; i < paths.size(); ++i)
            files.push_back({paths[i].c_str(), offsets[i], sizes[i], originals[i]});
    }

    void add(const std::string &path, const std::string &content)
    {
        // Allows the worst-case compressed size plus 16 spare bytes. BrotliEncoderCompress then
        // overwrites size with the real compressed length, and only that many bytes are recorded
        // and appended.
        std::size_t size = BrotliEncoderMaxCompressedSize(content.size()) + 16;
        std::string packed(size, '\0');
        ASSERT_TRUE(BrotliEncoderCompress(5, BROTLI_DEFAULT_WINDOW, BROTLI_MODE_GENERIC, content.size(),
                                          reinterpret_cast<const uint8_t *>(content.data()), &size,
                                          reinterpret_cast<uint8_t *>(packed.data())));
        paths.push_back(path);
        // The offset is the blob's length before the append, so the entries lie back to back in
        // insertion order.
        offsets.push_back(blob.size());
        sizes.push_back(size);
        originals.push_back(content.size());
        blob.append(packed.data(), size);
    }

    std::vector<std::string> paths;
    std::vector<std::size_t> offsets, sizes, originals;
    std::string blob;
    std::vector<EmbeddedFile> files;
};

// Traced from the cases: "/reports" is served as "/reports.html" after one fallback, and "/docs"
// as "/docs/index.html" after two. Any other miss, including "/" and a differently cased path,
// ends at "/index.html" after three fallbacks.
TEST_F(EmbeddedFileTableTest, FallsBackInOrderAndEndsAtTheEntryDocument)
{
    const EmbeddedFileTable table(files, reinterpret_cast<const unsigned char *>(blob.data()));
    const struct {
        const char *request;
        const char *served;
        int fallbacks;
    } cases[] = {
        {"/locales/en/translation.json", "/locales/en/translation.json", 0},
        {"/reports", "/reports.html", 1},
        {"/docs", "/docs/index.html", 2},
        {"/orders/15", "/index.html", 3},
        {"/", "/index.html", 3},
        {"/LOCALES/en/translation.json", "/index.html", 3},  // paths are case-sensitive
    };
    for (const auto &c : cases) {
        const auto hit = table.lookup(c.request);
        ASSERT_NE(hit.file, nullptr) << c.request;
        EXPECT_EQ(hit.servedPath, c.served) << c.request;
        EXPECT_EQ(hit.fallbacks.size(), c.fallbacks) << c.request;
    }
}

TEST_F(EmbeddedFileTableTest, ServesEntriesDecompressed)
{
    const EmbeddedFileTable table(files, reinterpret_cast<const unsigned char *>(blob.data()));
    EXPECT_EQ(table.read(*table.lookup("/locales/en/translation.json").file), QByteArray(R"({"hello":"Hello"})"));
    // An empty file decompresses to an empty array, which is still a value and not a failure.
    EXPECT_EQ(table.read(*table.lookup("/empty.txt").file), QByteArray());
}

TEST_F(EmbeddedFileTableTest, CorruptEntryIsReportedNotServed)
{
    // Flips two bytes inside the second entry's compressed data, which belongs to
    // translation.json. read() must then return no value rather than damaged text.
    blob[offsets[1] + 2] ^= 0x5a;
    blob[offsets[1] + 3] ^= 0x5a;
    const EmbeddedFileTable table(files, reinterpret_cast<const unsigned char *>(blob.data()));
    EXPECT_FALSE(table.read(*table.lookup("/locales/en/translation.json").file).has_value());
}

TEST(ContentTypes, FollowTheExtension)
{
    const struct {
        const char *path;
        const char *type;
    } cases[] = {
        {"/index.html", "text/html"},         {"/assets/index-1a2b.js", "text/javascript"},
        {"/assets/app.CSS", "text/css"},      {"/manifest.json", "application/json"},
        {"/logo192.png", "image/png"},        {"/market/a.webp", "image/webp"},
        {"/favicon.svg", "image/svg+xml"},    {"/favicon.ico", "image/x-icon"},
        {"/assets/f.woff2", "font/woff2"},    {"/assets/intro.mp4", "video/mp4"},
        {"/robots.txt", "text/plain"},        {"/assets/blob", "application/octet-stream"},
        {"/dir.v2/file", "application/octet-stream"},
    };
    // The extension is matched without regard to case, so "app.CSS" is text/css. "/dir.v2/file"
    // has its dot only in a folder name and falls through to application/octet-stream.
    for (const auto &c : cases)
        EXPECT_EQ(ContentTypes::forPath(c.path), QByteArray(c.type)) << c.path;
}

} // namespace
