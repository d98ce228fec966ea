/*
 * Looks up, compares and serializes JSON-like values. Object members are searched from the front
 * and written in insertion order, with new keys appended. ToJson hands one string to the recursive
 * Write, which appends to it; an indent of 0 or less gives compact text, a larger one
 * pretty-prints.
 */
#include "platform/core/value.h"

#include <cmath>
#include <cstdio>

namespace tf {

const char* Value::KindName(Kind k) {
    switch (k) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return "a boolean";
        case Kind::Int:
            return "an integer";
        case Kind::Float:
            return "a number";
        case Kind::String:
            return "a string";
        case Kind::Array:
            return "an array";
        case Kind::Object:
            return "an object";
    }
    // Reached only when k holds none of the named kinds.
    return "?";
}

const Value* Value::Find(std::string_view key) const {
    for (const auto& m : members_)
        if (m.first == key) return &m.second;
    return nullptr;
}

Value* Value::Find(std::string_view key) {
    for (auto& m : members_)
        if (m.first == key) return &m.second;
    return nullptr;
}

Value& Value::Set(std::string_view key, Value v) {
    // A null value turns into an object on its first Set, so nested objects can be built without
    // declaring them.
    if (kind_ == Kind::Null) kind_ = Kind::Object;
    // An existing key is overwritten in place, keeping its position and keeping keys unique.
    if (Value* existing = Find(key)) return *existing = std::move(v);
    members_.emplace_back(std::string(key), std::move(v));
    return members_.back().second;
}

bool operator==(const Value& a, const Value& b) {
    // Numbers compare across kinds, so integer 1 equals 1.0. Two integers skip the conversion to
    // double, which could round large ones.
    if (a.IsNumber() && b.IsNumber()) {
        if (a.kind_ == Value::Kind::Int && b.kind_ == Value::Kind::Int) return a.i_ == b.i_;
        return a.AsDouble() == b.AsDouble();
    }
    if (a.kind_ != b.kind_) return false;
    switch (a.kind_) {
        case Value::Kind::Null:
            return true;
        case Value::Kind::Bool:
            return a.b_ == b.b_;
        case Value::Kind::String:
            return a.s_ == b.s_;
        case Value::Kind::Array:
            return a.items_ == b.items_;
        case Value::Kind::Object:
            return a.members_ == b.members_;
        default:
            // Matching number kinds have already returned above, so no pair of them gets here.
            return false;
    }
}

static void WriteString(std::string& out, const std::string& s) {
    out += '"';
    // Unsigned matters: as signed chars, UTF-8 bytes from 0x80 up would be negative and fall into
    // the control-character branch below.
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
}

static void NewLine(std::string& out, int indent, int depth) {
    if (indent <= 0) return;
    out += '\n';
    // Indent 2 at depth 3 gives a line break and 6 spaces.
    out.append(static_cast<std::size_t>(indent * depth), ' ');
}

void Value::Write(std::string& out, int indent, int depth) const {
    switch (kind_) {
        case Kind::Null:
            out += "null";
            break;
        case Kind::Bool:
            out += b_ ? "true" : "false";
            break;
        case Kind::Int:
            out += std::to_string(i_);
            break;
        case Kind::Float: {
            if (!std::isfinite(f_)) {
                out += "null";  // JSON has no NaN or infinity
                break;
            }
            char buf[32];
            // Nine significant digits restore any 32-bit float exactly; a double can lose digits
            // beyond that. A whole value such as 2.0 is written as 2, so its text no longer shows
            // that it was a float.
            std::snprintf(buf, sizeof buf, "%.9g", f_);
            out += buf;
            break;
        }
        case Kind::String:
            WriteString(out, s_);
            break;
        case Kind::Array: {
            // Short lists of plain values (a position) stay on one line when pretty-printing.
            bool flat = items_.size() <= 4;
            for (const auto& it : items_) flat = flat && !it.IsArray() && !it.IsObject();
            // With indent 2, [1, 2, 3] stays on one line, while five numbers or any nested list or
            // object go one item per line. Compact output takes the general path, which adds no
            // spaces.
            if (flat && indent > 0) {
                out += '[';
                for (std::size_t i = 0; i < items_.size(); ++i) {
                    if (i) out += ", ";
                    items_[i].Write(out, indent, depth + 1);
                }
                out += ']';
                break;
            }
            out += '[';
            for (std::size_t i = 0; i < items_.size(); ++i) {
                if (i) out += ',';
                NewLine(out, indent, depth + 1);
                items_[i].Write(out, indent, depth + 1);
            }
            // Puts the closing bracket on its own line at the depth of the list itself, one level
            // out from the items.
            if (!items_.empty()) NewLine(out, indent, depth);
            out += ']';
            break;
        }
        case Kind::Object: {
            out += '{';
            for (std::size_t i = 0; i < members_.size(); ++i) {
                if (i) out += ',';
                NewLine(out, indent, depth + 1);
                WriteString(out, members_[i].first);
                out += indent > 0 ? ": " : ":";
                members_[i].second.Write(out, indent, depth + 1);
            }
            // Skipped for an empty object, which therefore prints as {} even when pretty-printing.
            if (!members_.empty()) NewLine(out, indent, depth);
            out += '}';
            break;
        }
    }
}

std::string Value::ToJson(int indent) const {
    std::string out;
    // Depth 0 puts the outermost closing bracket at the left margin; no line break follows it.
    Write(out, indent, 0);
    return out;
}

}  // namespace tf
