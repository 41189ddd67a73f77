#pragma once
#include <QByteArray>
#include <optional>

class BrotliDecoder {
public:
    // Decompresses a whole Brotli stream; nullopt when it is corrupt or its
    // size is not the expected one.
    static std::optional<QByteArray> decompress(const unsigned char *data, std::size_t size,
                                                std::size_t expectedSize);
};
