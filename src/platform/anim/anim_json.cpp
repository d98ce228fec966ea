/*
 * Turns one parsed JSON value at a time into a C++ type. The boolean result says whether `out` was
 * written, so a default set by the caller survives a bad value, and `what` only labels the
 * message. The key check returns nothing: what it finds shows only in the context.
 */
#include "platform/anim/anim_json.h"

#include <cmath>
#include <cstring>

namespace tf::anim_json {

bool ReadFloat(const Value& v, float& out, ReadContext& ctx, const char* what) {
    if (!v.IsNumber()) {
        ctx.Error(v.line(), std::string(what) + ": expected a number, found " + v.KindName());
        return false;
    }
    // The negated comparison also turns away NaN, which compares false with everything.
    if (!(std::fabs(v.AsDouble()) <= kMaxContentMagnitude)) {
        ctx.Error(v.line(), std::string(what) + ": " + v.ToJson() + " is beyond the limit of " +
                                Value(kMaxContentMagnitude).ToJson());
        return false;
    }
    out = static_cast<float>(v.AsDouble());
    return true;
}

bool ReadBool(const Value& v, bool& out, ReadContext& ctx, const char* what) {
    if (!v.IsBool()) {
        ctx.Error(v.line(), std::string(what) + ": expected true or false, found " + v.KindName());
        return false;
    }
    out = v.AsBool();
    return true;
}

bool ReadString(const Value& v, std::string& out, ReadContext& ctx, const char* what) {
    if (!v.IsString()) {
        ctx.Error(v.line(), std::string(what) + ": expected a string, found " + v.KindName());
        return false;
    }
    out = v.AsString();
    return true;
}

void CheckKeys(const Value& obj, const char* const* known, ReadContext& ctx, const char* what) {
    for (const auto& [key, val] : obj.members()) {
        bool ok = false;
        // The list must end in a null pointer, the loop's only stop.
        for (const char* const* k = known; *k; ++k)
            if (key == *k) ok = true;
        if (!ok) ctx.Error(val.line(), std::string("unknown key '") + key + "' in " + what);
    }
}

}  // namespace tf::anim_json
