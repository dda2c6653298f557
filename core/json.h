#pragma once
// The JSON value model of snapshots, history patches and documents.
//
// Objects keep their key order, integers stay apart from reals (25 is not
// 25.0 on disk), texts are UTF-8.  QJsonObject sorts keys and merges number
// kinds, so it is never used for these values.

#include <nlohmann/json.hpp>

#include <QString>
#include <initializer_list>
#include <string>
#include <string_view>

namespace velmora {

using Json = nlohmann::ordered_json;

// Deepest nesting the reader accepts; deeper documents are refused with a
// parse error instead of exhausting the stack.
constexpr int JSON_DEFAULT_MAX_DEPTH = 256;

class JsonParseError : public std::runtime_error {
public:
    JsonParseError(const std::string &message, std::size_t offset)
        : std::runtime_error(message), offset_(offset) {}
    std::size_t offset() const { return offset_; }

private:
    std::size_t offset_;
};

// Reads one JSON text.  Besides standard JSON it accepts the tokens NaN,
// Infinity and -Infinity as reals.  Integers that do not fit 64 bits become
// reals.  Throws JsonParseError (with the byte offset) on any fault,
// including trailing data and nesting deeper than max_depth.
Json json_parse(std::string_view text, int max_depth = JSON_DEFAULT_MAX_DEPTH);
Json json_parse(const QString &text, int max_depth = JSON_DEFAULT_MAX_DEPTH);

// Reads like json_parse, with the elements of one large list read on several
// threads at once: `path` names the list by the object keys that lead to it
// from the top.  The value, and every error, are json_parse's own: a text
// whose list cannot be found plainly (missing or small, a key on the way
// written twice or with escapes) or that holds any fault is read by
// json_parse alone.
Json json_parse_splitting(std::string_view text, std::initializer_list<std::string_view> path,
                          int max_depth = JSON_DEFAULT_MAX_DEPTH);

// Writes a value with the given indentation (negative: compact, one line),
// non-ASCII text unescaped.  Non-finite reals are written as NaN, Infinity
// and -Infinity so that json_parse reads them back.
std::string json_dump(const Json &value, int indent = 2);

// Equality of JSON values: objects by keys and values (order ignored), lists
// element by element, numbers by numeric value so an integer equals a real
// of the same value.  NaN equals nothing, itself included.
bool json_equal(const Json &a, const Json &b);

inline QString json_qstring(const Json &value) {
    return value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString();
}
inline Json json_from(const QString &text) { return Json(text.toStdString()); }

}  // namespace velmora
