/*
 * Keeps the local pose as the source of truth and derives the world matrix, rotation and version
 * from it on demand. Setters write the local pose and mark the subtree dirty; the next world read
 * recomputes this transform, bringing its ancestors up to date on the way. World-space setters
 * convert into the parent's space and end in the local setters. Reparenting changes the child
 * lists and the scene's root list together, then refreshes the active state.
 */
#include "platform/core/transform.h"

#include <algorithm>

#include "platform/core/scene.h"
#include "platform/core/scene_object.h"

namespace tf {

Transform::~Transform() = default;

void Transform::MarkDirty() {
    // A clean transform has clean ancestors (computing it cleans them), so a dirty one has
    // dirty descendants and the walk can stop there.
    if (dirty_) return;
    dirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

namespace {

// translate(p) * rotate(r) * scale(s), written out: the rotation's columns scaled, the
// position as the last column. The same numbers as the three products, without them.
Mat4 LocalMatrix(const Vec3& p, const Quat& r, const Vec3& s) {
    Mat4 m = glm::mat4_cast(r);
    m[0] *= s.x;
    m[1] *= s.y;
    m[2] *= s.z;
    m[3] = Vec4(p, 1);
    return m;
}

// parent * local for affine matrices (last row 0 0 0 1): the products with the local
// matrix's zero entries are left out, which leaves every sum as it was.
Mat4 AffineProduct(const Mat4& parent, const Mat4& local) {
    Mat4 out;
    for (int c = 0; c < 3; ++c)
        out[c] = parent[0] * local[c][0] + parent[1] * local[c][1] + parent[2] * local[c][2];
    // The local position column has w = 1, so it alone also picks up the parent's translation.
    out[3] =
        parent[0] * local[3][0] + parent[1] * local[3][1] + parent[2] * local[3][2] + parent[3];
    return out;
}

}  // namespace

void Transform::UpdateWorld() const {
    if (!dirty_) return;
    static std::uint64_t versions = 0;  // the main thread's: scenes are not touched elsewhere
    // Pre-increment makes the first number 1, leaving 0 for a transform that was never computed. A
    // dirty parent draws its number after this one, so versions show change, not
    // parent-before-child order.
    worldVersion_ = ++versions;
    Mat4 local = LocalMatrix(localPosition_, localRotation_, localScale_);
    if (parent_) {
        // Recurses up through dirty ancestors and cleans them, which the early stop in MarkDirty
        // relies on.
        world_ = AffineProduct(parent_->localToWorld(), local);
        // Multiplied as quaternions rather than read back from the matrix, whose columns also
        // carry scale.
        worldRotation_ = parent_->rotation() * localRotation_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
    }
    dirty_ = false;
}

void Transform::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    MarkDirty();
}
void Transform::SetLocalRotation(const Quat& r) {
    // Repeated Rotate calls multiply onto the stored value, so rounding would slowly pull it off
    // unit length without this.
    localRotation_ = glm::normalize(r);
    MarkDirty();
}
void Transform::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    MarkDirty();
}

const Mat4& Transform::localToWorld() const {
    UpdateWorld();
    return world_;
}
Mat4 Transform::worldToLocal() const { return glm::inverse(localToWorld()); }

Vec3 Transform::position() const { return Vec3(localToWorld()[3]); }

Quat Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

// Multiplies local scales axis by axis up the chain and ignores the rotations between levels: 3
// under a parent of 2 gives 6. With rotated, unevenly scaled parents it is an approximation.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

void Transform::SetPosition(const Vec3& p) {
    if (parent_) {
        SetLocalPosition(Vec3(parent_->worldToLocal() * Vec4(p, 1)));
    } else {
        SetLocalPosition(p);
    }
}

void Transform::SetRotation(const Quat& r) {
    if (parent_) {
        // World rotation is parent * local, so the parent's inverse goes on the left to solve for
        // local.
        SetLocalRotation(glm::inverse(parent_->rotation()) * r);
    } else {
        SetLocalRotation(r);
    }
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& r) {
    SetPosition(p);
    SetRotation(r);
}

void Transform::Translate(const Vec3& delta, Space space) {
    // Self turns the delta by rotation only, so scale does not stretch the step: a delta of length
    // 1 moves one world unit even at scale 5.
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
    Quat q = EulerToQuat(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as in the World
        // branch, about the world's.
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::Rotate(const Vec3& ax, float degrees, Space space) {
    Quat q = AngleAxis(degrees, ax);
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * q);
    } else {
        SetRotation(q * rotation());
    }
}

void Transform::RotateAround(const Vec3& point, const Vec3& ax, float degrees) {
    Quat q = AngleAxis(degrees, ax);
    // Swings the offset from the point, then turns the object by the same angle. Half a turn about
    // the Y axis through the origin takes (1, 0, 0) to (-1, 0, 0).
    SetPosition(point + q * (position() - point));
    SetRotation(q * rotation());
}

void Transform::LookAt(const Vec3& target, const Vec3& worldUp) {
    Vec3 d = target - position();
    // Squared length, so this skips targets nearer than 1e-6 units, where the direction is
    // meaningless.
    if (glm::dot(d, d) < 1e-12f) return;
    SetRotation(LookRotation(d, worldUp));
}

void Transform::LookAt(const Transform& target, const Vec3& worldUp) {
    LookAt(target.position(), worldUp);
}

Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(localToWorld() * Vec4(p, 1)); }
Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
    return Vec3(worldToLocal() * Vec4(p, 1));
}
Vec3 Transform::TransformDirection(const Vec3& d) const { return rotation() * d; }
Vec3 Transform::InverseTransformDirection(const Vec3& d) const {
    return glm::inverse(rotation()) * d;
}
Vec3 Transform::TransformVector(const Vec3& v) const { return Vec3(localToWorld() * Vec4(v, 0)); }

void Transform::SetParent(Transform* newParent, bool keepWorldPose) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(*this)) return;  // would make a cycle
    // The world pose must be read before the links change; afterwards it would be worked out under
    // the new parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    if (parent_) {
        std::erase(parent_->children_, this);
    }
    parent_ = newParent;
    SceneObject& obj = object();
    if (newParent) {
        newParent->children_.push_back(this);
        obj.scene().SetRoot(obj, false);
    } else {
        obj.scene().SetRoot(obj, true);
    }
    // The cached world values still belong to the old parent; when the local pose is kept, nothing
    // later would invalidate them.
    MarkDirty();
    if (keepWorldPose) {
        SetPosition(wp);
        SetRotation(wr);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
        // Undoes the new parent's scale per axis: world scale 6 under a parent of 2 becomes local
        // 3. An axis where the parent is 0 takes the world scale as it is, avoiding a division by
        // zero.
        SetLocalScale(Vec3(ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y,
                           ps.z != 0 ? ws.z / ps.z : ws.z));
    }
    // A root has no parent to switch it off, so it counts as being under an active one.
    obj.RefreshActive(parent_ ? parent_->object().activeInHierarchy() : true);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// Walks one path segment at a time: ".." climbs to the parent, and among children of the same name
// the first wins. Empty segments are skipped, so "a//b" equals "a/b" and an empty path returns
// this transform. The first segment without a match ends the search with nullptr.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        if (part.empty()) continue;
        const Transform* next = nullptr;
        if (part == "..") {
            next = cur->parent_;
        } else {
            for (Transform* c : cur->children_)
                if (c->object().name() == part) {
                    next = c;
                    break;
                }
        }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) {
        const auto& roots = object().scene().roots();
        for (std::size_t i = 0; i < roots.size(); ++i)
            if (&roots[i]->transform() == this) return static_cast<int>(i);
        // Reached when the scene's root list does not hold this transform.
        return 0;
    }
    const auto& list = parent_->children_;
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& list = parent_->children_;
    std::erase(list, this);
    // Clamped after the removal, so the size counts only the other siblings: with three children,
    // index 9 becomes 2, the last place.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::DetachChildren() {
    // SetParent erases each child from children_, so the loop has to run over a copy.
    auto copy = children_;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}

}  // namespace tf
