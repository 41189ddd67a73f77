/*
 * One-shot Brotli decompression into a buffer presized to the expected length.
 */
#include "app/BrotliDecoder.h"

#include <brotli/decode.h>

std::optional<QByteArray> BrotliDecoder::decompress(const unsigned char *data, std::size_t size,
                                                    std::size_t expectedSize)
{
    QByteArray out(static_cast<qsizetype>(expectedSize), Qt::Uninitialized);
    std::size_t outSize = expectedSize;
    // Brotli cannot write into a zero-sized buffer pointer; give it one byte.
    uint8_t spare = 0;
    uint8_t *target = expectedSize ? reinterpret_cast<uint8_t *>(out.data()) : &spare;
    // outSize goes in as the capacity and comes out as the decoded length, so a stream that
    // decodes shorter also fails.
    if (BrotliDecoderDecompress(size, data, &outSize, target) != BROTLI_DECODER_RESULT_SUCCESS
        || outSize != expectedSize)
        return std::nullopt;
    return out;
}
