#pragma once
// Position, rotation and scale of a scene object, relative to its parent, and the hierarchy.
// World values are cached and recomputed lazily after a change anywhere above.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace tf {

class Transform final : public Component {
public:
    ~Transform() override;

    // ---- Local pose (relative to the parent).
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return QuatToEuler(localRotation_); }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& r);
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(EulerToQuat(degrees)); }
    void SetLocalScale(const Vec3& s);

    // ---- World pose.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 eulerAngles() const { return QuatToEuler(rotation()); }
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& r);
    void SetEulerAngles(const Vec3& degrees) { SetRotation(EulerToQuat(degrees)); }
    void SetPositionAndRotation(const Vec3& p, const Quat& r);
    const Mat4& localToWorld() const;
    Mat4 worldToLocal() const;
    // A number that changes whenever the world pose (or scale) may have changed: caches of
    // world-space data (bounds, physics poses) compare it instead of the pose. Unique across
    // transforms, never 0.
    std::uint64_t worldVersion() const {
        if (dirty_) UpdateWorld();
        return worldVersion_;
    }

    Vec3 forward() const { return rotation() * axis::kForward; }
    Vec3 right() const { return rotation() * axis::kRight; }
    Vec3 up() const { return rotation() * axis::kUp; }
    void SetForward(const Vec3& f) { SetRotation(LookRotation(f)); }

    // ---- Motion.
    enum class Space { Self, World };
    void Translate(const Vec3& delta, Space space = Space::Self);
    void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
    void Rotate(const Vec3& axis, float degrees, Space space = Space::Self);
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
    // Turns so that forward points at the target (no-op when the target is this position).
    void LookAt(const Vec3& target, const Vec3& worldUp = axis::kUp);
    void LookAt(const Transform& target, const Vec3& worldUp = axis::kUp);

    // ---- Conversions between local and world space.
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const;         // rotation only
    Vec3 InverseTransformDirection(const Vec3& d) const;  // rotation only
    Vec3 TransformVector(const Vec3& v) const;            // rotation and scale

    // ---- Hierarchy.
    Transform* parent() const { return parent_; }
    // Re-parents (nullptr: to the scene root). With keepWorldPose the object stays where it
    // is in the world; otherwise its local pose is kept. Refuses cycles.
    void SetParent(Transform* newParent, bool keepWorldPose = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    // nullptr when out of range.
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // A direct child by name, or a path "a/b/c" below this one.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    Transform& root();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    void DetachChildren();

private:
    friend class SceneObject;
    friend class Scene;
    void MarkDirty();
    void UpdateWorld() const;

    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;

    mutable bool dirty_ = true;
    mutable Mat4 world_{1};
    mutable Quat worldRotation_{1, 0, 0, 0};
    mutable std::uint64_t worldVersion_ = 0;
};

}  // namespace tf
