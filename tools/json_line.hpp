/*
 * Builds the text by appending alone: each call writes its piece at once and returns the object,
 * so calls chain. separate() decides on the comma from a stack with one entry per open bracket and
 * a flag set by key(). For example, open().field("a",
 * 1).key("b").openArray().value(true).closeArray().close() leaves {"a":1,"b":[true]}. Callers must
 * pair each opening with its closing and follow each key with a value, since nothing here checks
 * the nesting.
 */
#pragma once

// One compact JSON object written straight into a string, byte for byte as nlohmann's dump()
// writes it: for the batch commands, which answer far more lines than a JSON tree builds quickly.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace hk::tool {

class JsonLine {
  public:
    JsonLine& open() { return begin('{'); }
    JsonLine& close() { return end('}'); }
    JsonLine& openArray() { return begin('['); }
    JsonLine& closeArray() { return end(']'); }

    JsonLine& key(std::string_view name) {
        separate();
        quoted(name);
        out_ += ':';
        afterKey_ = true;
        return *this;
    }
    JsonLine& value(std::string_view text) {
        separate();
        quoted(text);
        return *this;
    }
    // Without this overload a string literal would become a bool, a built-in conversion that wins
    // over the one to string_view, and be written as true.
    JsonLine& value(const char* text) { return value(std::string_view(text)); }
    JsonLine& value(bool b) {
        separate();
        out_ += b ? "true" : "false";
        return *this;
    }
    JsonLine& value(int64_t n) {
        separate();
        out_ += std::to_string(n);
        return *this;
    }
    // Without this overload an int would suit bool and int64_t equally and the call would not
    // compile.
    JsonLine& value(int n) { return value(static_cast<int64_t>(n)); }
    JsonLine& null() {
        separate();
        out_ += "null";
        return *this;
    }
    template <typename T>
    JsonLine& field(std::string_view name, const T& v) {
        return key(name).value(v);
    }

    const std::string& text() const { return out_; }

  private:
    JsonLine& begin(char bracket) {
        separate();
        out_ += bracket;
        first_.push_back(true);
        return *this;
    }
    // The enclosing level was marked as begun when this bracket opened, so its next element gets a
    // comma.
    JsonLine& end(char bracket) {
        out_ += bracket;
        first_.pop_back();
        return *this;
    }
    // A comma before every element of an object or array but its first; none after a key.
    void separate() {
        if (afterKey_) {
            afterKey_ = false;
            return;
        }
        if (first_.empty()) return;
        if (!first_.back()) out_ += ',';
        first_.back() = false;
    }
    void quoted(std::string_view text) {
        out_ += '"';
        for (const char c : text) {
            switch (c) {
                case '"':
                    out_ += "\\\"";
                    break;
                case '\\':
                    out_ += "\\\\";
                    break;
                case '\b':
                    out_ += "\\b";
                    break;
                case '\f':
                    out_ += "\\f";
                    break;
                case '\n':
                    out_ += "\\n";
                    break;
                case '\r':
                    out_ += "\\r";
                    break;
                case '\t':
                    out_ += "\\t";
                    break;
                default:
                    // Where char is signed, UTF-8 bytes from 0x80 up are negative; the cast keeps
                    // them out of this branch, so they are copied unchanged.
                    if (static_cast<unsigned char>(c) < 0x20) {
                        char escaped[8];
                        std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                        out_ += escaped;
                    } else {
                        out_ += c;
                    }
            }
        }
        out_ += '"';
    }

    std::string out_;
    std::vector<bool> first_;
    bool afterKey_ = false;
};

}  // namespace hk::tool
