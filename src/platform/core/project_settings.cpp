/*
 * Finds layers, tags and scenes by exact, case-sensitive name, and owns the one settings object
 * that Current() hands out.
 */
#include "platform/core/project_settings.h"

#include <algorithm>

namespace tf {

int ProjectSettings::LayerIndex(const std::string& name) const {
    // Unnamed layers hold empty strings, so an empty name must be refused or it would match the
    // first of them.
    for (int i = 0; i < 32; ++i)
        if (!name.empty() && layerNames[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

bool ProjectSettings::HasTag(const std::string& tag) const {
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

int ProjectSettings::SceneIndex(const std::string& name) const {
    for (std::size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i] == name) return static_cast<int>(i);
    return -1;
}

ProjectSettings& ProjectSettings::Current() {
    static ProjectSettings settings;
    return settings;
}

}  // namespace tf
