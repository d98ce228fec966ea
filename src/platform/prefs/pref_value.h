#pragma once
// The three kinds of value the preference store keeps, shared by the store, its database file
// and the prefs command.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tf {

// The order matches the variant below and the type column of the database file: never reorder.
enum class PrefType : std::uint8_t { kInt = 0, kFloat = 1, kString = 2 };

using PrefValue = std::variant<std::int32_t, float, std::string>;

inline PrefType TypeOf(const PrefValue& v) { return static_cast<PrefType>(v.index()); }

// "int", "float", "string": the words the prefs command prints and accepts.
std::string_view PrefTypeName(PrefType type);
std::optional<PrefType> ParsePrefType(std::string_view word);

// Value as text: floats in their shortest form that reads back to the same float.
std::string PrefValueText(const PrefValue& v);

// Same type and same stored bits (so NaN equals NaN and 0.0 differs from -0.0): a write of an
// equal value changes nothing and costs no disk work at the next commit.
bool SameStoredValue(const PrefValue& a, const PrefValue& b);

}  // namespace tf
