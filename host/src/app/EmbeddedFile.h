#pragma once
#include <cstddef>

// One entry of the embedded table: a Brotli stream inside the shared blob.
struct EmbeddedFile {
    const char *path;  // absolute, begins with "/"
    std::size_t offset;
    std::size_t compressedSize;
    std::size_t originalSize;
};
