/*
 * Keeps tile records in a vector, with a multimap from packed tile position to vector index, and
 * converts them to and from one checksummed binary file. Load sets the grid key and empties the
 * store, parses into a separate list and hands the records to Put only once the whole file has
 * passed. Save writes that same key, so Load has to come first even when no file exists yet.
 * Between loads, records are replaced in place or appended and not erased, which keeps the stored
 * indices valid.
 */
#include "platform/nav/nav_tile_store.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/nav/lz4_compressor.h"

namespace tf {

namespace {

constexpr std::uint32_t kMagic = 0x544e4156;   // "TNAV"
constexpr std::uint32_t kVersion = 3;          // 2: tiles by position and hash, LZ4; 3: checksum
constexpr std::uint32_t kMaxBlob = 16u << 20;  // no tile comes near this; larger is damage
constexpr std::uint32_t kMaxParts = 64;

// Reads from a whole file in memory, failing (for good) at the first read past its end.
struct Reader {
    const std::vector<unsigned char>& data;
    std::size_t at = 0;
    bool ok = true;
    template <class T>
    T Get() {
        T v{};
        // `at` never passes the end, so the subtraction cannot wrap. Comparing with what is left,
        // instead of adding to `at`, also keeps a huge count in Take from overflowing.
        if (!ok || data.size() - at < sizeof v) {
            ok = false;
            return v;
        }
        // Copied bytewise because blobs of arbitrary length leave later fields unaligned.
        std::memcpy(&v, data.data() + at, sizeof v);
        at += sizeof v;
        return v;
    }
    const unsigned char* Take(std::size_t n) {
        if (!ok || data.size() - at < n) {
            ok = false;
            return nullptr;
        }
        const unsigned char* p = data.data() + at;
        at += n;
        return p;
    }
};

// FNV-1a over the records: finished navigation-mesh tiles are handed to Detour as they are,
// so a file damaged anywhere (not only cut short) must be caught before that.
std::uint64_t Checksum(const unsigned char* p, std::size_t n) {
    std::uint64_t h = 1469598103934665603ull;
    for (std::size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

// Appends the value's bytes in the machine's own order, as Reader::Get expects them. Record fields
// go through here one at a time, so struct padding stays out of the file.
template <class T>
void Write(std::vector<unsigned char>& out, T v) {
    const auto* p = reinterpret_cast<const unsigned char*>(&v);
    out.insert(out.end(), p, p + sizeof v);
}

}  // namespace

bool NavTileStore::Load(const std::string& file, std::uint64_t gridKey, bool* damaged) {
    // Set before anything can fail: Save needs the key even when there was nothing to load.
    gridKey_ = gridKey;
    records_.clear();
    byPosition_.clear();
    if (damaged) *damaged = false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    Reader r{data};
    // The fields are read left to right in file order. A file too short to hold the magic yields
    // 0, so it is turned away here without being reported as damaged.
    if (r.Get<std::uint32_t>() != kMagic || r.Get<std::uint32_t>() != kVersion ||
        r.Get<std::uint64_t>() != gridKey)
        return false;  // another format or grid: not ours to read, replaced on the next save
    const auto checksum = r.Get<std::uint64_t>();
    // Covers everything after the checksum field, the same span Save hashes. If the checksum
    // itself is cut short, `ok` is already false, the count reads as 0 and the final check reports
    // the damage.
    if (r.ok && Checksum(data.data() + r.at, data.size() - r.at) != checksum) {
        if (damaged) *damaged = true;
        return false;
    }
    const auto count = r.Get<std::uint32_t>();
    // Parsed aside, so a failure halfway leaves the store empty and not partly filled.
    std::vector<NavTileRecord> records;
    for (std::uint32_t i = 0; i < count && r.ok; ++i) {
        NavTileRecord rec;
        rec.x = r.Get<std::int32_t>();
        rec.z = r.Get<std::int32_t>();
        rec.hash = r.Get<std::uint64_t>();
        const auto layers = r.Get<std::uint32_t>();
        if (layers > kMaxParts) r.ok = false;
        for (std::uint32_t k = 0; k < layers && r.ok; ++k) {
            const auto size = r.Get<std::uint32_t>();
            if (size == 0 || size > kMaxBlob) r.ok = false;
            if (const unsigned char* p = r.Take(size)) rec.layers.emplace_back(p, p + size);
        }
        const auto tiles = r.Get<std::uint32_t>();
        if (tiles > kMaxParts) r.ok = false;
        for (std::uint32_t k = 0; k < tiles && r.ok; ++k) {
            const auto raw = r.Get<std::uint32_t>(), packed = r.Get<std::uint32_t>();
            // Both sizes are checked before Unpack sees them. Once `ok` is false, Take returns
            // null and Unpack is skipped.
            if (raw == 0 || raw > kMaxBlob || packed > kMaxBlob) r.ok = false;
            const unsigned char* p = r.Take(packed);
            rec.meshTiles.emplace_back();
            if (p && !Lz4Compressor::Unpack(p, packed, raw, rec.meshTiles.back())) r.ok = false;
        }
        records.push_back(std::move(rec));
    }
    // Leftover bytes count as damage too: a whole file ends exactly at its last record.
    if (!r.ok || r.at != data.size()) {
        if (damaged) *damaged = true;
        return false;
    }
    for (NavTileRecord& rec : records) Put(std::move(rec));
    return true;
}

// The result points into records_, so a later Put or Load may invalidate it. Key puts x in the
// high 32 bits and z in the low ones, through unsigned casts so that a negative z cannot spill
// into x: (1, -1) becomes 0x00000001FFFFFFFF.
const NavTileRecord* NavTileStore::Find(int x, int z, std::uint64_t hash) const {
    auto [b, e] = byPosition_.equal_range(Key(x, z));
    for (auto it = b; it != e; ++it)
        if (records_[it->second].hash == hash) return &records_[it->second];
    return nullptr;
}

void NavTileStore::Put(NavTileRecord record) {
    // The oldest variant of the position goes once there are too many.
    auto [b, e] = byPosition_.equal_range(Key(record.x, record.z));
    int variants = 0;
    std::size_t oldest = records_.size();
    for (auto it = b; it != e; ++it) {
        // The same position and hash replaces its record, so no such pair is stored twice.
        if (records_[it->second].hash == record.hash) {
            records_[it->second] = std::move(record);
            return;
        }
        ++variants;
        oldest = std::min(oldest, it->second);
    }
    if (variants >= kVariantsPerTile) {
        records_[oldest] = std::move(record);  // same position: the index stays right
        return;
    }
    // The size before the push is the index the record is about to get.
    byPosition_.emplace(Key(record.x, record.z), records_.size());
    records_.push_back(std::move(record));
}

bool NavTileStore::Save(const std::string& file) const {
    std::vector<unsigned char> out;
    Write(out, kMagic);
    Write(out, kVersion);
    Write(out, gridKey_);
    // The header before this is 4 + 4 + 8 = 16 bytes, so the checksum sits at offset 16 and the
    // body starts at 24. Zero holds the place until the body is complete.
    const std::size_t checksumAt = out.size();
    Write(out, std::uint64_t{0});
    Write(out, static_cast<std::uint32_t>(records_.size()));
    for (const NavTileRecord& rec : records_) {
        Write(out, rec.x);
        Write(out, rec.z);
        Write(out, rec.hash);
        Write(out, static_cast<std::uint32_t>(rec.layers.size()));
        for (const auto& l : rec.layers) {
            Write(out, static_cast<std::uint32_t>(l.size()));
            out.insert(out.end(), l.begin(), l.end());
        }
        Write(out, static_cast<std::uint32_t>(rec.meshTiles.size()));
        for (const auto& t : rec.meshTiles) {
            Write(out, static_cast<std::uint32_t>(t.size()));
            // The packed size is known only after packing, so a zero is written and patched. An
            // offset is kept, not a pointer, because appending may reallocate. With sizeAt = 100
            // and an end at 350, packed is 350 - 100 - 4 = 246.
            const std::size_t sizeAt = out.size();
            Write(out, std::uint32_t{0});
            Lz4Compressor::Pack(t.data(), t.size(), out);
            const auto packed = static_cast<std::uint32_t>(out.size() - sizeAt - 4);
            std::memcpy(out.data() + sizeAt, &packed, sizeof packed);
        }
    }
    const std::size_t bodyAt = checksumAt + sizeof(std::uint64_t);
    const std::uint64_t checksum = Checksum(out.data() + bodyAt, out.size() - bodyAt);
    std::memcpy(out.data() + checksumAt, &checksum, sizeof checksum);
    const std::string tmp = file + ".tmp";
    {
        // The enclosing block closes the stream before the file is renamed.
        std::ofstream f(tmp, std::ios::binary | std::ios::trunc);
        f.write(reinterpret_cast<const char*>(out.data()),
                static_cast<std::streamsize>(out.size()));
        // A file that could not be opened ends here too, leaving the old cache untouched.
        if (!f) return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);  // whole files only
    return !ec;
}

}  // namespace tf
