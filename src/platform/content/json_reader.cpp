#include "platform/content/json_reader.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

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
    bool start_object(std::size_t) override {
        Value v = Value::MakeObject();
        v.set_line(in_.TokenLine());
        stack_.push_back(Frame{std::move(v), pendingKey_, keyLine_});
        return true;
    }
    bool key(string_t& k) override {
        pendingKey_ = k;
        keyLine_ = in_.TokenLine();
        Value& obj = stack_.back().value;
        if (obj.Find(k)) {
            errors_.push_back(file_ + ":" + std::to_string(keyLine_) + ": duplicate key '" + k +
                              "'");
        }
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override {
        Value v = Value::MakeArray();
        v.set_line(in_.TokenLine());
        stack_.push_back(Frame{std::move(v), pendingKey_, keyLine_});
        return true;
    }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& ex) override {
        std::string what = ex.what();
        // "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..."
        auto pos = what.find(": ");
        std::string msg = pos == std::string::npos ? what : what.substr(pos + 2);
        if (auto p2 = msg.find("syntax error while parsing value - "); p2 != std::string::npos)
            msg = msg.substr(p2 + 35);
        errors_.push_back(file_ + ":" + std::to_string(in_.TokenLine()) + ": " + msg);
        return false;
    }

private:
    struct Frame {
        Value value;
        std::string key;  // under which it will be stored in its parent
        int keyLine;
    };

    bool Put(Value v) {
        v.set_line(in_.TokenLine());
        if (stack_.empty()) {
            result = std::move(v);
            return true;
        }
        Value& top = stack_.back().value;
        if (top.IsArray()) {
            top.Push(std::move(v));
        } else {
            top.Set(pendingKey_, std::move(v));
        }
        return true;
    }
    bool Close() {
        Frame f = std::move(stack_.back());
        stack_.pop_back();
        if (stack_.empty()) {
            result = std::move(f.value);
            return true;
        }
        Value& top = stack_.back().value;
        if (top.IsArray()) {
            top.Push(std::move(f.value));
        } else {
            top.Set(f.key, std::move(f.value));
        }
        return true;
    }

    LineState& in_;
    const std::string& file_;
    std::vector<std::string>& errors_;
    std::vector<Frame> stack_;
    std::string pendingKey_;
    int keyLine_ = 0;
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
    if (errors.size() != before && !b.result.IsNull() && ok) {
        out = std::move(b.result);  // duplicate keys: reported, last one kept
        return false;
    }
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
