/*
 * Wraps LZ4 block compression in two forms. The overrides work on caller-sized buffers and report
 * through Detour status codes, while Pack and Unpack work on growing vectors. Neither form stores
 * a size with the data, so the caller must keep the packed length, and for Unpack the exact raw
 * length too.
 */
#include "platform/nav/lz4_compressor.h"

#include <lz4.h>

#include <limits>

namespace tf {

int Lz4Compressor::maxCompressedSize(const int bufferSize) { return LZ4_compressBound(bufferSize); }

dtStatus Lz4Compressor::compress(const unsigned char* buffer, const int bufferSize,
                                 unsigned char* compressed, const int maxCompressedSize,
                                 int* compressedSize) {
    const int n =
        LZ4_compress_default(reinterpret_cast<const char*>(buffer),
                             reinterpret_cast<char*>(compressed), bufferSize, maxCompressedSize);
    // LZ4 returns 0 when the result does not fit; compressedSize is then left unset.
    if (n <= 0) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    *compressedSize = n;
    return DT_SUCCESS;
}

dtStatus Lz4Compressor::decompress(const unsigned char* compressed, const int compressedSize,
                                   unsigned char* buffer, const int maxBufferSize,
                                   int* bufferSize) {
    // The safe decoder: a damaged layer fails here instead of writing past the buffer.
    const int n =
        LZ4_decompress_safe(reinterpret_cast<const char*>(compressed),
                            reinterpret_cast<char*>(buffer), compressedSize, maxBufferSize);
    // Only negative results are errors here; a block may decode to 0 bytes.
    if (n < 0) return DT_FAILURE;
    *bufferSize = n;
    return DT_SUCCESS;
}

void Lz4Compressor::Pack(const unsigned char* data, std::size_t size,
                         std::vector<unsigned char>& out) {
    const int n = static_cast<int>(size);
    const std::size_t at = out.size();
    // Grows to LZ4's worst case, then trims to what was written. With 10 bytes present and 1000 to
    // pack, the bound is 1019, so out becomes 1029 long; 400 bytes written trims it to 410. If
    // compression fails, out returns to its old length.
    out.resize(at + static_cast<std::size_t>(LZ4_compressBound(n)));
    const int written =
        LZ4_compress_default(reinterpret_cast<const char*>(data),
                             reinterpret_cast<char*>(out.data() + at), n, LZ4_compressBound(n));
    out.resize(at + static_cast<std::size_t>(written > 0 ? written : 0));
}

bool Lz4Compressor::Unpack(const unsigned char* packed, std::size_t packedSize, std::size_t rawSize,
                           std::vector<unsigned char>& out) {
    constexpr auto kMax = static_cast<std::size_t>(std::numeric_limits<int>::max());
    if (packedSize > kMax || rawSize > kMax) return false;
    out.resize(rawSize);
    const int n = LZ4_decompress_safe(reinterpret_cast<const char*>(packed),
                                      reinterpret_cast<char*>(out.data()),
                                      static_cast<int>(packedSize), static_cast<int>(rawSize));
    // A block that decodes cleanly but short is refused too. On this failure out still has rawSize
    // bytes, so callers must go by the result.
    return n == static_cast<int>(rawSize);
}

}  // namespace tf
