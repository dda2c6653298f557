#include "core/json.h"
#include "core/json_forms.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <QHashFunctions>
#include <QThread>

#include <algorithm>
#include <deque>
#include <limits>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace velmora {
namespace {

// Objects up to this many keys look repeated keys up by a plain scan; a
// hash index pays off only beyond it.
constexpr std::size_t LINEAR_KEY_SCAN = 16;
// Objects beyond this many keys gather them in a deque.
constexpr std::size_t SPILL_KEYS = 1024;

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
    // Forgets every key.  A small table is kept for the next object; a
    // large one is let go, so that clearing it does not cost every later
    // object of the same level its size again.
    void reset() {
        if (hashes_.empty()) return;
        hashes_.clear();
        if (slots_.size() > KEPT_SLOTS) {
            std::vector<std::size_t>().swap(slots_);
            std::vector<std::size_t>().swap(hashes_);
            mask_ = 0;
            return;
        }
        std::fill(slots_.begin(), slots_.end(), EMPTY);
    }
    // Records the next position, whose key has `hash`.
    void add(std::size_t hash) {
        hashes_.push_back(hash);
        if (hashes_.size() * 2 > slots_.size()) grow();
        else place(hashes_.size() - 1);
    }

private:
    static constexpr std::size_t EMPTY = std::numeric_limits<std::size_t>::max();
    static constexpr std::size_t KEPT_SLOTS = 1024;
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

// The entries of one object being read, and the index of their keys.
struct Gathering {
    std::vector<std::pair<std::string, Json>> entries;
    KeyIndex index;
    // Empties both; a list grown past a large object is let go.
    void reset() {
        entries.clear();
        if (entries.capacity() > SPILL_KEYS) std::vector<std::pair<std::string, Json>>().swap(entries);
        index.reset();
    }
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
        // thread for minutes.  The entries are gathered apart and handed over
        // at the object's end; a short object scans them for a repeated key,
        // a longer one keeps a hash index of their keys.  The map's own
        // entries hold constant keys, so each time its vector grew it copied
        // every value read so far, a whole clip list when a later key
        // followed it.  The gathering lists are kept per nesting level and
        // reused: a clip list is thousands of objects of dozens of keys, and
        // growing a fresh list and index for each cost more than reading it.
        auto &entries = static_cast<Json::object_t::Container &>(object.get_ref<Json::object_t &>());
        while (gathering_.size() < std::size_t(depth)) gathering_.emplace_back();
        Gathering &gathering = gathering_[std::size_t(depth) - 1];
        gathering.reset();
        auto &gathered = gathering.entries;
        KeyIndex &index = gathering.index;
        // An object of very many keys moves on to a deque: regrowing one
        // list of a few hundred thousand entries cost more than reading them.
        std::deque<std::pair<std::string, Json>> spilled;
        bool is_spilled = false;
        const auto key_at = [&](std::size_t entry) -> std::string_view {
            return is_spilled ? spilled[entry].first : gathered[entry].first;
        };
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
                auto same = std::find_if(gathered.begin(), gathered.end(), [&](const auto &e) { return e.first == key; });
                if (same != gathered.end()) {
                    same->second = std::move(value);
                } else {
                    gathered.emplace_back(std::move(key), std::move(value));
                    if (gathered.size() > LINEAR_KEY_SCAN) {
                        is_long = true;
                        for (const auto &e : gathered) index.add(hash_of(e.first));
                    }
                }
            } else {
                const std::size_t hash = hash_of(key);
                if (const auto same = index.find(key, hash, key_at)) {
                    (is_spilled ? spilled[*same] : gathered[*same]).second = std::move(value);
                } else {
                    if (!is_spilled && gathered.size() == SPILL_KEYS) {
                        for (auto &e : gathered) spilled.emplace_back(std::move(e.first), std::move(e.second));
                        gathered.clear();
                        is_spilled = true;
                    }
                    if (is_spilled) spilled.emplace_back(std::move(key), std::move(value));
                    else gathered.emplace_back(std::move(key), std::move(value));
                    index.add(hash);
                }
            }
            skip_ws();
            if (pos_ >= s_.size()) fail("unexpected end of JSON text");
            if (s_[pos_] == ',') { ++pos_; continue; }
            if (s_[pos_] == '}') {
                ++pos_;
                const auto hand_over = [&](auto &from) {
                    entries.reserve(from.size());
                    for (auto &e : from) entries.emplace_back(std::move(e.first), std::move(e.second));
                };
                if (is_spilled) hand_over(spilled);
                else hand_over(gathered);
                gathering.reset();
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

public:
    // Reads the values of a list's inside, "v1, v2, ...", to the end of the
    // text, appending them to `into`; `depth` is the list's own nesting.
    void parse_sequence(Json &into, int depth) {
        for (;;) {
            skip_ws();
            into.push_back(parse_value(depth));
            skip_ws();
            if (pos_ >= s_.size()) return;
            if (s_[pos_] != ',') fail("expected ',' or ']'");
            ++pos_;
        }
    }

private:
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
            // A run of plain characters is taken at once: appending them one
            // by one was most of the cost of reading a long text.
            std::size_t run = pos_;
            while (run < s_.size()) {
                const unsigned char plain = static_cast<unsigned char>(s_[run]);
                if (plain == '"' || plain == '\\' || plain < 0x20) break;
                ++run;
            }
            out.append(s_.data() + pos_, run - pos_);
            pos_ = run;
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
    // One per object nesting level; a deque, so that a deeper level added
    // keeps the shallower ones where they are.
    std::deque<Gathering> gathering_;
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

namespace {

// A quick pass over a JSON text that finds where values begin and end
// without reading them: strings are passed over by their quotes, lists and
// objects by their brackets.  It checks nothing else; a text it cannot
// follow makes it give up, and the caller then reads the text whole.
class Skimmer {
public:
    explicit Skimmer(std::string_view text) : s_(text) {}

    std::size_t position() const { return pos_; }
    void seek(std::size_t position) { pos_ = position; }
    void skip_ws() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r')) ++pos_;
    }
    bool at(char c) const { return pos_ < s_.size() && s_[pos_] == c; }
    bool take(char c) {
        if (!at(c)) return false;
        ++pos_;
        return true;
    }

    // Passes over a string from its opening quote; its raw inside (escapes
    // as written) in `raw`.
    // The closing quote is looked for with memchr, and is the string's end
    // unless an odd number of backslashes stands before it: the scan of a
    // large document's clip list is mostly the passing over of its texts.
    bool skip_string(std::string_view *raw = nullptr) {
        if (!take('"')) return false;
        const std::size_t begin = pos_;
        while (pos_ < s_.size()) {
            const void *found = std::memchr(s_.data() + pos_, '"', s_.size() - pos_);
            if (!found) return false;
            const std::size_t quote = std::size_t(static_cast<const char *>(found) - s_.data());
            std::size_t backslashes = 0;
            while (quote - backslashes > begin && s_[quote - backslashes - 1] == '\\') ++backslashes;
            pos_ = quote + 1;
            if (backslashes % 2 == 0) {
                if (raw) *raw = s_.substr(begin, quote - begin);
                return true;
            }
        }
        return false;
    }

    // Passes over one value of any kind.
    bool skip_value() {
        if (pos_ >= s_.size()) return false;
        const char c = s_[pos_];
        if (c == '"') return skip_string();
        if (c != '{' && c != '[') {
            const std::size_t begin = pos_;
            while (pos_ < s_.size() && !ends_scalar(s_[pos_])) ++pos_;
            return pos_ > begin;
        }
        int depth = 0;
        while (pos_ < s_.size()) {
            const char d = s_[pos_];
            if (!structural(d)) {
                ++pos_;
                continue;
            }
            if (d == '"') {
                if (!skip_string()) return false;
                continue;
            }
            ++pos_;
            if (d == '{' || d == '[') {
                ++depth;
            } else if (--depth == 0) {
                return true;
            }
        }
        return false;
    }

    // From an object's opening brace, finds the value of `key`: its first
    // byte, or nothing when the key is missing, written twice or may be
    // written with escapes (then only a full read knows which value wins).
    std::optional<std::size_t> member(std::string_view key) {
        if (!take('{')) return std::nullopt;
        std::optional<std::size_t> found;
        skip_ws();
        if (take('}')) return std::nullopt;
        for (;;) {
            skip_ws();
            std::string_view name;
            if (!skip_string(&name)) return std::nullopt;
            if (name.find('\\') != std::string_view::npos) return std::nullopt;
            skip_ws();
            if (!take(':')) return std::nullopt;
            skip_ws();
            if (name == key) {
                if (found) return std::nullopt;
                found = pos_;
            }
            if (!skip_value()) return std::nullopt;
            skip_ws();
            if (take(',')) continue;
            if (take('}')) return found;
            return std::nullopt;
        }
    }

private:
    static bool structural(char c) { return c == '"' || c == '{' || c == '[' || c == '}' || c == ']'; }
    static bool ends_scalar(char c) {
        return c == ',' || c == ']' || c == '}' || c == ' ' || c == '\t' || c == '\n' || c == '\r';
    }

    std::string_view s_;
    std::size_t pos_ = 0;
};

// The parts of a large list read apart: each a run of whole elements.
struct ListSplit {
    std::size_t list_begin = 0;  // the '['
    std::size_t list_end = 0;    // past the ']'
    std::vector<std::string_view> parts;
};

// Below this many bytes a part is not worth a thread of its own.
constexpr std::size_t MIN_SPLIT_PART_BYTES = 1u << 20;

std::optional<ListSplit> split_list_at(std::string_view text, std::initializer_list<std::string_view> path,
                                       std::size_t most_parts) {
    Skimmer skim(text);
    skim.skip_ws();
    for (const std::string_view key : path) {
        const std::optional<std::size_t> value = skim.member(key);
        if (!value) return std::nullopt;
        skim.seek(*value);
    }
    ListSplit split;
    split.list_begin = skim.position();
    if (!skim.take('[')) return std::nullopt;
    std::vector<std::pair<std::size_t, std::size_t>> elements;
    skim.skip_ws();
    if (!skim.take(']')) {
        for (;;) {
            skim.skip_ws();
            const std::size_t begin = skim.position();
            if (!skim.skip_value()) return std::nullopt;
            elements.emplace_back(begin, skim.position());
            skim.skip_ws();
            if (skim.take(',')) continue;
            if (skim.take(']')) break;
            return std::nullopt;
        }
    }
    split.list_end = skim.position();
    const std::size_t bytes = split.list_end - split.list_begin;
    const std::size_t parts = std::min({most_parts, bytes / MIN_SPLIT_PART_BYTES, elements.size()});
    if (parts < 2) return std::nullopt;
    // Parts of about equal bytes, each of whole elements.
    std::size_t first = 0;
    for (std::size_t part = 0; part < parts; ++part) {
        const std::size_t goal = split.list_begin + bytes * (part + 1) / parts;
        std::size_t last = first;
        while (last + 1 < elements.size() && (part + 1 == parts || elements[last].second < goal)) ++last;
        const std::size_t begin = elements[first].first;
        split.parts.push_back(text.substr(begin, elements[last].second - begin));
        first = last + 1;
        if (first >= elements.size()) break;
    }
    if (split.parts.size() < 2) return std::nullopt;
    return split;
}

}  // namespace

Json json_parse_splitting(std::string_view text, std::initializer_list<std::string_view> path, int max_depth) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const std::size_t most_parts = std::clamp<std::size_t>(std::size_t(QThread::idealThreadCount()), 2, 8);
    const std::optional<ListSplit> split = split_list_at(text, path, most_parts);
    if (!split) return json_parse(text, max_depth);

    // The parts are read on threads of their own while this one reads the
    // rest of the text with the list left empty.
    const int element_depth = int(path.size()) + 1;
    std::vector<Json> lists(split->parts.size(), Json::array());
    std::vector<std::exception_ptr> errors(split->parts.size());
    std::vector<std::thread> readers;
    readers.reserve(split->parts.size());
    const auto read_part = [&](std::size_t i) {
        try {
            Reader(split->parts[i], max_depth).parse_sequence(lists[i], element_depth);
        } catch (...) {
            errors[i] = std::current_exception();
        }
    };
    for (std::size_t i = 0; i < split->parts.size(); ++i) {
        // A thread the system refuses to start leaves its part to this one.
        try {
            readers.emplace_back(read_part, i);
        } catch (const std::system_error &) {
            read_part(i);
        }
    }
    Json whole;
    bool whole_read = false;
    try {
        std::string rest;
        rest.reserve(text.size() - (split->list_end - split->list_begin) + 2);
        rest.append(text.substr(0, split->list_begin)).append("[]").append(text.substr(split->list_end));
        whole = Reader(rest, max_depth).parse_document();
        whole_read = true;
    } catch (...) {
    }
    for (std::thread &reader : readers) reader.join();
    // Any fault is reported as a whole read reports it: the text is read
    // again that way, which raises the same error at the same offset.
    const bool parts_read = std::all_of(errors.begin(), errors.end(), [](const auto &error) { return !error; });
    Json *list = whole_read && parts_read ? &whole : nullptr;
    for (const std::string_view key : path) {
        if (!list || !list->is_object()) {
            list = nullptr;
            break;
        }
        const auto found = list->find(std::string(key));
        list = found != list->end() ? &*found : nullptr;
    }
    if (!list || !list->is_array() || !list->empty()) return json_parse(text, max_depth);
    std::size_t count = 0;
    for (const Json &part : lists) count += part.size();
    auto &items = list->get_ref<Json::array_t &>();
    items.reserve(count);
    for (Json &part : lists)
        for (Json &item : part.get_ref<Json::array_t &>()) items.push_back(std::move(item));
    return whole;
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
