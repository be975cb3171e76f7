/*
 * Turns one JSON text into a tree of JsonValue nodes and writes such a tree back as compact JSON.
 * parse_json sets up a Reader, whose value() calls itself for nested arrays and objects and hands
 * strings and numbers to their own methods. These share one cursor, i, and one error text, and a
 * false return passes straight up to end the parse. In the other direction, json_text walks the
 * tree by kind and sends strings and keys through quoted_text.
 */
#include "core/json_reader.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

#include "core/utf8.h"

// A linear scan in document order. The pointer refers into members, so it must not be kept across
// a change to them.
const JsonValue* JsonValue::member(const std::string& key) const {
    for (const auto& [name, value] : members)
        if (name == key) return &value;
    return nullptr;
}

namespace {

// Nesting deeper than this is refused, so that a hostile line cannot
// exhaust the stack.
constexpr int MAX_DEPTH = 64;

// Holds a reference to the text, which must outlive the Reader. Methods leave i just past what
// they accepted.
struct Reader {
    const std::string& s;
    size_t i = 0;
    std::string error;

    // Only the first error is kept: the innermost failure is the most exact, and callers may call
    // fail again on the way out. The position counts bytes from 1, not characters, and is where
    // the cursor stands, which can be past the offending text.
    bool fail(const char* what) {
        if (error.empty()) error = std::string(what) + " at character " + std::to_string(i + 1);
        return false;
    }
    void blanks() {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) i++;
    }
    // Does not look at what follows the word: in "truex" the x is left for the caller to refuse.
    bool word(const char* w) {
        const size_t n = std::strlen(w);
        if (s.compare(i, n, w) != 0) return fail("unexpected text");
        i += n;
        return true;
    }
    // Lead byte first, then six bits in each following byte: U+20AC gives e2 82 ac. Surrogates
    // must be dealt with before the call, as they are not checked here.
    static void append_utf8(std::string& out, unsigned cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xc0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3f));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xe0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (cp & 0x3f));
        } else {
            out += static_cast<char>(0xf0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (cp & 0x3f));
        }
    }
    bool hex4(unsigned* cp) {
        if (i + 4 > s.size()) return fail("short \\u escape");
        unsigned v = 0;
        for (int k = 0; k < 4; k++) {
            const char c = s[i++];
            v <<= 4;
            if (c >= '0' && c <= '9') v |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') v |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v |= static_cast<unsigned>(c - 'A' + 10);
            else return fail("bad \\u escape");
        }
        *cp = v;
        return true;
    }
    // Appends the decoded text to *out, so the caller passes an empty string; i must be on the
    // opening quote.
    bool string(std::string* out) {
        i++;  // the opening quote
        while (i < s.size()) {
            const unsigned char c = static_cast<unsigned char>(s[i]);
            if (c == '"') {
                i++;
                return true;
            }
            if (c < 0x20) return fail("control character in a string");
            if (c == '\\') {
                // A backslash as the very last byte leaves the loop and is reported as an
                // unterminated string.
                if (++i >= s.size()) break;
                const char e = s[i++];
                switch (e) {
                    case '"': *out += '"'; break;
                    case '\\': *out += '\\'; break;
                    case '/': *out += '/'; break;
                    case 'b': *out += '\b'; break;
                    case 'f': *out += '\f'; break;
                    case 'n': *out += '\n'; break;
                    case 'r': *out += '\r'; break;
                    case 't': *out += '\t'; break;
                    case 'u': {
                        unsigned cp;
                        if (!hex4(&cp)) return false;
                        if (cp >= 0xd800 && cp < 0xdc00) {
                            unsigned low;
                            if (s.compare(i, 2, "\\u") != 0) return fail("lone surrogate");
                            i += 2;
                            if (!hex4(&low) || low < 0xdc00 || low >= 0xe000) return fail("lone surrogate");
                            cp = 0x10000 + ((cp - 0xd800) << 10) + (low - 0xdc00);
                        } else if (cp >= 0xdc00 && cp < 0xe000) {
                            return fail("lone surrogate");
                        }
                        append_utf8(*out, cp);
                        break;
                    }
                    default: return fail("bad escape");
                }
                continue;
            }
            if (c < 0x80) {
                *out += static_cast<char>(c);
                i++;
                continue;
            }
            // A length of 0 marks a malformed sequence; a good one is copied unchanged.
            const int n = utf8_length(s, i);
            if (n == 0) return fail("text that is not UTF-8");
            out->append(s, i, static_cast<size_t>(n));
            i += static_cast<size_t>(n);
        }
        return fail("unterminated string");
    }
    bool number(JsonValue* v) {
        const size_t start = i;
        if (i < s.size() && s[i] == '-') i++;
        if (i >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) return fail("bad number");
        // A leading zero stands alone: in "01" the 1 stays unread, and the caller refuses it as
        // text it did not expect.
        if (s[i] == '0') i++;
        else while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) i++;
        if (i < s.size() && s[i] == '.') {
            i++;
            if (i >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) return fail("bad number");
            while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) i++;
        }
        if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
            i++;
            if (i < s.size() && (s[i] == '+' || s[i] == '-')) i++;
            if (i >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) return fail("bad number");
            while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) i++;
        }
        v->kind = JsonValue::NUMBER;
        // The spelling is kept beside the double, so json_text can write the number back without
        // rounding, even one too large for a double such as 1e999.
        v->text = s.substr(start, i - start);
        v->number = std::strtod(v->text.c_str(), nullptr);
        return true;
    }
    bool value(JsonValue* v, int depth) {
        // The outermost value has depth 0, so depth 64 is still read and 65 is refused.
        if (depth > MAX_DEPTH) return fail("nesting too deep");
        blanks();
        if (i >= s.size()) return fail("missing value");
        const char c = s[i];
        if (c == '{') {
            v->kind = JsonValue::OBJECT;
            i++;
            blanks();
            if (i < s.size() && s[i] == '}') return ++i, true;
            while (true) {
                blanks();
                if (i >= s.size() || s[i] != '"') return fail("expected a key");
                std::string key;
                if (!string(&key)) return false;
                if (v->member(key)) return fail(("duplicate key \"" + key + "\"").c_str());
                blanks();
                if (i >= s.size() || s[i] != ':') return fail("expected ':'");
                i++;
                JsonValue item;
                if (!value(&item, depth + 1)) return false;
                v->members.push_back({key, std::move(item)});
                blanks();
                // After a comma the loop insists on another key, so a trailing comma before '}' is
                // an error.
                if (i < s.size() && s[i] == ',') { i++; continue; }
                if (i < s.size() && s[i] == '}') return ++i, true;
                return fail("expected ',' or '}'");
            }
        }
        if (c == '[') {
            v->kind = JsonValue::ARRAY;
            i++;
            blanks();
            if (i < s.size() && s[i] == ']') return ++i, true;
            while (true) {
                JsonValue item;
                if (!value(&item, depth + 1)) return false;
                v->items.push_back(std::move(item));
                blanks();
                if (i < s.size() && s[i] == ',') { i++; continue; }
                if (i < s.size() && s[i] == ']') return ++i, true;
                return fail("expected ',' or ']'");
            }
        }
        if (c == '"') {
            v->kind = JsonValue::STRING;
            return string(&v->text);
        }
        if (c == 't') { v->kind = JsonValue::BOOLEAN; v->boolean = true; return word("true"); }
        // The flag is not written here, so value() relies on being given a fresh JsonValue, as
        // parse_json and both loops do.
        if (c == 'f') { v->kind = JsonValue::BOOLEAN; return word("false"); }
        if (c == 'n') { v->kind = JsonValue::NUL; return word("null"); }
        // Anything unrecognised ends up here too, so a stray letter or a ']' after a comma is
        // reported as "bad number".
        return number(v);
    }
};

// A JSON string; bytes that are not UTF-8 become U+FFFD, so that the text
// stays valid whatever it quotes.
std::string quoted_text(const std::string& s) {
    std::string out = "\"";
    for (size_t i = 0; i < s.size();) {
        const char ch = s[i];
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c == 0x7f) {
            static const char hex[] = "0123456789abcdef";
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else if (c >= 0x80) {
            const int n = utf8_length(s, i);
            if (n == 0) {
                out += "\xef\xbf\xbd";
                i++;
            } else {
                out.append(s, i, static_cast<size_t>(n));
                i += static_cast<size_t>(n);
            }
            continue;
        } else {
            out += ch;
        }
        i++;
    }
    return out + "\"";
}

}  // namespace

bool parse_json(const std::string& text, JsonValue* value, std::string* error) {
    // The text must not be a string inside *value, which is cleared before reading starts.
    Reader r{text, 0, {}};
    *value = JsonValue{};
    bool ok = r.value(value, 0);
    if (ok) {
        r.blanks();
        if (r.i != text.size()) ok = r.fail("text after the value");
    }
    // After a failure *value may hold the part read so far; *error is written only then.
    if (!ok && error) *error = r.error;
    return ok;
}

std::string json_text(const JsonValue& v) {
    switch (v.kind) {
        case JsonValue::NUL: return "null";
        case JsonValue::BOOLEAN: return v.boolean ? "true" : "false";
        case JsonValue::NUMBER: return v.text;
        case JsonValue::STRING: return quoted_text(v.text);
        case JsonValue::ARRAY: {
            std::string out = "[";
            for (size_t k = 0; k < v.items.size(); k++) out += (k ? "," : "") + json_text(v.items[k]);
            return out + "]";
        }
        case JsonValue::OBJECT: {
            std::string out = "{";
            // Members keep their stored order, and keys are escaped just like string values.
            for (size_t k = 0; k < v.members.size(); k++)
                out += (k ? "," : "") + quoted_text(v.members[k].first) + ":" + json_text(v.members[k].second);
            return out + "}";
        }
    }
    return "null";
}
