#pragma once
// The state of a running game as a list of hashes, for replays: the first entry is the
// game-wide state (the clock, the random generator, every registered class's statics), then
// one entry per scene object, depth first from the roots in hierarchy order. An object's entry
// covers its name, activation and layer and, while it is active in the hierarchy, its local
// pose and every reflected field of its components (health, ammunition, alert states,
// objective counts are all fields). Floats go in as raw bits (platform/core/state_hash.h).
//
// Each entry carries a key made from the object's path (its parent's key and its name; the
// second and later siblings of one name also by their place among them), so a recording and
// its replay can tell the same object apart from run to run, whatever came or went before it.
//
// Compute() allocates nothing once its lists have grown to the scene's size.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/scene.h"

namespace tf {

struct StaticInfo;

class SceneStateHash {
public:
    struct Entry {
        std::uint64_t key = 0;
        std::uint64_t hash = 0;
        std::uint64_t parentKey = 0;          // 0 for roots and the game-wide entry
        std::uint32_t occurrence = 0;         // among same-named siblings: 0 first, 1 second...
        const SceneObject* object = nullptr;  // nullptr for the game-wide entry
    };
    static constexpr std::uint64_t kGameStateKey = 1;
    static constexpr const char* kGameStateName = "(clock, random generator and class statics)";

    void Compute(const Scene& scene);

    // The hash of the whole list in order, keys included.
    std::uint64_t combined() const { return combined_; }
    // In hierarchy order.
    const std::vector<Entry>& entries() const { return entries_; }
    // "PlayerGroup/Player", or the game-wide entry's name.
    static std::string EntryName(const Entry& e);

    // The 32 bits of an entry's hash a recording keeps per object: enough to tell which object
    // differs (the combined hash keeps all 64).
    static std::uint32_t ShortHash(std::uint64_t h) {
        return static_cast<std::uint32_t>(h ^ (h >> 32));
    }

    // The key of a child named `name` of the object keyed `parentKey` (0: a root), the
    // `occurrence`-th after the first of that name among its siblings (0: the first).
    static std::uint64_t KeyOf(std::uint64_t parentKey, std::string_view name,
                               std::uint32_t occurrence);

    // One object alone (what its entry's hash holds).
    static std::uint64_t HashObject(const SceneObject& o);

private:
    struct Pending {
        const Transform* t;
        std::uint64_t key, parentKey;
        std::uint32_t occurrence;
    };
    struct Sibling {
        std::uint64_t key;
        std::size_t place;
        std::uint32_t occurrence;
    };
    std::uint64_t HashGameState();
    // Puts one parent's children on the stack (last first, so the first is taken next) with
    // their keys, siblings of one name told apart by their place among them.
    template <class List, class Get>
    void PushChildren(const List& children, std::uint64_t parentKey, Get transformOf);

    std::vector<Entry> entries_;
    std::vector<Pending> stack_;
    std::vector<Sibling> siblings_;
    std::vector<const StaticInfo*> statics_;
    std::size_t typesSeen_ = 0;
    std::uint64_t combined_ = 0;
};

}  // namespace tf
