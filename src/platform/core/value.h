#pragma once
// A small JSON-shaped value tree that remembers the source line of every node. Content files
// are parsed into it (by the content module) so that every problem can be reported as
// `file:line: message`; dumps are written from it. Object members keep their order.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tf {

class Value {
public:
    enum class Kind { Null, Bool, Int, Float, String, Array, Object };
    using Member = std::pair<std::string, Value>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : kind_(Kind::Bool), b_(b) {}
    Value(int i) : kind_(Kind::Int), i_(i) {}
    Value(std::int64_t i) : kind_(Kind::Int), i_(i) {}
    Value(std::uint32_t i) : kind_(Kind::Int), i_(i) {}
    Value(float f) : kind_(Kind::Float), f_(f) {}
    Value(double f) : kind_(Kind::Float), f_(f) {}
    Value(const char* s) : kind_(Kind::String), s_(s) {}
    Value(std::string s) : kind_(Kind::String), s_(std::move(s)) {}
    Value(std::string_view s) : kind_(Kind::String), s_(s) {}

    static Value MakeArray() {
        Value v;
        v.kind_ = Kind::Array;
        return v;
    }
    static Value MakeObject() {
        Value v;
        v.kind_ = Kind::Object;
        return v;
    }

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsBool() const { return kind_ == Kind::Bool; }
    bool IsNumber() const { return kind_ == Kind::Int || kind_ == Kind::Float; }
    bool IsInt() const { return kind_ == Kind::Int; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsObject() const { return kind_ == Kind::Object; }
    static const char* KindName(Kind k);
    const char* KindName() const { return KindName(kind_); }

    bool AsBool() const { return b_; }
    std::int64_t AsInt() const { return kind_ == Kind::Float ? static_cast<std::int64_t>(f_) : i_; }
    double AsDouble() const { return kind_ == Kind::Int ? static_cast<double>(i_) : f_; }
    const std::string& AsString() const { return s_; }

    // Arrays.
    const std::vector<Value>& items() const { return items_; }
    std::vector<Value>& items() { return items_; }
    Value& Push(Value v) {
        items_.push_back(std::move(v));
        return items_.back();
    }
    std::size_t size() const { return kind_ == Kind::Object ? members_.size() : items_.size(); }

    // Objects.
    const std::vector<Member>& members() const { return members_; }
    std::vector<Member>& members() { return members_; }
    const Value* Find(std::string_view key) const;
    Value* Find(std::string_view key);
    // Adds or replaces a member.
    Value& Set(std::string_view key, Value v);

    int line() const { return line_; }
    void set_line(int l) { line_ = l; }

    // Compact JSON text (members in order, floats with 9 significant digits): the same tree
    // always gives the same bytes. `indent` > 0 pretty-prints.
    std::string ToJson(int indent = 0) const;

    friend bool operator==(const Value& a, const Value& b);

private:
    void Write(std::string& out, int indent, int depth) const;

    Kind kind_ = Kind::Null;
    bool b_ = false;
    std::int64_t i_ = 0;
    double f_ = 0;
    std::string s_;
    std::vector<Value> items_;
    std::vector<Member> members_;
    int line_ = 0;
};

}  // namespace tf
