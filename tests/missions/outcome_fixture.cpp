/*
 * Prepares the starting state for tests of what a mission leads to. The constructor installs a new
 * preference store and a recording advert service through static calls, so code under test finds
 * them without being handed them. The types register earlier, because the fixture declares its
 * type holder ahead of the world.
 */
#include "outcome_fixture.h"

#include "missions/register_types.h"
#include "platform/anim/register_types.h"
#include "platform/audio/register_types.h"
#include "platform/physics/register_types.h"
#include "platform/prefs/preference_store.h"
#include "platform/render/register_types.h"
#include "platform/services/register_types.h"
#include "platform/ui/register_types.h"
#include "player/register_types.h"

namespace tf::test {

OutcomeTypes::OutcomeTypes() {
    RegisterPhysicsTypes();
    RegisterRenderTypes();
    RegisterUiTypes();
    RegisterAnimTypes();
    RegisterAudioTypes();
    RegisterServicesTypes();
    RegisterPlayerTypes();
    RegisterMissionTypes();
}

OutcomeTest::OutcomeTest() {
    PreferenceStore::Install(std::make_unique<PreferenceStore>());
    auto recording = std::make_unique<RecordingAdverts>();
    // Taken before the move, which leaves `recording` null. The installed service owns the object;
    // `adverts` only looks at it.
    adverts = recording.get();
    AdvertService::Install(std::move(recording));
}

SceneObject& OutcomeTest::Obj(const std::string& name, Transform* parent, bool active) {
    SceneObject& o = world.Create(name, parent);
    o.SetActive(active);
    return o;
}

SceneObject& OutcomeTest::Line(SceneObject& panel, const std::string& name) {
    // Panel / List / Line / Tick, so the line's grandparent is the panel.
    Transform* list = panel.transform().childCount() ? panel.transform().GetChild(0) : nullptr;
    // The first line added to an empty panel creates the list, and later ones reuse it.
    if (!list) list = &Obj("List", &panel.transform()).transform();
    SceneObject& line = Obj(name, list);
    Obj("Tick", &line.transform(), false);
    return line;
}

}  // namespace tf::test
