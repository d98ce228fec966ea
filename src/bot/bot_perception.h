#pragma once
// What the bot knows of the game, read (never changed) from the scene each frame: the player,
// the view, the mission under way and what it holds (soldiers, tanks, the next map point, the
// escape line, pickups), and whether each enemy can be seen from the view. The lists are
// gathered once when a mission starts, so a frame only updates positions and flags; sight
// lines are cast for a few enemies a frame, in turn.
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace tf {

class Scene;
class SceneObject;
class Transform;
class SoldierTarget;
class FieldOfView;
class EnemyHealth;
class PathFollow;

struct BotEnemy {
    Ref<SceneObject> object;
    Vec3 position{0};  // feet
    Vec3 forward{0, 0, 1};
    bool alive = false;
    bool aware = false;    // knows about the player
    bool visible = false;  // a sight line from the view reaches it (last cast)
    bool major = false;    // a marked target (major, general)
    float distance = 0;    // from the player
    float health = 1;      // its bar, 1 full
    float speed = 0;       // metres a second it moves (0 for a posted one)
    float viewRange = 30;  // how far and how wide it sees (the difficulty sets the range)
    float viewHalfAngle = 55;
    bool patrolling = false;    // walking its loop: where it turns next is known
    Vec3 corner{0};             // the way point it walks to
    Vec3 afterCorner{0, 0, 1};  // the way it will face from there
    float seenAge = 1e9f;       // seconds since it was last seen
};

struct BotTank {
    Ref<SceneObject> object;  // the live hull (destroyed when hit by a rocket)
    Vec3 position{0};
    bool alive = false;
    bool visible = false;
    float distance = 0;
};

struct BotPickup {
    Ref<SceneObject> object;
    Vec3 position{0};
    enum class Kind { Ammo, Health, Rocket, Weapon } kind = Kind::Ammo;
};

struct BotWorld {
    std::string sceneName;
    int mission = 0;  // 1..10 while a mission runs, else 0
    Ref<SceneObject> missionRoot;
    bool playerFound = false;
    Vec3 playerPosition{0}, playerForward{0, 0, 1};
    float health = 1;
    bool dead = false;
    Vec3 viewPosition{0}, viewForward{0, 0, 1};
    bool walking = false;  // the walk/run button is on walk
    bool aiming = false, inCover = false, vaulting = false, onGround = true;
    bool takedownButton = false, takedownRunning = false, pickupButton = false;
    const std::string* weapon = nullptr;  // the weapon in hand, or null
    static constexpr int kMaxCarried = 4;
    const std::string* carried[kMaxCarried] = {};  // the carried list, in order
    int carriedRounds[kMaxCarried] = {};           // magazine and reserve of each
    int carriedCount = 0;
    int magazine = 0, reserve = 0;
    bool reloading = false;
    int grenades = 0;
    std::vector<BotEnemy> enemies;
    std::vector<BotTank> tanks;
    std::vector<BotPickup> pickups;
    bool hasPoint = false;  // the next map point of the chain, when one is shown
    Vec3 point{0};
    bool hasBorder = false;  // an escape line: its centre
    Vec3 border{0};
    std::string outcome;    // "", "complete" or "failed"
    bool briefing = false;  // the briefing panel is up
    float time = 0;         // scaled seconds since the mission was bound

    int AliveEnemies() const;
    int AliveTanks() const;
    bool Holding(const char* weaponId) const { return weapon && *weapon == weaponId; }
    bool Carries(const char* weaponId) const;
    // A carried weapon other than the one in hand (and not the launcher) has rounds.
    bool SpareWithRounds() const;
};

class BotPerception {
public:
    // Reads this frame's state. `dt` is the frame's scaled time.
    void Update(Scene& scene, float dt);
    const BotWorld& world() const { return world_; }
    BotWorld& world() { return world_; }
    // The last Update bound a mission (its first frame: the lists gathered).
    bool boundNow() const { return boundNow_; }

    // Whether a straight sight line from `from` reaches `object` (or anything below it).
    static bool LineOfSight(const Vec3& from, const Vec3& to, const SceneObject& object);

    // Sight lines cast per frame (the rest wait their turn).
    static constexpr int kSightChecksPerFrame = 3;

private:
    void Bind(Scene& scene, SceneObject& missionRoot, int mission);
    void Unbind();
    void ReadPlayer();
    void ReadEnemies(float dt);
    void ReadObjectives();

    // A soldier's parts read each frame, found once (a lookup over his components is dear and
    // they stay for the mission); one not found is looked for again the next frame.
    struct EnemyParts {
        Ref<SoldierTarget> target;
        Ref<FieldOfView> view;
        Ref<EnemyHealth> health;
        Ref<PathFollow> patrol;
    };
    template <class T>
    static T* Part(Ref<T>& kept, const SceneObject& o);

    BotWorld world_;
    std::vector<EnemyParts> parts_;  // one per world_.enemies
    const Scene* scene_ = nullptr;
    Ref<SceneObject> route_, border_, pickupButton_, briefing_;
    std::vector<Ref<SceneObject>> routePoints_;
    int sightCursor_ = 0;
    bool boundNow_ = false;
};

}  // namespace tf
