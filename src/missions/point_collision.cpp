#include "missions/point_collision.h"

#include "missions/enemy_count.h"
#include "missions/freed_hostage.h"
#include "missions/game_over_and_complete_handler.h"
#include "missions/objective_panel.h"
#include "missions/points_collection.h"
#include "platform/anim/animation_controller.h"
#include "platform/anim/clip_player.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/time.h"
#include "platform/physics/collider.h"
#include "platform/render/particle_system.h"
#include "platform/services/minimap_marker.h"
#include "player/character_audio_manager.h"
#include "player/player_movement.h"

namespace tf {

PointsCollection* PointCollision::Collection() const {
    Transform* parent = transform().parent();
    Transform* grand = parent ? parent->parent() : nullptr;
    return grand ? grand->object().GetComponent<PointsCollection>() : nullptr;
}

void PointCollision::RemoveMapMarker() {
    Transform* icon = MapIcon ? MapIcon->transform().GetChild(0) : nullptr;
    if (icon) MinimapMarker::RemoveMarker(icon->object());
}

void PointCollision::ShowCompletion() {
    objective_panel::ShowCompletion(Objective_Which_Is_Completed.get(), "map point");
}

void PointCollision::OnTriggerEnter(Collider& other) {
    if (other.object().CompareTag("Player")) Reached(other.object());
}

void PointCollision::Reached(SceneObject& player) {
    if (reached_) return;
    reached_ = true;
    RemoveMapMarker();
    PointsCollection::Index += 1;
    PointsCollection* chain = Collection();
    if (!chain) {
        // Nothing to follow: the point counts as the last one, so the mission cannot hang.
        Log("map point '", object().Path(),
            "' has no PointsCollection two levels up; it ends its chain");
        LastPoint();
        return;
    }
    chain->MarkDone(object());
    if (chain->AllDone()) {
        LastPoint();
        return;
    }
    ShowCompletion();
    Schedule("Disable_Obj_Panel", kPanelTime);
    if (chain->transform().childCount() >= 2) {
        if (SceneObject* next = chain->NextPoint()) next->SetActive(true);
        if (Bomb) StartPlanting(player);
        // The rest of the chain may be done already (a major killed before the point): the
        // kill trackers then find every line ticked and end the mission as they would have.
        if (EnemyCount* kills = EnemyCount::Instance.get()) kills->LevelCompleteOrNot();
    } else if (WaitsForMajor(*chain)) {
        // The chain's last point, reached while its major still lives: his kill ends it.
        chain->endWaitsForMajor = true;
    } else {
        // A chain of one: this point ends it.
        Schedule("Disable_Obj_Panel", kLastPanelTime);
        Schedule("LevelComplete", kCompleteDelay);
    }
    object().SetActive(false);
}

bool PointCollision::WaitsForMajor(const PointsCollection& chain) {
    const SceneObject* open = chain.NextPoint();
    const auto* point = open ? open->GetComponent<PointCollision>() : nullptr;
    return point && point->ForKillingMajor_RefofParent;
}

void PointCollision::LastPoint() {
    if (!Hostage.empty() && Hostage.front()) {
        Schedule("Disable_Obj_Panel", kPanelTime);
        ShowCompletion();
        for (const auto& h : Hostage) {
            if (!h) continue;
            if (auto* clips = h->GetComponentInChildren<ClipPlayer>())
                clips->Blend("breathing_idle", kHostageIdleWeight);
            h->transform().SetParent(nullptr);
            if (auto* follow = h->GetComponent<FreedHostage>()) follow->Free();
        }
        if (EnemyCount* count = EnemyCount::Instance.get()) {
            count->LevelCompleteOrNot();
        } else {
            Log("hostages freed but the scene has no EnemyCount to check the mission; it ends now");
            Schedule("LevelComplete", kCompleteDelay);
        }
    } else {
        ShowCompletion();
        Schedule("Disable_Obj_Panel", kLastPanelTime);
        Schedule("LevelComplete", kCompleteDelay);
    }
    object().SetActive(false);
}

void PointCollision::StartPlanting(SceneObject& player) {
    Schedule("ActiveBomb", kBombDelay);
    auto* movement = player.GetComponentInParent<PlayerMovement>();
    SceneObject& root = movement ? movement->object() : player;
    if (movement) {
        TempRunSpeed = movement->runSpeed;
        TempWalkSpeed = movement->walkSpeed;
        movement->runSpeed = 0;
        movement->walkSpeed = 0;
    }
    root.transform().SetRotation(Bomb->transform().rotation());
    if (auto* audio = root.GetComponent<CharacterAudioManager>()) audio->RunSoundFoot = false;
    if (auto* anim = root.GetComponentInChildren<AnimationController>()) anim->Play("Pickup");
    ForRef = &root;
    Schedule("ReturnToPreviousAnimation", kPlantTime);
}

void PointCollision::BulletHitObjective() {
    RemoveMapMarker();
    PointsCollection::Index += 1;
    auto* chain = ForKillingMajor_RefofParent
                      ? ForKillingMajor_RefofParent->GetComponent<PointsCollection>()
                      : nullptr;
    if (chain) {
        chain->MarkDone(object());
        // The chain's next open point, not the one at the scene's count: a major killed
        // before the point ahead of him leaves that point the one to reach.
        if (ForKillingMajor_RefofParent->transform().childCount() >= 1)
            if (SceneObject* next = chain->NextPoint()) next->SetActive(true);
    }
    ShowCompletion();
    if (chain && chain->endWaitsForMajor && chain->AllDone()) {
        // The last point was reached first: the mission ends now as it would have there.
        chain->endWaitsForMajor = false;
        Schedule("LevelComplete", kCompleteDelay);
    }
    // The marker's effects go with the major.
    auto dropEffects = [this](SceneObject& o) {
        for (auto* p : o.GetComponents<ParticleSystem>()) scene().Destroy(*p);
    };
    dropEffects(object());
    for (int c = 0; c < 3; ++c)
        if (Transform* child = transform().GetChild(c)) dropEffects(child->object());
    // So does what marks him (the chevron over his head, and the HUD marker that follows it);
    // the point itself stays on for its scheduled panel hide.
    for (int c = 0; c < transform().childCount(); ++c)
        transform().GetChild(c)->object().SetActive(false);
    Schedule("Disable_Obj_Panel", kPanelTime);
}

void PointCollision::Disable_Obj_Panel() {
    objective_panel::HidePanel(Objective_Which_Is_Completed.get());
}

void PointCollision::ActiveBomb() {
    if (Bomb) Bomb->SetActive(true);
}

void PointCollision::ReturnToPreviousAnimation() {
    if (!ForRef) return;
    if (auto* movement = ForRef->GetComponent<PlayerMovement>()) {
        movement->runSpeed = TempRunSpeed;
        movement->walkSpeed = TempWalkSpeed;
    }
    if (auto* audio = ForRef->GetComponent<CharacterAudioManager>()) audio->RunSoundFoot = true;
}

void PointCollision::LevelComplete() {
    // Frozen behind the panel, but only when this was the mission's end.
    if (GameOverAndCompleteHandler::Complete()) Time::SetTimeScale(0);
}

void PointCollision::Describe(TypeInfo<PointCollision>& t) {
    t.Field("Objective_Which_Is_Completed", &PointCollision::Objective_Which_Is_Completed)
        .Field("MapIcon", &PointCollision::MapIcon)
        .Field("Bomb", &PointCollision::Bomb)
        .Field("ForKillingMajor_RefofParent", &PointCollision::ForKillingMajor_RefofParent)
        .Field("Hostage", &PointCollision::Hostage)
        .Field("ForRef", &PointCollision::ForRef)
        .Field("TempRunSpeed", &PointCollision::TempRunSpeed)
        .Field("TempWalkSpeed", &PointCollision::TempWalkSpeed)
        .Operation("BulletHitObjective", &PointCollision::BulletHitObjective)
        .Operation("Disable_Obj_Panel", &PointCollision::Disable_Obj_Panel)
        .Operation("ActiveBomb", &PointCollision::ActiveBomb)
        .Operation("ReturnToPreviousAnimation", &PointCollision::ReturnToPreviousAnimation)
        .Operation("LevelComplete", &PointCollision::LevelComplete);
}

}  // namespace tf
