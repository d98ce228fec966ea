#pragma once
// The ears of the scene, following its object's position and rotation. Everything is muted
// while the scene has no enabled, active listener (the sound setting switches it off).
// When several are on, the first one created is used.
#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace tf {

class AudioListener final : public Behaviour {
public:
    void OnCreate() override;
    void OnDestroy() override;
    ~AudioListener() override { OnDestroy(); }
    static void Describe(TypeInfo<AudioListener>&) {}
};

}  // namespace tf
