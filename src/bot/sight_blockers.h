#pragma once
// The still shapes that stop a line through the world (boxes, balls and capsules of some
// layers, and how high the meshes reach: the ground), filed in a flat grid of buckets, so that
// whether a line is blocked is answered by testing the few shapes near it instead of casting
// through the physics world. The stalk search asks tens of thousands of sight lines a second;
// most are answered here for a fraction of a cast.
//
// The answers are the physics cast's: a shape is "hit" only when the line runs at least kSure
// into it and "missed" only when the line passes at least kSure clear of it (more than the
// physics engine's own margin and tolerances). A line that grazes a shape within kSure, starts
// inside or at one, meets a collider that moves, or passes a bucket within the height of a
// mesh's triangles there (a hill's flank, a mesh prop) is cast.
//
// Built once a try over frames (Grow walks the scene's objects for the colliders, then files
// their shapes), so no frame pays for the whole; until it is whole every line is cast. One sure
// answer in every kCheckEvery is also cast: if the two ever differ the world has changed since the
// build (a collider came, went or moved) and the index is built again, the cast's answer being the
// one given.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"

namespace tf {

class Collider;
class Scene;
class Transform;

class SightBlockers {
public:
    static constexpr float kBucket = 2;   // metres a bucket side, at least
    static constexpr int kMaxSide = 512;  // buckets across, at most
    // Metres: nearer a surface than this, the cast answers. The physics engine rounds a box's
    // edges by its 4 cm margin, inside the box: a point 2.5 cm in from each face is inside the
    // rounded box too (a corner's rounding reaches 1.7 cm in); balls and capsules are exact.
    static constexpr float kSure = 0.025f;
    static constexpr int kCheckEvery = 64;  // sure answers between two cast to compare

    // Starts a new build from the colliders of `mask` in `scene` (as the physics world takes
    // them: active and enabled). Nothing is looked at yet; the answers meanwhile are casts.
    void Begin(Scene& scene, LayerMask mask);
    // Goes on with the build for up to `units` of work (an object looked at, a shape filed).
    // True when whole.
    bool Grow(int units);
    bool begun() const { return stage_ != Stage::kIdle; }
    bool ready() const { return stage_ == Stage::kReady; }
    void Reset();

    // Whether anything of the mask's layers (triggers aside) stands on the ray from `from`
    // along `direction` (of length 1) within `length`: Physics::Raycast's answer.
    bool Blocked(const Vec3& from, const Vec3& direction, float length);

    struct Counts {
        long lines = 0;      // asked
        long casts = 0;      // answered by a physics cast (unsure, not ready or a check)
        long rebuilds = 0;   // checks that disagreed: the world changed
        long falseHits = 0;  // checks the cast hit but not cast back (the cast's own mistake)
    };
    const Counts& counts() const { return counts_; }
    std::size_t shapes() const { return pieces_.size(); }

    enum class Answer : std::uint8_t { kMiss, kHit, kUnsure };

private:
    enum class Stage : std::uint8_t { kIdle, kList, kPieces, kFile, kReady };
    enum class Kind : std::uint8_t { kBox, kCapsule };
    struct Piece {
        Vec3 lo, hi;  // its bounds, grown by kSure
        Kind kind;
        std::uint32_t index;  // into boxes_ or capsules_
    };
    struct Box {
        Vec3 centre, half;
        glm::mat3 axes;  // columns: its local axes in the world
    };
    struct Capsule {
        Vec3 a, b;  // the core segment (a ball: a == b)
        float radius;
    };

    void AddPiece(Kind kind, std::uint32_t index, Vec3 lo, Vec3 hi);
    // Files collider `c` whole, or up to `units` of a mesh's triangles from `triangle_`
    // (negative while the mesh has more).
    int FileCollider(const Collider& c, int units);
    // The buckets over the still colliders' bounds.
    void MakeGrid();
    Answer Test(const Piece& p, const Vec3& a, const Vec3& b) const;
    // The answer from the index alone (no cast).
    Answer Walk(const Vec3& a, const Vec3& b);
    bool Cast(const Vec3& from, const Vec3& direction, float length);

    // Looks at the next object of the scene's walk: its colliders listed, its children queued.
    void List();

    Stage stage_ = Stage::kIdle;
    Scene* scene_ = nullptr;
    LayerMask mask_{0};
    std::vector<Transform*> walk_;         // the objects still to look at
    std::vector<Collider*> colliders_;     // the still and moving ones found
    std::vector<const Collider*> moving_;  // tested by their bounds as they are now
    std::size_t next_ = 0;                 // the next collider to file
    std::size_t vertex_ = 0;               // the next vertex of a mesh being filed
    std::size_t triangle_ = 0;             // the next triangle of it
    std::vector<Vec3> points_;             // its vertices in the world
    std::vector<Piece> pieces_;
    std::vector<Box> boxes_;
    std::vector<Capsule> capsules_;
    // Per square of 2 × 2 buckets, the lowest and highest point of the mesh triangles over it
    // (low above high: none). Coarser than the buckets: the ground's triangles are large, and
    // each is filed in every square it spans.
    std::vector<Vec2> meshHeight_;
    int mesh_x_ = 0;  // squares across
    // The buckets: bucket i's pieces are filed_[first_[i] .. first_[i + 1]).
    std::vector<std::uint32_t> first_, filed_;
    std::size_t fillPiece_ = 0;  // the next piece to file into the buckets
    bool summed_ = false;        // the buckets' counts made into their ends
    Vec2 origin_{0};             // the grid's low corner (x, z)
    float bucket_ = kBucket;
    int side_x_ = 0, side_z_ = 0;
    std::vector<std::uint32_t> seen_;  // per piece: the line that last tested it
    std::uint32_t line_ = 0;
    int sinceCheck_ = 0;
    Counts counts_;
};

}  // namespace tf
