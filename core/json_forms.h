#pragma once
// Further forms of the JSON reader and writer for files that come from
// outside (preset bundles) and for the compact settings texts: a reader that
// refuses the non-standard number tokens and tells nesting that is too deep
// apart from other faults, and a writer without any blank.

#include "core/json.h"

namespace velmora {

// A NaN, Infinity or -Infinity token where only standard JSON is accepted.
class JsonNonStandardNumberError : public JsonParseError {
public:
    JsonNonStandardNumberError(const std::string &token, std::size_t offset)
        : JsonParseError("non-standard number " + token, offset), token_(token) {}
    const std::string &token() const { return token_; }

private:
    std::string token_;
};

// Nesting deeper than the reader's limit.
class JsonTooDeepError : public JsonParseError {
    using JsonParseError::JsonParseError;
};

// Standard JSON only: NaN, Infinity and -Infinity raise
// JsonNonStandardNumberError; nesting beyond max_depth raises
// JsonTooDeepError; every other fault JsonParseError.  A leading UTF-8 byte
// order mark is skipped.
Json json_parse_standard(std::string_view text, int max_depth);

// One line without any blank: "," between items, ":" after member names,
// non-ASCII text unescaped, non-finite reals as the reader's tokens.
std::string json_dump_compact(const Json &value);

}  // namespace velmora
