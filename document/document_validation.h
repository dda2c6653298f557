#pragma once
// Validation of a parsed project document before anything of the live
// project changes.  The rules run in a fixed order and the first that fails
// ends the validation with one message for the user; the size limits keep
// a hostile or damaged file from exhausting memory or time.

#include "core/errors.h"
#include "core/json.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace velmora {

constexpr std::size_t DOCUMENT_MAX_TRACKS = 10000;
constexpr std::size_t DOCUMENT_MAX_CLIPS = 100000;
constexpr std::size_t DOCUMENT_MAX_MARKERS = 100000;
constexpr std::size_t DOCUMENT_MAX_KEYFRAMES = 100000;
constexpr std::size_t DOCUMENT_MAX_QUEUE_ENTRIES = 100000;
constexpr std::size_t DOCUMENT_MAX_KEEP_RANGES = 100000;
constexpr std::int64_t DOCUMENT_MIN_CANVAS_SIDE = 16;
constexpr std::int64_t DOCUMENT_MAX_CANVAS_SIDE = 8192;

// The refusal: message() is what the load error box shows; cause() is the
// detailed error behind a summary message (empty when there is none).
class ProjectValidationError : public ValueError {
public:
    explicit ProjectValidationError(const QString &message, const QString &cause = {})
        : ValueError(message), cause_(cause) {}
    const QString &cause() const { return cause_; }

private:
    QString cause_;
};

// Reads one export queue entry (its position counted from 1) and raises
// when it cannot be read.  The export queue's own reader belongs to the
// export library, which the window passes in.
using QueueEntryReader = std::function<void(const Json &entry, int position)>;

// The document's `version` read by the validator's integer rule: a JSON
// integer (never a real or a truth value); nothing otherwise.
std::optional<std::int64_t> document_integer(const Json &value);

// Returns `data` unchanged when every rule holds; raises
// ProjectValidationError with the message of the first failing rule.
const Json &validate_project_document(const Json &data, const QueueEntryReader &read_queue_entry = {});

}  // namespace velmora
