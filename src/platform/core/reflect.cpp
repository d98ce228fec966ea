/*
 * Converts parsed content values to typed fields and back, one CodecTraits specialisation per
 * type. A Read that meets a bad value reports it to the ReadContext with its line and leaves the
 * field as it was. Floating-point types share ReadNumber and ReadFloats, which also enforce the
 * magnitude limit. References take another path: QueueRef only records the path and a callback in
 * ctx.refs, and nothing is looked up here. CheckFieldValue is a separate test of a field's
 * declared range and names, made on the parsed value and not on the converted one.
 */
#include "platform/core/reflect.h"

#include <cctype>
#include <cmath>
#include <limits>

#include "platform/core/scene.h"

namespace tf {
namespace codec_detail {

static std::string Found(const Value& v) { return std::string(", found ") + v.KindName(); }

// Numbers beyond kMaxContentMagnitude (1e308, or 1e39 that becomes infinity as a float).
static bool InRange(const Value& e, ReadContext& ctx) {
    double d = e.AsDouble();
    if (std::isfinite(d) && std::fabs(d) <= kMaxContentMagnitude) return true;
    ctx.Error(e.line(), "number " + e.ToJson() + " is beyond the limit of " +
                            Value(kMaxContentMagnitude).ToJson());
    return false;
}

namespace {

// The first number in `v` (a number, or lists of them) outside the field's range.
const Value* OutOfRange(const FieldInfo& f, const Value& v) {
    // Returns the offending element itself rather than a flag, so that the error can quote it and
    // give its own line, even inside nested lists.
    if (v.IsNumber()) {
        double d = v.AsDouble();
        // Written as a negation so that NaN, which fails every comparison, leaves here too.
        if (!(std::fabs(d) <= kMaxContentMagnitude)) return nullptr;  // the codec says why
        return d >= f.min && d <= f.max ? nullptr : &v;
    }
    if (!v.IsArray()) return nullptr;
    for (const Value& e : v.items())
        if (const Value* bad = OutOfRange(f, e)) return bad;
    return nullptr;
}

// The first problem of a name in `v` (a string, or a list of them).
bool CheckNames(const FieldInfo& f, const Value& v, ReadContext& ctx) {
    if (v.IsArray()) {
        for (const Value& e : v.items())
            if (!CheckNames(f, e, ctx)) return false;
        return true;
    }
    // Values of another type pass, because a wrong type is for the codec to report. An empty name
    // counts as unset.
    if (!v.IsString() || v.AsString().empty()) return true;
    std::string problem = f.checkName(v.AsString());
    if (problem.empty()) return true;
    ctx.Error(v.line(), "'" + f.name + "': " + problem);
    return false;
}

}  // namespace

// Stops at the first problem, range before names. With a range of 0 to 1, [0.5, 2] reports the 2.
// The name check is optional, and the short circuit below keeps CheckNames from calling one that
// is not set.
bool CheckFieldValue(const FieldInfo& f, const Value& v, ReadContext& ctx) {
    if (const Value* bad = OutOfRange(f, v)) {
        ctx.Error(bad->line(), "'" + f.name + "': " + bad->ToJson() + " is outside " +
                                   Value(f.min).ToJson() + ".." + Value(f.max).ToJson());
        return false;
    }
    return !f.checkName || CheckNames(f, v, ctx);
}

// `out` is written only when the result is true; callers rely on this to keep the old value or to
// pass an uninitialised variable.
bool ReadNumber(const Value& v, double& out, ReadContext& ctx, const char* what) {
    if (!v.IsNumber()) {
        ctx.Error(v.line(), std::string("expected ") + what + Found(v));
        return false;
    }
    if (!InRange(v, ctx)) return false;
    out = v.AsDouble();
    return true;
}

bool ReadFloats(const Value& v, float* out, int n, ReadContext& ctx, const char* what) {
    if (!v.IsArray() || static_cast<int>(v.items().size()) != n) {
        ctx.Error(v.line(),
                  std::string("expected ") + what + " (an array of " + std::to_string(n) +
                      " numbers)" +
                      (v.IsArray() ? ", found " + std::to_string(v.items().size()) + " items"
                                   : Found(v)));
        return false;
    }
    // Holds the widest type read here, so n must not exceed 4. Values are gathered here first, so
    // a bad third number cannot leave a vector half updated.
    float tmp[4];
    for (int i = 0; i < n; ++i) {
        const Value& e = v.items()[static_cast<std::size_t>(i)];
        if (!e.IsNumber()) {
            ctx.Error(e.line(), std::string("expected a number in ") + what + Found(e));
            return false;
        }
        if (!InRange(e, ctx)) return false;
        tmp[i] = static_cast<float>(e.AsDouble());
    }
    for (int i = 0; i < n; ++i) out[i] = tmp[i];
    return true;
}

Value WriteFloats(const float* in, int n) {
    Value a = Value::MakeArray();
    for (int i = 0; i < n; ++i) a.Push(Value(in[i]));
    return a;
}

// Builds the text form of a reference. With an object path of "Player/Arm" and a component type
// "Gun", the result is "/Player/Arm:Gun" in a scene and "@Player/Arm:Gun" in the template library.
// A Transform gets no suffix, so it is written just like its object. A null target, or one that is
// neither object nor component, gives a default Value.
Value WriteRef(const Object* target) {
    if (!target) return Value();
    const SceneObject* obj = dynamic_cast<const SceneObject*>(target);
    const Component* comp = obj ? nullptr : dynamic_cast<const Component*>(target);
    if (comp) obj = &comp->object();
    if (!obj) return Value();
    std::string path = (obj->scene().isTemplateLibrary() ? "@" : "/") + obj->Path();
    if (comp && !dynamic_cast<const Transform*>(comp)) path += ":" + std::string(comp->typeName());
    return Value(path);
}

// Stores everything needed to finish the reference later: the path, its line for error messages,
// the object being read, the wanted type and the callback that assigns the target. Only strings
// are accepted, so a null has to be handled before this call.
void QueueRef(const Value& v, ReadContext& ctx, std::string wanted,
              std::function<bool(SceneObject*, Component*)> assign) {
    if (!v.IsString()) {
        ctx.Error(v.line(), "expected a reference (a path string or null)" + Found(v));
        return;
    }
    ctx.refs.push_back({v.AsString(), v.line(), ctx.self, std::move(wanted), std::move(assign)});
}

}  // namespace codec_detail

using namespace codec_detail;

std::string CodecTraits<bool>::Name() { return "bool"; }
void CodecTraits<bool>::Read(const Value& v, bool& out, ReadContext& ctx) {
    if (!v.IsBool()) {
        ctx.Error(v.line(), std::string("expected true or false, found ") + v.KindName());
        return;
    }
    out = v.AsBool();
}
Value CodecTraits<bool>::Write(const bool& in) { return Value(in); }

std::string CodecTraits<int>::Name() { return "int"; }
void CodecTraits<int>::Read(const Value& v, int& out, ReadContext& ctx) {
    if (!v.IsInt()) {
        // A float with no fraction is accepted: 3.0 passes and 3.5 does not.
        bool wholeFloat = v.IsNumber() && std::floor(v.AsDouble()) == v.AsDouble();
        if (!wholeFloat) {
            ctx.Error(v.line(), std::string("expected an integer, found ") +
                                    (v.IsNumber() ? "a fractional number" : v.KindName()));
            return;
        }
    }
    double d = v.AsDouble();
    // Compared as doubles, which hold both int limits exactly. An infinite value passes the
    // whole-number test above and is stopped here.
    if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) {
        ctx.Error(v.line(), "integer out of range");
        return;
    }
    out = static_cast<int>(v.AsInt());
}
Value CodecTraits<int>::Write(const int& in) { return Value(in); }

std::string CodecTraits<float>::Name() { return "float"; }
void CodecTraits<float>::Read(const Value& v, float& out, ReadContext& ctx) {
    // Left unset on purpose: it is read only after ReadNumber has returned true.
    double d;
    if (ReadNumber(v, d, ctx, "a number")) out = static_cast<float>(d);
}
Value CodecTraits<float>::Write(const float& in) { return Value(in); }

std::string CodecTraits<double>::Name() { return "double"; }
void CodecTraits<double>::Read(const Value& v, double& out, ReadContext& ctx) {
    ReadNumber(v, out, ctx, "a number");
}
Value CodecTraits<double>::Write(const double& in) { return Value(in); }

std::string CodecTraits<std::string>::Name() { return "string"; }
void CodecTraits<std::string>::Read(const Value& v, std::string& out, ReadContext& ctx) {
    if (!v.IsString()) {
        ctx.Error(v.line(), std::string("expected a string, found ") + v.KindName());
        return;
    }
    out = v.AsString();
}
Value CodecTraits<std::string>::Write(const std::string& in) { return Value(in); }

std::string CodecTraits<Vec2>::Name() { return "vector2"; }
void CodecTraits<Vec2>::Read(const Value& v, Vec2& out, ReadContext& ctx) {
    // Treats the vector as an array starting at x, so the components must lie next to each other
    // in order. The other vector codecs and the colour writer depend on the same layout.
    ReadFloats(v, &out.x, 2, ctx, "a 2-vector");
}
Value CodecTraits<Vec2>::Write(const Vec2& in) { return WriteFloats(&in.x, 2); }

std::string CodecTraits<Vec3>::Name() { return "vector3"; }
void CodecTraits<Vec3>::Read(const Value& v, Vec3& out, ReadContext& ctx) {
    ReadFloats(v, &out.x, 3, ctx, "a 3-vector");
}
Value CodecTraits<Vec3>::Write(const Vec3& in) { return WriteFloats(&in.x, 3); }

std::string CodecTraits<Vec4>::Name() { return "vector4"; }
void CodecTraits<Vec4>::Read(const Value& v, Vec4& out, ReadContext& ctx) {
    ReadFloats(v, &out.x, 4, ctx, "a 4-vector");
}
Value CodecTraits<Vec4>::Write(const Vec4& in) { return WriteFloats(&in.x, 4); }

std::string CodecTraits<Quat>::Name() { return "rotation"; }
void CodecTraits<Quat>::Read(const Value& v, Quat& out, ReadContext& ctx) {
    Vec3 e;
    if (ReadFloats(v, &e.x, 3, ctx, "a rotation in Euler degrees")) out = EulerToQuat(e);
}
// Angles come back in [0, 360), so a yaw read as -90 is written as about 270. The numbers may
// differ from the source while the rotation stays the same.
Value CodecTraits<Quat>::Write(const Quat& in) {
    Vec3 e = QuatToEuler(in);
    return WriteFloats(&e.x, 3);
}

std::string CodecTraits<Color>::Name() { return "colour"; }
void CodecTraits<Color>::Read(const Value& v, Color& out, ReadContext& ctx) {
    if (v.IsString()) {
        // "#rrggbb" or "#rrggbbaa"
        const std::string& s = v.AsString();
        // Alpha starts at 255, so "#rrggbb" is opaque.
        unsigned parts[4] = {0, 0, 0, 255};
        bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#';
        // The cast matters because isxdigit is undefined for negative char values. Checking every
        // digit first also means stoul below cannot throw.
        for (std::size_t i = 1; ok && i < s.size(); ++i)
            ok = std::isxdigit(static_cast<unsigned char>(s[i]));
        if (!ok) {
            ctx.Error(v.line(), "expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
            return;
        }
        // Takes two digits per component: "#ff8000" gives 255, 128, 0, which become 1, about 0.502
        // and 0.
        for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i)
            parts[i] = static_cast<unsigned>(std::stoul(s.substr(1 + i * 2, 2), nullptr, 16));
        out = {parts[0] / 255.0f, parts[1] / 255.0f, parts[2] / 255.0f, parts[3] / 255.0f};
        return;
    }
    // Three numbers mean an opaque colour. Any other length or type falls through to the
    // four-number read, which reports the mismatch.
    if (v.IsArray() && v.items().size() == 3) {
        Vec3 c;
        if (ReadFloats(v, &c.x, 3, ctx, "a colour")) out = {c.x, c.y, c.z, 1};
        return;
    }
    Vec4 c;
    if (ReadFloats(v, &c.x, 4, ctx, "a colour")) out = {c.x, c.y, c.z, c.w};
}
// Always a list of four numbers, even when the colour was read from a hex string.
Value CodecTraits<Color>::Write(const Color& in) { return WriteFloats(&in.r, 4); }

std::string CodecTraits<LayerMask>::Name() { return "layer mask"; }
void CodecTraits<LayerMask>::Read(const Value& v, LayerMask& out, ReadContext& ctx) {
    // Either the mask as a number or a list of layer numbers.
    if (v.IsInt()) {
        // Tested at full width before narrowing, since the cast would silently drop the high bits.
        if (v.AsInt() < 0 || v.AsInt() > 0xffffffffLL) {
            ctx.Error(v.line(), "a layer mask is 0..4294967295 or a list of layers");
            return;
        }
        out.value = static_cast<std::uint32_t>(v.AsInt());
        return;
    }
    if (v.IsArray()) {
        // Built apart from `out`, so a bad entry leaves the old mask whole. An empty list gives a
        // mask of no layers.
        LayerMask m;
        for (const Value& e : v.items()) {
            // The upper bound also protects the shift below, which is undefined for 32 or more.
            if (!e.IsInt() || e.AsInt() < 0 || e.AsInt() > 31) {
                ctx.Error(e.line(), "expected a layer number 0..31");
                return;
            }
            // Layers [0, 2] give 1 | 4 = 5, and repeating a layer changes nothing.
            m.value |= 1u << e.AsInt();
        }
        out = m;
        return;
    }
    ctx.Error(
        v.line(),
        std::string("expected a layer mask (a number or a list of layers), found ") + v.KindName());
}
Value CodecTraits<LayerMask>::Write(const LayerMask& in) {
    // Widened to 64 bits so that a mask with layer 31 set stays positive and Read accepts it
    // again; all layers are written as 4294967295.
    return Value(static_cast<std::int64_t>(in.value));
}

// An explicit call rather than a static initialiser, so this registration happens only when the
// function is run.
void RegisterCoreTypes() { RegisterType<Transform>("Transform"); }

}  // namespace tf
