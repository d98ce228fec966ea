#pragma once
// Small readers shared by the clip and controller file parsers: each reports a mismatch as
// "file:line: message" through the context and leaves the output unchanged.
#include <string>

#include "platform/core/type_registry.h"
#include "platform/core/value.h"

namespace tf::anim_json {

bool ReadFloat(const Value& v, float& out, ReadContext& ctx, const char* what);
bool ReadBool(const Value& v, bool& out, ReadContext& ctx, const char* what);
bool ReadString(const Value& v, std::string& out, ReadContext& ctx, const char* what);
// Reports members of `obj` whose names are not in the null-terminated list `known`.
void CheckKeys(const Value& obj, const char* const* known, ReadContext& ctx, const char* what);

}  // namespace tf::anim_json
