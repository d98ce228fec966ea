#pragma once
// The navigation cache on disk (internal to the nav module): one file per tile grid (the
// build settings and the geometry's bounds), holding tiles keyed by their position and a hash
// of the triangles that made them. Every mission of a scene shares the grid, and missions
// differ only in the tiles their own content touches, so one file serves them all: a mission
// seen before loads every tile ready-made (the tile-cache layers and the finished
// navigation-mesh tiles, nothing rebuilt), a new one builds and adds only its own tiles.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace tf {

struct NavTileRecord {
    std::int32_t x = 0, z = 0;
    std::uint64_t hash = 0;                             // of the triangles the tile was built from
    std::vector<std::vector<unsigned char>> layers;     // tile-cache layers, as compressed
    std::vector<std::vector<unsigned char>> meshTiles;  // finished navigation-mesh tiles, raw
};

class NavTileStore {
public:
    // Versions of one tile position kept: enough for the missions that change it, bounded so
    // content edits do not grow the file without end.
    static constexpr int kVariantsPerTile = 4;

    // Reads `file` if it exists. A file of another grid key is ignored; a damaged one is
    // reported (false, `damaged` set) and starts empty.
    bool Load(const std::string& file, std::uint64_t gridKey, bool* damaged = nullptr);
    // The tile at (x, z) built from triangles with `hash`, or nullptr.
    const NavTileRecord* Find(int x, int z, std::uint64_t hash) const;
    // Adds a tile (the newest variant of its position first).
    void Put(NavTileRecord record);
    // Writes the whole store (atomically: a temporary file renamed over the old one).
    bool Save(const std::string& file) const;

    std::size_t size() const { return records_.size(); }

private:
    static std::uint64_t Key(int x, int z) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) |
               static_cast<std::uint32_t>(z);
    }
    std::uint64_t gridKey_ = 0;
    std::vector<NavTileRecord> records_;
    std::unordered_multimap<std::uint64_t, std::size_t> byPosition_;
};

}  // namespace tf
