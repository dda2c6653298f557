#include "core/json.h"
#include "core/json_forms.h"

#include <cmath>
#include <cstdlib>
#include <QHashFunctions>

#include <algorithm>
#include <deque>
#include <limits>
#include <optional>
#include <vector>

namespace velmora {
namespace {

// Objects up to this many keys look repeated keys up by a plain scan; a
// hash index pays off only beyond it.
constexpr std::size_t LINEAR_KEY_SCAN = 16;

// The keys of one long object being read: an open-addressing table of
// positions into the caller's entry list, with each key's hash kept so a
// growth never hashes again.  A node-based map costs an allocation and a
// cache miss per key, several times the parse of the key itself.
class KeyIndex {
public:
    // The position of `key` among the entries, or nothing; `key_at` gives
    // the key stored at a position.
    template <typename KeyAt>
    std::optional<std::size_t> find(std::string_view key, std::size_t hash, const KeyAt &key_at) const {
        if (slots_.empty()) return std::nullopt;
        for (std::size_t slot = hash & mask_;; slot = (slot + 1) & mask_) {
            const std::size_t entry = slots_[slot];
            if (entry == EMPTY) return std::nullopt;
            if (hashes_[entry] == hash && key_at(entry) == key) return entry;
        }
    }
    // Records the next position, whose key has `hash`.
    void add(std::size_t hash) {
        hashes_.push_back(hash);
        if (hashes_.size() * 2 > slots_.size()) grow();
        else place(hashes_.size() - 1);
    }

private:
    static constexpr std::size_t EMPTY = std::numeric_limits<std::size_t>::max();
    void place(std::size_t entry) {
        std::size_t slot = hashes_[entry] & mask_;
        while (slots_[slot] != EMPTY) slot = (slot + 1) & mask_;
        slots_[slot] = entry;
    }
    void grow() {
        slots_.assign(std::max<std::size_t>(64, slots_.size() * 2), EMPTY);
        mask_ = slots_.size() - 1;
        for (std::size_t entry = 0; entry < hashes_.size(); ++entry) place(entry);
    }
    std::vector<std::size_t> slots_;
    std::vector<std::size_t> hashes_;
    std::size_t mask_ = 0;
};

class Reader {
public:
    Reader(std::string_view text, int max_depth, bool standard_only = false)
        : s_(text), max_depth_(max_depth), standard_only_(standard_only) {}

    Json parse_document() {
        skip_ws();
        Json value = parse_value(0);
        skip_ws();
        if (pos_ != s_.size()) fail("unexpected data after the JSON value");
        return value;
    }

private:
    [[noreturn]] void fail(const std::string &what) const {
        throw JsonParseError(what + " at offset " + std::to_string(pos_), pos_);
    }

    void skip_ws() {
        while (pos_ < s_.size()) {
            char c = s_[pos_];
            if (c == ' ' || c == '\t' || c == '\n' || c == '\r') ++pos_;
            else break;
        }
    }

    bool consume_word(std::string_view word) {
        if (s_.substr(pos_, word.size()) == word) {
            pos_ += word.size();
            return true;
        }
        return false;
    }

    Json parse_value(int depth) {
        if (pos_ >= s_.size()) fail("unexpected end of JSON text");
        char c = s_[pos_];
        switch (c) {
        case '{': return parse_object(depth + 1);
        case '[': return parse_array(depth + 1);
        case '"': return Json(parse_string());
        case 't':
            if (consume_word("true")) return Json(true);
            break;
        case 'f':
            if (consume_word("false")) return Json(false);
            break;
        case 'n':
            if (consume_word("null")) return Json(nullptr);
            break;
        case 'N':
            if (consume_word("NaN")) return non_finite("NaN", std::numeric_limits<double>::quiet_NaN());
            break;
        case 'I':
            if (consume_word("Infinity")) return non_finite("Infinity", std::numeric_limits<double>::infinity());
            break;
        default:
            if (c == '-' || (c >= '0' && c <= '9')) return parse_number();
        }
        fail("invalid JSON value");
    }

    Json parse_object(int depth) {
        if (depth > max_depth_) throw JsonTooDeepError("JSON nesting is too deep at offset " + std::to_string(pos_), pos_);
        ++pos_;  // '{'
        Json object = Json::object();
        skip_ws();
        if (pos_ < s_.size() && s_[pos_] == '}') {
            ++pos_;
            return object;
        }
        // Ordered objects find keys by a linear search, so inserting through
        // them costs the square of the key count: a hostile document with
        // one object of a few hundred thousand keys would hold the GUI
        // thread for minutes.  A short object appends to the plain list under
        // the ordered map and scans it for a repeated key; a longer one
        // gathers its entries in a deque (stable addresses, keys movable)
        // with a hash index of the keys, and hands them over at its end.
        // The short list is gathered apart too: the map's own entries hold
        // constant keys, so each time its vector grew it copied every value
        // read so far, a whole clip list when a later key followed it.
        auto &entries = static_cast<Json::object_t::Container &>(object.get_ref<Json::object_t &>());
        std::vector<std::pair<std::string, Json>> short_entries;
        std::deque<std::pair<std::string, Json>> long_entries;
        KeyIndex index;
        const auto key_at = [&](std::size_t entry) -> std::string_view { return long_entries[entry].first; };
        // Seeded per process: keys crafted to collide under a fixed hash
        // would bring the square back.
        const auto hash_of = [](std::string_view text) {
            return std::size_t(qHashBits(text.data(), text.size(), QHashSeed::globalSeed()));
        };
        bool is_long = false;
        for (;;) {
            skip_ws();
            if (pos_ >= s_.size() || s_[pos_] != '"') fail("expected an object key");
            std::string key = parse_string();
            skip_ws();
            if (pos_ >= s_.size() || s_[pos_] != ':') fail("expected ':'");
            ++pos_;
            skip_ws();
            Json value = parse_value(depth);
            // A repeated key keeps its first place and takes the last value.
            if (!is_long) {
                auto same = std::find_if(short_entries.begin(), short_entries.end(),
                                         [&](const auto &e) { return e.first == key; });
                if (same != short_entries.end()) {
                    same->second = std::move(value);
                } else if (short_entries.size() < LINEAR_KEY_SCAN) {
                    short_entries.emplace_back(std::move(key), std::move(value));
                } else {
                    is_long = true;
                    for (auto &e : short_entries) long_entries.emplace_back(std::move(e.first), std::move(e.second));
                    short_entries.clear();
                    long_entries.emplace_back(std::move(key), std::move(value));
                    for (const auto &e : long_entries) index.add(hash_of(e.first));
                }
            } else {
                const std::size_t hash = hash_of(key);
                if (const auto same = index.find(key, hash, key_at)) {
                    long_entries[*same].second = std::move(value);
                } else {
                    long_entries.emplace_back(std::move(key), std::move(value));
                    index.add(hash);
                }
            }
            skip_ws();
            if (pos_ >= s_.size()) fail("unexpected end of JSON text");
            if (s_[pos_] == ',') { ++pos_; continue; }
            if (s_[pos_] == '}') {
                ++pos_;
                if (is_long) {
                    entries.reserve(long_entries.size());
                    for (auto &e : long_entries) entries.emplace_back(std::move(e.first), std::move(e.second));
                } else {
                    entries.reserve(short_entries.size());
                    for (auto &e : short_entries) entries.emplace_back(std::move(e.first), std::move(e.second));
                }
                return object;
            }
            fail("expected ',' or '}'");
        }
    }

    Json parse_array(int depth) {
        if (depth > max_depth_) throw JsonTooDeepError("JSON nesting is too deep at offset " + std::to_string(pos_), pos_);
        ++pos_;  // '['
        Json array = Json::array();
        skip_ws();
        if (pos_ < s_.size() && s_[pos_] == ']') {
            ++pos_;
            return array;
        }
        for (;;) {
            skip_ws();
            array.push_back(parse_value(depth));
            skip_ws();
            if (pos_ >= s_.size()) fail("unexpected end of JSON text");
            if (s_[pos_] == ',') { ++pos_; continue; }
            if (s_[pos_] == ']') { ++pos_; return array; }
            fail("expected ',' or ']'");
        }
    }

    unsigned parse_hex4() {
        if (pos_ + 4 > s_.size()) fail("truncated \\u escape");
        unsigned v = 0;
        for (int i = 0; i < 4; ++i) {
            char c = s_[pos_++];
            v <<= 4;
            if (c >= '0' && c <= '9') v |= unsigned(c - '0');
            else if (c >= 'a' && c <= 'f') v |= unsigned(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v |= unsigned(c - 'A' + 10);
            else fail("invalid \\u escape");
        }
        return v;
    }

    static void append_utf8(std::string &out, unsigned cp) {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }

    std::string parse_string() {
        ++pos_;  // opening quote
        std::string out;
        for (;;) {
            if (pos_ >= s_.size()) fail("unterminated string");
            char c = s_[pos_++];
            if (c == '"') break;
            if (static_cast<unsigned char>(c) < 0x20) fail("control character in string");
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= s_.size()) fail("unterminated escape");
            char e = s_[pos_++];
            switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                unsigned cp = parse_hex4();
                if (cp >= 0xD800 && cp <= 0xDBFF && s_.substr(pos_, 2) == "\\u") {
                    std::size_t save = pos_;
                    pos_ += 2;
                    unsigned low = parse_hex4();
                    if (low >= 0xDC00 && low <= 0xDFFF) {
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                    } else {
                        pos_ = save;  // lone high surrogate; keep it as U+FFFD
                        cp = 0xFFFD;
                    }
                } else if (cp >= 0xD800 && cp <= 0xDFFF) {
                    cp = 0xFFFD;
                }
                append_utf8(out, cp);
                break;
            }
            default: fail("invalid escape");
            }
        }
        return out;
    }

    Json parse_number() {
        std::size_t start = pos_;
        if (s_[pos_] == '-') {
            ++pos_;
            if (consume_word("Infinity")) return non_finite("-Infinity", -std::numeric_limits<double>::infinity());
        }
        if (pos_ >= s_.size() || !(s_[pos_] >= '0' && s_[pos_] <= '9')) fail("invalid number");
        if (s_[pos_] == '0') {
            ++pos_;
        } else {
            while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') ++pos_;
        }
        bool is_real = false;
        if (pos_ < s_.size() && s_[pos_] == '.') {
            is_real = true;
            ++pos_;
            if (pos_ >= s_.size() || !(s_[pos_] >= '0' && s_[pos_] <= '9')) fail("invalid number");
            while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') ++pos_;
        }
        if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
            is_real = true;
            ++pos_;
            if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
            if (pos_ >= s_.size() || !(s_[pos_] >= '0' && s_[pos_] <= '9')) fail("invalid number");
            while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') ++pos_;
        }
        std::string token(s_.substr(start, pos_ - start));
        if (!is_real) {
            errno = 0;
            char *end = nullptr;
            long long v = std::strtoll(token.c_str(), &end, 10);
            if (errno == 0 && end && *end == '\0') return Json(static_cast<std::int64_t>(v));
            if (token[0] != '-') {
                errno = 0;
                unsigned long long u = std::strtoull(token.c_str(), &end, 10);
                if (errno == 0 && end && *end == '\0') return Json(static_cast<std::uint64_t>(u));
            }
        }
        return Json(std::strtod(token.c_str(), nullptr));
    }

    Json non_finite(const char *token, double value) const {
        if (standard_only_) throw JsonNonStandardNumberError(token, pos_);
        return Json(value);
    }

    std::string_view s_;
    std::size_t pos_ = 0;
    int max_depth_;
    bool standard_only_ = false;
};

void dump_string(std::string &out, const std::string &s) {
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                static const char *hex = "0123456789abcdef";
                out += "\\u00";
                out += hex[c >> 4];
                out += hex[c & 0xF];
            } else {
                out += char(c);
            }
        }
    }
    out += '"';
}

void dump_value(std::string &out, const Json &v, int indent, int level, bool tight = false) {
    auto newline = [&](int lvl) {
        if (indent < 0) return;
        out += '\n';
        out.append(static_cast<std::size_t>(indent * lvl), ' ');
    };
    switch (v.type()) {
    case Json::value_t::object: {
        if (v.empty()) { out += "{}"; return; }
        out += '{';
        bool first = true;
        for (auto it = v.begin(); it != v.end(); ++it) {
            if (!first) out += indent < 0 && !tight ? ", " : ",";
            first = false;
            newline(level + 1);
            dump_string(out, it.key());
            out += tight ? ":" : ": ";
            dump_value(out, it.value(), indent, level + 1, tight);
        }
        newline(level);
        out += '}';
        return;
    }
    case Json::value_t::array: {
        if (v.empty()) { out += "[]"; return; }
        out += '[';
        bool first = true;
        for (const auto &item : v) {
            if (!first) out += indent < 0 && !tight ? ", " : ",";
            first = false;
            newline(level + 1);
            dump_value(out, item, indent, level + 1, tight);
        }
        newline(level);
        out += ']';
        return;
    }
    case Json::value_t::string:
        dump_string(out, v.get_ref<const std::string &>());
        return;
    case Json::value_t::number_float: {
        double d = v.get<double>();
        if (std::isnan(d)) { out += "NaN"; return; }
        if (std::isinf(d)) { out += d > 0 ? "Infinity" : "-Infinity"; return; }
        out += v.dump();  // shortest round-trip form, "25.0" for whole reals
        return;
    }
    default:
        out += v.dump();
        return;
    }
}

bool numbers_equal(const Json &a, const Json &b) {
    if (a.is_number_float() || b.is_number_float()) {
        if (a.is_number_float() && b.is_number_float()) return a.get<double>() == b.get<double>();
        const Json &f = a.is_number_float() ? a : b;
        const Json &i = a.is_number_float() ? b : a;
        double d = f.get<double>();
        if (!std::isfinite(d) || d != std::trunc(d)) return false;
        // Compare exactly: the real must be a whole number equal to the integer.
        if (i.is_number_unsigned()) {
            if (d < 0 || d >= 18446744073709551616.0) return false;
            return static_cast<std::uint64_t>(d) == i.get<std::uint64_t>();
        }
        if (d < -9223372036854775808.0 || d >= 9223372036854775808.0) return false;
        return static_cast<std::int64_t>(d) == i.get<std::int64_t>();
    }
    if (a.is_number_unsigned() && b.is_number_unsigned()) return a.get<std::uint64_t>() == b.get<std::uint64_t>();
    if (a.is_number_unsigned() || b.is_number_unsigned()) {
        const Json &u = a.is_number_unsigned() ? a : b;
        const Json &s = a.is_number_unsigned() ? b : a;
        std::int64_t sv = s.get<std::int64_t>();
        return sv >= 0 && static_cast<std::uint64_t>(sv) == u.get<std::uint64_t>();
    }
    return a.get<std::int64_t>() == b.get<std::int64_t>();
}

}  // namespace

Json json_parse(std::string_view text, int max_depth) {
    // A UTF-8 byte order mark at the start is tolerated.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return Reader(text, max_depth).parse_document();
}

Json json_parse(const QString &text, int max_depth) {
    const QByteArray utf8 = text.toUtf8();
    return json_parse(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), max_depth);
}

std::string json_dump(const Json &value, int indent) {
    std::string out;
    dump_value(out, value, indent, 0);
    return out;
}

Json json_parse_standard(std::string_view text, int max_depth) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    return Reader(text, max_depth, true).parse_document();
}

std::string json_dump_compact(const Json &value) {
    std::string out;
    dump_value(out, value, -1, 0, true);
    return out;
}

bool json_equal(const Json &a, const Json &b) {
    if (a.is_number() && b.is_number()) return numbers_equal(a, b);
    if (a.type() != b.type()) return false;
    switch (a.type()) {
    case Json::value_t::object: {
        if (a.size() != b.size()) return false;
        // Objects written by the same code list their keys in the same
        // order: compare side by side, and look keys up only where the
        // orders part (ordered objects find keys by a linear search).
        auto ia = a.begin();
        auto ib = b.begin();
        for (; ia != a.end(); ++ia, ++ib) {
            if (ia.key() != ib.key()) break;
            if (!json_equal(ia.value(), ib.value())) return false;
        }
        for (; ia != a.end(); ++ia) {
            auto other = b.find(ia.key());
            if (other == b.end() || !json_equal(ia.value(), *other)) return false;
        }
        return true;
    }
    case Json::value_t::array: {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!json_equal(a[i], b[i])) return false;
        }
        return true;
    }
    default:
        return a == b;
    }
}

}  // namespace velmora
