#pragma once
// The tile cache's compressor (internal to the nav module): LZ4, which decompresses at several
// gigabytes a second, so obstacles rebuild their tiles without a noticeable cost, and the
// cached layers take a fraction of their raw size on disk. Also packs the cache file's
// navigation-mesh tiles.
#include <DetourTileCacheBuilder.h>

#include <cstddef>
#include <vector>

namespace tf {

struct Lz4Compressor : dtTileCacheCompressor {
    int maxCompressedSize(const int bufferSize) override;
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override;
    dtStatus decompress(const unsigned char* compressed, const int compressedSize,
                        unsigned char* buffer, const int maxBufferSize, int* bufferSize) override;

    // Whole buffers: Pack appends the compressed bytes of `data` to `out`; Unpack fills `out`
    // with exactly `rawSize` bytes, false when `packed` is not that (a damaged file).
    static void Pack(const unsigned char* data, std::size_t size, std::vector<unsigned char>& out);
    static bool Unpack(const unsigned char* packed, std::size_t packedSize, std::size_t rawSize,
                       std::vector<unsigned char>& out);
};

}  // namespace tf
