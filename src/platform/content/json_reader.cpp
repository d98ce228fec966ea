#include "platform/content/json_reader.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_set>

namespace tf {
namespace {

// Counts lines as the parser consumes characters. The lexer reads one character past a
// number, so when the last character read was a newline the token ended on the line before.
struct LineState {
    int line = 1;
    bool lastWasNewline = false;
    int TokenLine() const { return lastWasNewline ? line - 1 : line; }
};

struct CountingIterator {
    using iterator_category = std::input_iterator_tag;
    using value_type = char;
    using difference_type = std::ptrdiff_t;
    using pointer = const char*;
    using reference = const char&;

    const char* p = nullptr;
    LineState* state = nullptr;

    reference operator*() const { return *p; }
    CountingIterator& operator++() {
        state->lastWasNewline = *p == '\n';
        if (state->lastWasNewline) ++state->line;
        ++p;
        return *this;
    }
    CountingIterator operator++(int) {
        CountingIterator old = *this;
        ++*this;
        return old;
    }
    bool operator==(const CountingIterator& o) const { return p == o.p; }
    bool operator!=(const CountingIterator& o) const { return p != o.p; }
};

class Builder : public nlohmann::json_sax<nlohmann::json> {
public:
    Builder(LineState& in, const std::string& file, std::vector<std::string>& errors)
        : in_(in), file_(file), errors_(errors) {}

    Value result;

    bool null() override { return Put(Value()); }
    bool boolean(bool v) override { return Put(Value(v)); }
    bool number_integer(number_integer_t v) override {
        return Put(Value(static_cast<std::int64_t>(v)));
    }
    bool number_unsigned(number_unsigned_t v) override {
        if (v > static_cast<number_unsigned_t>(INT64_MAX))
            return Put(Value(static_cast<double>(v)));
        return Put(Value(static_cast<std::int64_t>(v)));
    }
    bool number_float(number_float_t v, const string_t&) override { return Put(Value(v)); }
    bool string(string_t& v) override { return Put(Value(std::move(v))); }
    bool binary(binary_t&) override { return Put(Value()); }
    bool start_object(std::size_t) override { return Open(Value::MakeObject()); }
    bool key(string_t& k) override {
        pendingKey_ = k;
        keyLine_ = in_.TokenLine();
        // A set of the keys seen, so that a large object is read in linear time.
        if (!stack_.back().keys.insert(k).second) {
            errors_.push_back(file_ + ":" + std::to_string(keyLine_) + ": duplicate key '" + k +
                              "'");
            duplicate_ = true;
        }
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(Value::MakeArray()); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        std::string what = ex.what();
        // "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..."
        auto pos = what.find(": ");
        std::string msg = pos == std::string::npos ? what : what.substr(pos + 2);
        if (auto p2 = msg.find("syntax error while parsing value - "); p2 != std::string::npos)
            msg = msg.substr(p2 + 35);
        // The parser quotes what it last read; the file may not be text at all (a wrong path),
        // so its bytes stay out of the message.
        if (auto p3 = msg.find("; last read: "); p3 != std::string::npos) msg.erase(p3);
        errors_.push_back(file_ + ":" + std::to_string(in_.TokenLine()) + ": " + msg);
        return false;
    }

private:
    struct Frame {
        Value value;
        std::string key;  // under which it will be stored in its parent
        int keyLine;
        std::unordered_set<std::string> keys;  // of an object, to find duplicates
    };

    bool Open(Value v) {
        v.set_line(in_.TokenLine());
        if (stack_.size() >= kMaxJsonDepth) {
            errors_.push_back(file_ + ":" + std::to_string(in_.TokenLine()) +
                              ": lists and objects nested deeper than " +
                              std::to_string(kMaxJsonDepth));
            return false;  // stops the parse
        }
        stack_.push_back(Frame{std::move(v), pendingKey_, keyLine_, {}});
        return true;
    }
    // Adds a member or an item; a duplicate key replaces the earlier value (already reported).
    void Store(Value& top, const std::string& key, Value v) {
        if (top.IsArray()) {
            top.Push(std::move(v));
        } else if (duplicate_ && top.Find(key)) {
            top.Set(key, std::move(v));
        } else {
            top.members().emplace_back(key, std::move(v));
        }
    }

    bool Put(Value v) {
        v.set_line(in_.TokenLine());
        if (stack_.empty()) {
            result = std::move(v);
            return true;
        }
        Store(stack_.back().value, pendingKey_, std::move(v));
        return true;
    }
    bool Close() {
        Frame f = std::move(stack_.back());
        stack_.pop_back();
        if (stack_.empty()) {
            result = std::move(f.value);
            return true;
        }
        Store(stack_.back().value, f.key, std::move(f.value));
        return true;
    }

    LineState& in_;
    const std::string& file_;
    std::vector<std::string>& errors_;
    std::vector<Frame> stack_;
    std::string pendingKey_;
    int keyLine_ = 0;
    bool duplicate_ = false;
};

}  // namespace

bool ParseJson(std::string_view text, const std::string& file, Value& out,
               std::vector<std::string>& errors) {
    LineState state;
    Builder b(state, file, errors);
    std::size_t before = errors.size();
    CountingIterator first{text.data(), &state}, last{text.data() + text.size(), &state};
    bool ok = nlohmann::json::sax_parse(first, last, &b, nlohmann::json::input_format_t::json, true,
                                        true);
    // A duplicate key fails the file: which of the two values was meant is unknown, and
    // callers must not run with a guess.
    if (!ok || errors.size() != before) return false;
    out = std::move(b.result);
    return true;
}

bool ReadJsonFile(const std::string& path, Value& out, std::vector<std::string>& errors) {
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        errors.push_back(path + ":0: cannot be read");
        return false;
    }
    std::ostringstream s;
    s << f.rdbuf();
    return ParseJson(s.str(), path, out, errors);
}

}  // namespace tf
