/*
 * Blends sampled clip values into one flat table of targets and writes the outcome back to
 * transforms and component floats. Bind turns a clip's tracks into indices into that table, so
 * later calls reach a target without path or field lookups. Per update, BeginPose fills each live
 * target's result, each BeginLayer, Accumulate and EndLayer round folds a weighted average into
 * it, and Apply writes it out. Targets are appended and never removed, so the indices held in
 * bindings stay valid.
 */
#include "platform/anim/pose_buffer.h"

#include "platform/core/reflect.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"

namespace tf {

namespace {
// Quaternions are stored as Vec4 in x, y, z, w order, while the Quat constructor takes w first;
// the two helpers must keep matching orders.
Vec4 FromQuat(const Quat& q) { return Vec4(q.x, q.y, q.z, q.w); }
Quat ToQuat(const Vec4& v) { return Quat(v.w, v.x, v.y, v.z); }
}  // namespace

Vec4 PoseBuffer::Read(const Target& t) const {
    switch (t.channel) {
        case Channel::Position:
            return Vec4(t.transform->localPosition(), 0);
        case Channel::Rotation:
            return FromQuat(t.transform->localRotation());
        case Channel::Scale:
            return Vec4(t.transform->localScale(), 0);
        case Channel::Float:
            return Vec4(*t.value, 0, 0, 0);
    }
    return Vec4(0);
}

// The search makes clips that drive the same channel of one transform share a target, which is
// what lets their samples blend. A new target takes its rest value from the transform as it stands
// at this call.
int PoseBuffer::TransformTarget(Transform& tr, Channel c) {
    for (std::size_t i = 0; i < targets_.size(); ++i)
        if (targets_[i].transform == &tr && targets_[i].channel == c) return static_cast<int>(i);
    Target t;
    t.channel = c;
    t.transform = &tr;
    t.life = tr.life();
    t.rest = t.result = Read(t);
    targets_.push_back(t);
    return static_cast<int>(targets_.size() - 1);
}

// Identity is the float's address alone; transform targets hold a null value pointer, so they
// can't match a real field. The owner's life token later tells whether the address may still be
// used.
int PoseBuffer::FloatTarget(Component& owner, float* value) {
    for (std::size_t i = 0; i < targets_.size(); ++i)
        if (targets_[i].value == value) return static_cast<int>(i);
    Target t;
    t.channel = Channel::Float;
    t.value = value;
    t.life = owner.life();
    t.rest = t.result = Read(t);
    targets_.push_back(t);
    return static_cast<int>(targets_.size() - 1);
}

namespace {
// The float a property track drives, or nullptr (with the reason).
float* ResolveField(Component& c, const PropertyTrack& p, std::string& why) {
    const ComponentType* type = c.type();
    const FieldInfo* f = type ? type->FindField(p.field) : nullptr;
    if (!f) {
        why = "component " + p.component + " has no field '" + p.field + "'";
        return nullptr;
    }
    void* addr = f->address(type->cast(&c));
    // The codec's address identifies the field's type, and n becomes its count of floats; 0 means
    // a type that tracks can't drive.
    int n = 0;
    if (f->codec == &CodecFor<float>())
        n = 1;
    else if (f->codec == &CodecFor<Vec2>())
        n = 2;
    else if (f->codec == &CodecFor<Vec3>())
        n = 3;
    else if (f->codec == &CodecFor<Vec4>() || f->codec == &CodecFor<Color>())
        n = 4;
    if (n == 0) {
        why = p.component + "." + p.field + " is a " + f->codec->TypeName() + ", not a float";
        return nullptr;
    }
    if (n == 1 && p.element >= 0) {
        why = p.component + "." + p.field + " is a float: drop the element suffix";
        return nullptr;
    }
    // Valid elements run from 0 to n - 1: on a Vec3, element 2 yields the address plus two floats,
    // while 3 or a negative element is refused.
    if (n > 1 && (p.element < 0 || p.element >= n)) {
        why = p.component + "." + p.field + " needs an element suffix within its " +
              std::to_string(n) + " components";
        return nullptr;
    }
    // Vec2/3/4 and Color are plain arrays of floats.
    return static_cast<float*>(addr) + (n == 1 ? 0 : p.element);
}
}  // namespace

ClipBinding PoseBuffer::Bind(const AnimClip& clip, Transform& root,
                             std::vector<std::string>& problems) {
    ClipBinding b;
    b.clip = &clip;
    // Each track pushes one entry to each list, -1 when unbound, because Accumulate pairs entry i
    // with track i. A missing child reports one problem; a channel without keys stays -1 silently.
    for (const TransformTrack& t : clip.transforms) {
        Transform* tr = t.path.empty() ? &root : root.Find(t.path);
        if (!tr)
            problems.push_back("clip '" + clip.name + "': no child '" + t.path + "' below '" +
                               root.object().name() + "'");
        b.position.push_back(tr && !t.position.empty() ? TransformTarget(*tr, Channel::Position)
                                                       : -1);
        b.rotation.push_back(tr && !t.rotation.empty() ? TransformTarget(*tr, Channel::Rotation)
                                                       : -1);
        b.scale.push_back(tr && !t.scale.empty() ? TransformTarget(*tr, Channel::Scale) : -1);
    }
    for (const PropertyTrack& p : clip.properties) {
        int index = -1;
        Transform* tr = p.path.empty() ? &root : root.Find(p.path);
        Component* c = tr ? tr->object().GetComponent(p.component) : nullptr;
        std::string why;
        if (!tr)
            why = "no child '" + p.path + "' below '" + root.object().name() + "'";
        else if (!c)
            why = "no " + p.component + " on '" + tr->object().name() + "'";
        else if (float* f = ResolveField(*c, p, why))
            index = FloatTarget(*c, f);
        if (index < 0) problems.push_back("clip '" + clip.name + "': " + why);
        b.property.push_back(index);
    }
    return b;
}

void PoseBuffer::BeginPose(bool fromRest) {
    // Dead targets are skipped because Read would follow their pointers.
    for (Target& t : targets_)
        if (Alive(t)) t.result = fromRest ? t.rest : Read(t);
}

void PoseBuffer::BeginLayer() {
    for (Target& t : targets_) {
        t.accum = Vec4(0);
        t.weight = 0;
    }
}

void PoseBuffer::Accumulate(const ClipBinding& b, float time, float w) {
    const AnimClip& clip = *b.clip;
    for (std::size_t i = 0; i < clip.transforms.size(); ++i) {
        const TransformTrack& tr = clip.transforms[i];
        // Liveness isn't checked here: only the buffer's own sums change, and Apply skips dead
        // targets.
        if (b.position[i] >= 0) {
            Target& t = targets_[b.position[i]];
            t.accum += Vec4(tr.position.Sample(time), 0) * w;
            t.weight += w;
        }
        if (b.rotation[i] >= 0) {
            Target& t = targets_[b.rotation[i]];
            Vec4 q = FromQuat(tr.rotation.Sample(time));
            // Keep every sample in the rest pose's hemisphere so opposite signs don't cancel.
            if (glm::dot(q, t.rest) < 0) q = -q;
            t.accum += q * w;
            t.weight += w;
        }
        if (b.scale[i] >= 0) {
            Target& t = targets_[b.scale[i]];
            t.accum += Vec4(tr.scale.Sample(time), 0) * w;
            t.weight += w;
        }
    }
    for (std::size_t i = 0; i < clip.properties.size(); ++i) {
        if (b.property[i] < 0) continue;
        Target& t = targets_[b.property[i]];
        t.accum.x += clip.properties[i].keys.Sample(time) * w;
        t.weight += w;
    }
}

void PoseBuffer::EndLayer(float layerWeight) {
    for (Target& t : targets_) {
        // An untouched target keeps the result from below, and the division that follows never
        // sees zero.
        if (t.weight <= 0) continue;
        Vec4 value = t.accum / t.weight;
        // Samples 2 and 4 at weight 1 each give accum 6 and weight 2, so value 3 and, at full
        // layer weight, k 1. A lone sample at weight 0.25 gives its own value back but k 0.25,
        // leaving three quarters from below.
        float k = std::min(t.weight, 1.0f) * layerWeight;
        if (t.channel == Channel::Rotation) {
            // A weighted average of unit quaternions is generally shorter than 1, so it is
            // normalised before use.
            Quat a = ToQuat(t.result), b = glm::normalize(ToQuat(value));
            t.result = FromQuat(k >= 1 ? b : Slerp(a, b, k));
        } else {
            t.result = t.result + (value - t.result) * std::clamp(k, 0.0f, 1.0f);
        }
    }
}

void PoseBuffer::Apply() {
    for (Target& t : targets_) {
        if (!Alive(t)) continue;
        switch (t.channel) {
            case Channel::Position:
                t.transform->SetLocalPosition(Vec3(t.result));
                break;
            case Channel::Rotation:
                t.transform->SetLocalRotation(ToQuat(t.result));
                break;
            case Channel::Scale:
                t.transform->SetLocalScale(Vec3(t.result));
                break;
            case Channel::Float:
                *t.value = t.result.x;
                break;
        }
    }
}

// Reads live values, so the transforms and fields must already hold the wanted pose. It also moves
// the reference that Accumulate uses to choose quaternion signs.
void PoseBuffer::CaptureRest() {
    for (Target& t : targets_)
        if (Alive(t)) t.rest = t.result = Read(t);
}

}  // namespace tf
