/*
 * Builds the bot's picture of the game by reading the scene once a frame. Update drops the old
 * mission when the scene or the mission root goes away, binds a new one when its root is active,
 * then reads the player, the enemies and the objectives. The player comes first because distances
 * and sight lines start from his position and view. Bind gathers the lists and the later reads
 * refresh their entries in place, so an index into a list means the same object until Unbind.
 */
#include "bot/bot_perception.h"

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "combat/gernade_input_handler.h"
#include "combat/handle_shooting.h"
#include "combat/items_base.h"
#include "combat/player_health.h"
#include "combat/stealth_kill.h"
#include "combat/weapon_manager.h"
#include "core/preference_keys.h"
#include "enemies/enemy_health.h"
#include "enemies/field_of_view.h"
#include "enemies/path_follow.h"
#include "enemies/soldier_target.h"
#include "enemies/tank_field_of_view.h"
#include "missions/game_over_and_complete_handler.h"
#include "missions/points_collection.h"
#include "platform/core/scene.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/physics/physics.h"
#include "platform/physics/primitive_colliders.h"
#include "player/button_controller.h"
#include "player/input_handler.h"
#include "player/state_manager.h"

namespace tf {
namespace {

constexpr float kChestHeight = 1.25f;
constexpr int kPlayerLayer = 8;

Vec3 Flat(const Vec3& v) { return Vec3(v.x, 0, v.z); }

// The first active object named `name` in `t`'s branch, in the scene's order (Scene::Find's
// answer, without listing every object of the scene on each frame it is asked: an inactive
// object's children are inactive too, so its branch is passed over whole).
SceneObject* FindActive(const Transform& t, std::string_view name) {
    SceneObject& o = t.object();
    if (!o.activeInHierarchy()) return nullptr;
    if (o.name() == name) return &o;
    for (const Transform* c : t.children())
        if (SceneObject* found = FindActive(*c, name)) return found;
    return nullptr;
}

SceneObject* FindActive(const Scene& scene, std::string_view name) {
    for (const SceneObject* root : scene.roots())
        if (SceneObject* found = FindActive(root->transform(), name)) return found;
    return nullptr;
}

// Climbs from the hit object through its parents, so a collider on any child counts as the root,
// and so does the root itself. A null hit gives false.
bool IsBelow(const SceneObject* hit, const SceneObject& root) {
    for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (&t->object() == &root) return true;
    return false;
}

}  // namespace

int BotWorld::AliveEnemies() const {
    int n = 0;
    for (const BotEnemy& e : enemies) n += e.alive ? 1 : 0;
    return n;
}

int BotWorld::AliveTanks() const {
    int n = 0;
    for (const BotTank& t : tanks) n += t.alive ? 1 : 0;
    return n;
}

bool BotWorld::Carries(const char* weaponId) const {
    for (int i = 0; i < carriedCount; ++i)
        if (carried[i] && *carried[i] == weaponId) return true;
    return false;
}

bool BotWorld::SpareWithRounds() const {
    for (int i = 0; i < carriedCount; ++i)
        if (carried[i] != weapon && carried[i] && *carried[i] != "RPG" && carriedRounds[i] > 0)
            return true;
    return false;
}

bool BotPerception::LineOfSight(const Vec3& from, const Vec3& to, const SceneObject& object) {
    const Vec3 d = to - from;
    const float length = glm::length(d);
    if (length < 1e-3f) return true;
    // What the player's shots pass through: their own layer and Ignore Raycast. Volumes that
    // are triggers (a soldier's body, a fallen one's too) stop rounds as they stop this line.
    LayerMask mask = Physics::DefaultRaycastLayers();
    mask.value &= ~((1u << kPlayerLayer) | (1u << InputHandler::kIgnoreRaycastLayer));
    RaycastHit hit;
    // The ray runs half a metre past the target so that a collider lying a little behind the point
    // is still met. A hit on something else counts as clear when it is within 0.3 of the target or
    // beyond it: for a target at 10, a wall at 9.5 blocks the line and one at 9.8 does not.
    if (!Physics::Raycast(from, d / length, length + 0.5f, mask, true, hit)) return true;
    return IsBelow(hit.object(), object) || hit.distance > length - 0.3f;
}

void BotPerception::Unbind() {
    world_.mission = 0;
    world_.missionRoot.reset();
    world_.enemies.clear();
    // Has to be emptied here: ReadEnemies compares sizes alone, so a next mission with the same
    // number of enemies could keep the old ones' components.
    parts_.clear();
    world_.tanks.clear();
    world_.pickups.clear();
    world_.hasPoint = world_.hasBorder = false;
    world_.outcome.clear();
    world_.time = 0;
    route_.reset();
    border_.reset();
    briefing_.reset();
    world_.briefing = false;
    routePoints_.clear();
    sightCursor_ = 0;
}

void BotPerception::Bind(Scene& /*scene*/, SceneObject& root, int mission) {
    world_.mission = mission;
    world_.missionRoot = &root;
    world_.time = 0;
    if (Transform* enemies = root.transform().Find("Enemies")) {
        world_.enemies.reserve(enemies->children().size());
        for (Transform* c : enemies->children()) {
            BotEnemy e;
            e.object = &c->object();
            e.major = c->Find("MajorMarker") != nullptr;
            world_.enemies.push_back(e);
        }
    }
    if (Transform* tanks = root.transform().Find("Tanks")) {
        for (Transform* c : tanks->children()) {
            BotTank t;
            if (auto* hull = c->object().GetComponentInChildren<TankFieldOfView>(true))
                t.object = &hull->object();
            world_.tanks.push_back(t);
        }
    }
    if (Transform* pickups = root.transform().Find("Pickups")) {
        for (Transform* c : pickups->children()) {
            BotPickup p;
            p.object = &c->object();
            // An item that is neither a weapon nor health keeps the default kind, Ammo.
            if (auto* w = c->object().GetComponent<WeaponItem>())
                p.kind = w->weaponId == "RPG" ? BotPickup::Kind::Rocket : BotPickup::Kind::Weapon;
            else if (c->object().GetComponent<HealthItem>())
                p.kind = BotPickup::Kind::Health;
            world_.pickups.push_back(p);
        }
    }
    if (Transform* route = root.transform().Find("Route")) {
        route_ = &route->object();
        if (auto* chain = route->object().GetComponent<PointsCollection>())
            for (const Ref<SceneObject>& p : chain->Points) routePoints_.push_back(p);
    }
    if (Transform* border = root.transform().Find("Border")) border_ = &border->object();
    if (Transform* b = root.transform().Find("Briefing/BriefingCanvas/BriefingPanel"))
        briefing_ = &b->object();
}

void BotPerception::Update(Scene& scene, float dt) {
    boundNow_ = false;
    // The name is compared as well as the address, since a new scene may be created where the old
    // one stood in memory.
    if (scene_ != &scene || world_.sceneName != scene.name()) {
        scene_ = &scene;
        world_.sceneName = scene.name();
        Unbind();
    }
    // The mission's root was destroyed while the scene stayed. Unbinding sets mission to 0, so the
    // block below can bind again in this same call.
    if (world_.missionRoot.get() == nullptr && world_.mission) Unbind();
    if (!world_.mission && world_.sceneName == "Level") {
        const int mission = Read(pref::kLevelSelected);
        char name[16];
        std::snprintf(name, sizeof name, "Level_%d", mission);
        // Mission 3 is looked for as Level_3. Until that object is active nothing is bound, and
        // the search runs again at the next Update.
        if (mission >= 1 && mission <= pref::kMissionCount)
            if (SceneObject* root = FindActive(scene, name)) {
                Bind(scene, *root, mission);
                boundNow_ = true;
            }
    }
    world_.time += dt;
    ReadPlayer();
    if (world_.mission) {
        ReadEnemies(dt);
        ReadObjectives();
    }
}

void BotPerception::ReadPlayer() {
    BotWorld& w = world_;
    InputHandler* input = InputHandler::Instance.get();
    StateManager* hub = StateManager::Instance.get();
    w.playerFound = input && hub;
    // Without both, the rest keeps its values from the last good frame, so check playerFound
    // before using them.
    if (!w.playerFound) return;
    const Transform& body = hub->transform();
    w.playerPosition = body.position();
    w.playerForward = body.forward();
    // The scope's camera while it is up (the rifle fires along its centre), else the main one.
    const SceneObject* scope = input->sniperValues.SniperCameraObj.get();
    const SceneObject* view =
        scope && scope->activeInHierarchy() ? scope : input->sniperValues.MainCameraObj.get();
    const Transform& cam = view ? view->transform() : input->transform();
    w.viewPosition = cam.position();
    w.viewForward = cam.forward();
    w.aiming = InputHandler::Aim;
    w.inCover = hub->inCover;
    w.vaulting = hub->vaulting;
    w.onGround = hub->onGround;
    w.walking = hub->walk;
    w.reloading = hub->reloading || HandleShooting::ReloadWait;
    if (PlayerHealth* h = PlayerHealth::Instance.get()) {
        w.health = h->Health();
        w.dead = h->IsDead();
    }
    if (HandleShooting* s = HandleShooting::Instance.get()) {
        w.magazine = s->curBullets;
        w.reserve = s->carryingAmmo;
    }
    WeaponManager* wm = WeaponManager::Instance.get();
    const WeaponReferenceBase* held = wm ? wm->ReturnCurrentWeapon() : nullptr;
    w.weapon = held ? &held->weaponID : nullptr;
    // The list is rebuilt from zero each time; null entries are skipped and weapons past
    // kMaxCarried are left out.
    w.carriedCount = 0;
    if (wm)
        for (const WeaponReferenceBase* c : wm->AvailableWeapons)
            if (c && w.carriedCount < BotWorld::kMaxCarried)
                w.carried[w.carriedCount++] = &c->weaponID;
    w.grenades =
        GernadeInputHandler::Instance ? int(GernadeInputHandler::Instance->HowMuchGernade) : 0;
    const ButtonController* buttons = ButtonController::Instance.get();
    w.takedownButton =
        buttons && buttons->StealthKillObj && buttons->StealthKillObj->activeInHierarchy();
    const StealthKill* takedown = StealthKill::Instance.get();
    w.takedownRunning = takedown && takedown->Stealthkill;
    // Looked up beside the input object and kept; while it has not been found, the search is
    // repeated each frame.
    if (!pickupButton_)
        if (const Transform* group = input->transform().parent())
            if (Transform* b = group->Find("Hud/PickUpButton")) pickupButton_ = &b->object();
    w.pickupButton = pickupButton_ && pickupButton_->activeInHierarchy();
    const GameOverAndCompleteHandler* end = GameOverAndCompleteHandler::Instance.get();
    if (end && w.outcome != end->outcome) w.outcome = end->outcome;
}

template <class T>
T* BotPerception::Part(Ref<T>& kept, const SceneObject& o) {
    if (T* found = kept.get()) return found;
    T* found = o.GetComponent<T>();
    kept = found;
    return found;
}

void BotPerception::ReadEnemies(float dt) {
    BotWorld& w = world_;
    if (parts_.size() != w.enemies.size()) parts_.assign(w.enemies.size(), EnemyParts{});
    for (std::size_t i = 0; i < w.enemies.size(); ++i) {
        BotEnemy& e = w.enemies[i];
        EnemyParts& parts = parts_[i];
        SceneObject* o = e.object.get();
        const SoldierTarget* st = o ? Part(parts.target, *o) : nullptr;
        e.alive = o && o->activeInHierarchy() && o->layer() != FieldOfView::kDeadBodyLayer &&
                  !(st && st->dead());
        if (!e.alive) {
            // The other fields keep their last values, so readers must test alive first.
            e.visible = false;
            continue;
        }
        const Transform& t = o->transform();
        const Vec3 was = e.position;
        e.position = t.position();
        // Speed is smoothed so that one uneven frame does not swing it: each frame moves it dt * 2
        // of the way to the measured value, at most all the way. With dt 0.02 and a step of 0.06
        // the measure is 3, and a speed of 0 becomes 0.12. A dt of 0 would divide by zero.
        // Positions start at the origin, and skipping the first 0.1 s keeps the jump from there
        // out at ordinary frame times.
        if (dt > 0 && world_.time > 0.1f)
            e.speed +=
                (glm::length(Flat(e.position - was)) / dt - e.speed) * std::min(1.0f, dt * 2);
        e.forward = t.forward();
        e.distance = glm::distance(e.position, w.playerPosition);
        const FieldOfView* fov = Part(parts.view, *o);
        e.aware = fov && fov->EnemySeesThePlayerStatic;
        if (const EnemyHealth* h = Part(parts.health, *o)) e.health = h->health();
        if (fov) {
            e.viewRange = fov->viewRadius;
            e.viewHalfAngle = fov->viewAngle * 0.5f;
        }
        // The patrol's next way point and the leg after it: where its view will turn.
        const PathFollow* patrol = Part(parts.patrol, *o);
        e.patrolling = false;
        if (patrol && patrol->isActiveAndEnabled() && patrol->Movement && patrol->path.size() > 1) {
            const std::size_t n = patrol->path.size();
            // The remainder keeps the index inside the path. With 4 points, a currentPoint of 2
            // gives the leg from 2 to 3, and 3 gives the leg from 3 back to 1. This i is a way
            // point and hides the enemy index outside.
            const std::size_t i = static_cast<std::size_t>(patrol->currentPoint) % n;
            const std::size_t j = i + 1 < n ? i + 1 : 1;  // element 0 is the way home
            if (const Transform* a = patrol->path[i].get())
                if (const Transform* b = patrol->path[j].get()) {
                    e.patrolling = true;
                    e.corner = a->position();
                    e.afterCorner = Flat(b->position() - e.corner);
                }
        }
        // Aged before the sight checks, so an enemy seen this frame ends at 0.
        e.seenAge += dt;
    }
    // A few sight lines a frame, in turn: an enemy's flag is at most a few frames old.
    const int n = static_cast<int>(w.enemies.size());
    // The cursor carries on from the last frame. With 10 enemies and 3 checks, each comes round at
    // least every 4 frames; a dead one still uses up its turn. With fewer than 3 enemies, some are
    // looked at more than once in a frame.
    for (int k = 0; k < kSightChecksPerFrame && n > 0; ++k) {
        BotEnemy& e = w.enemies[static_cast<std::size_t>(sightCursor_++ % n)];
        if (!e.alive) continue;
        e.visible = LineOfSight(w.viewPosition, e.position + Vec3(0, kChestHeight, 0), *e.object);
        if (e.visible) e.seenAge = 0;
    }
    for (BotTank& t : w.tanks) {
        SceneObject* o = t.object.get();
        // A tank counts as lost as soon as its destruction is requested, before the object itself
        // is gone.
        t.alive = o && !o->destroyRequested();
        if (!t.alive) {
            t.visible = false;
            continue;
        }
        t.position = o->transform().position();
        t.distance = glm::distance(t.position, w.playerPosition);
        t.visible = LineOfSight(w.viewPosition, t.position + Vec3(0, 1.2f, 0), *o);
    }
}

void BotPerception::ReadObjectives() {
    BotWorld& w = world_;
    // The next map point: the first of the chain that is shown and not yet reached (a reached
    // point hides itself). The chain's shared count is no guide: a major killed out of turn
    // moves it on. A major's marker is reached by killing him, not by walking there.
    w.hasPoint = false;
    // A point without a box collider is passed over. If the first is hidden, the second is shown
    // without a collider and the third is shown with one, the third is the answer. When none fits,
    // point keeps its old value, so test hasPoint first.
    for (const Ref<SceneObject>& ref : routePoints_) {
        const SceneObject* p = ref.get();
        if (p && p->activeInHierarchy() && p->GetComponent<BoxCollider>()) {
            w.hasPoint = true;
            w.point = p->transform().position();
            break;
        }
    }
    w.briefing = briefing_ && briefing_->activeInHierarchy();
    w.hasBorder = false;
    if (const SceneObject* b = border_.get()) {
        if (const auto* box = b->GetComponent<BoxCollider>()) {
            w.hasBorder = true;
            w.border = b->transform().TransformPoint(box->center);
        }
    }
    // An inactive pickup keeps its last position, or the origin if it has not been active since
    // binding, so check the object before going there.
    for (BotPickup& p : w.pickups)
        if (const SceneObject* o = p.object.get(); o && o->activeInHierarchy())
            p.position = o->transform().position();
}

}  // namespace tf
