/*
 * Keeps a chain's progress in done_, flags parallel to Points that MarkDone sets and FirstOpen
 * scans. NextPoint and AllDone both rest on that scan, so an empty chain counts as done.
 */
#include "missions/points_collection.h"

#include "core/preference_keys.h"
#include "platform/content/scene_manager.h"

namespace tf {

void PointsCollection::OnCreate() {
    Index = 0;
    Write(pref::kRestartLevelName, SceneManager::ActiveSceneName());
}

int PointsCollection::FirstOpen() const {
    // An index beyond done_ counts as open, because done_ stays empty until MarkDone first sizes
    // it.
    for (std::size_t i = 0; i < Points.size(); ++i)
        if (i >= done_.size() || !done_[i]) return static_cast<int>(i);
    return -1;
}

void PointsCollection::MarkDone(const SceneObject& point) {
    done_.resize(Points.size(), false);
    for (std::size_t i = 0; i < Points.size(); ++i) {
        if (Points[i].get() == &point) {
            done_[i] = true;
            return;
        }
    }
    if (const int i = FirstOpen(); i >= 0) done_[i] = true;
}

SceneObject* PointsCollection::NextPoint() const {
    const int i = FirstOpen();
    return i >= 0 ? Points[i].get() : nullptr;
}

bool PointsCollection::AllDone() const { return FirstOpen() < 0; }

}  // namespace tf
