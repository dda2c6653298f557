/*
 * Keeps a snapshot as a top-level object plus two shared lists, so that copies share what they
 * don't change. adopt and the setters move the items of "layers" and "tracks" behind shared
 * pointers and leave a null under the key in top_. Readers that need the whole value, such as
 * to_json, therefore look at layers_ and tracks_ first and use top_ for the rest. The setters keep
 * the list, its placeholder and its sorted id list in step and clear the canonical mark.
 * Comparison tests pointers before values, so shared pieces cost next to nothing.
 */
#include "core/snapshot_value.h"

#include <algorithm>

namespace velmora {
namespace {

// Lives as long as the program, so that value() can return a reference even when there is no such
// key.
const Json NULL_VALUE = Json(nullptr);
const char *const LAYERS_KEY = "layers";
const char *const TRACKS_KEY = "tracks";

bool is_list_key(const std::string &key) { return key == LAYERS_KEY || key == TRACKS_KEY; }

bool is_selection_key(const std::string &key) { return key == "selected_layer_id" || key == "selected_layer_ids"; }

}  // namespace

// Ids are matched as text, so the number 7 and the string "7" are the same id. Null gives an empty
// text, which the index, the id lists and position_of treat as no id.
std::string json_id_text(const Json &value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_null()) return {};
    if (value.is_number_integer()) return value.dump();
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    return value.dump();
}

// The chunk count is rounded up: 300 items give (300 + 127) / 128 = 3 chunks of 128, 128 and 44.
// Every chunk but the last must be full, because operator[] finds an item by division and
// remainder alone.
SharedJsonList::SharedJsonList(std::vector<SharedJson> items) : size_(items.size()) {
    chunks_.reserve((size_ + CHUNK - 1) / CHUNK);
    for (std::size_t start = 0; start < size_; start += CHUNK) {
        const std::size_t end = std::min(size_, start + CHUNK);
        chunks_.push_back(std::make_shared<const Chunk>(std::make_move_iterator(items.begin() + std::ptrdiff_t(start)),
                                                        std::make_move_iterator(items.begin() + std::ptrdiff_t(end))));
    }
}

std::vector<SharedJson> SharedJsonList::items() const {
    std::vector<SharedJson> out;
    out.reserve(size_);
    for (const auto &chunk : chunks_) out.insert(out.end(), chunk->begin(), chunk->end());
    return out;
}

// Copies the chunk pointers and then one chunk: for i = 300 that is chunk 2, slot 44. `i` must be
// below size(). Passing `same_id` for an item whose id differs would leave the shared index
// pointing the old id at the new item.
SharedJsonList SharedJsonList::with_replaced(std::size_t i, SharedJson item, bool same_id) const {
    SharedJsonList out = *this;
    // The chunk is copied because other lists may share it; the copy holds pointers, so no JSON
    // value is duplicated.
    auto chunk = std::make_shared<Chunk>(*chunks_[i / CHUNK]);
    (*chunk)[i % CHUNK] = std::move(item);
    out.chunks_[i / CHUNK] = std::move(chunk);
    if (!same_id) out.index_.reset();
    return out;
}

// An index already present is kept whichever key is passed, so a list has to be used with one id
// key throughout. Items that are not objects or have no id are left out of it.
void SharedJsonList::index_by(const char *id_key) {
    if (index_) return;
    auto index = std::make_shared<Index>();
    index->reserve(size_);
    for (std::size_t i = 0; i < size_; ++i) {
        const Json &item = *(*this)[i];
        if (!item.is_object()) continue;
        auto id = item.find(id_key);
        if (id == item.end()) continue;
        std::string text = json_id_text(*id);
        if (!text.empty()) (*index)[std::move(text)] = i;  // a later item of the same id wins
    }
    index_ = std::move(index);
}

// With an index the answer comes from it and `id_key` is not read; without one the items are
// scanned.
std::ptrdiff_t SharedJsonList::position_of(const std::string &id, const char *id_key) const {
    if (id.empty()) return -1;
    if (index_) {
        auto found = index_->find(id);
        return found == index_->end() ? -1 : std::ptrdiff_t(found->second);
    }
    // Runs backwards so that the last of several equal ids is found, as in the index. The test
    // comes before the decrement, which lets the unsigned counter reach 0 and stop.
    for (std::size_t i = size_; i-- > 0;) {
        const Json &item = *(*this)[i];
        if (!item.is_object()) continue;
        auto found = item.find(id_key);
        if (found != item.end() && json_id_text(*found) == id) return std::ptrdiff_t(i);
    }
    return -1;
}

SharedJson sorted_id_list(const SharedJsonList *list, const char *id_key) {
    std::vector<std::string> ids;
    if (list) {
        ids.reserve(list->size());
        for (const SharedJson &item : *list) {
            if (!item->is_object()) continue;
            auto id = item->find(id_key);
            if (id == item->end()) continue;
            std::string text = json_id_text(*id);
            if (!text.empty()) ids.push_back(std::move(text));
        }
    }
    // unique drops only neighbouring repeats, so the sort must come first: "b", "a", "b" becomes
    // "a", "b". The order is that of text, which puts "10" before "9".
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    Json out = Json::array();
    out.get_ref<Json::array_t &>().reserve(ids.size());
    for (std::string &id : ids) out.push_back(std::move(id));
    return share_json(std::move(out));
}

EditableSnapshot::EditableSnapshot() : EditableSnapshot(Json::object()) {}

EditableSnapshot::EditableSnapshot(const Json &value) : EditableSnapshot(Json(value)) {}

EditableSnapshot::EditableSnapshot(Json &&value) { adopt(std::move(value)); }

// Takes any JSON value. One that is not an object stays whole in top_, and so does a "layers" or
// "tracks" that is not a list.
void EditableSnapshot::adopt(Json &&value) {
    top_ = std::move(value);
    if (top_.is_object()) {
        for (auto it = top_.begin(); it != top_.end(); ++it) {
            if (!is_list_key(it.key()) || !it.value().is_array()) continue;
            std::vector<SharedJson> items;
            items.reserve(it.value().size());
            for (Json &item : it.value()) items.push_back(share_json(std::move(item)));
            const bool layers = it.key() == LAYERS_KEY;
            auto list = std::make_shared<SharedJsonList>(std::move(items));
            // Indexed while the list can still be changed; the member it moves into points to a
            // const list.
            list->index_by(layers ? "layer_id" : "track_id");
            (layers ? layers_ : tracks_) = std::move(list);
            // The items have been moved out by now. Setting null instead of erasing keeps the
            // key's place and leaves the iterator valid.
            it.value() = nullptr;
        }
    }
    // Done even without lists, so that both id lists are an empty array rather than a null
    // pointer.
    layer_ids_ = sorted_id_list(layers_.get(), "layer_id");
    track_ids_ = sorted_id_list(tracks_.get(), "track_id");
}

Json EditableSnapshot::to_json() const {
    if (!top_.is_object()) return top_;
    Json out = Json::object();
    for (auto it = top_.begin(); it != top_.end(); ++it) {
        // The list pointer, not the null in top_, tells whether a list is held: a snapshot may
        // store a real null under "layers", and that is written back as null.
        const SharedList *list = it.key() == LAYERS_KEY ? &layers_ : it.key() == TRACKS_KEY ? &tracks_ : nullptr;
        if (list && *list) {
            Json items = Json::array();
            items.get_ref<Json::array_t &>().reserve((*list)->size());
            for (const SharedJson &item : **list) items.push_back(*item);
            out[it.key()] = std::move(items);
        } else {
            out[it.key()] = it.value();
        }
    }
    return out;
}

void EditableSnapshot::for_each_section(
    const std::function<void(const std::string &key, const Json &value, const SharedJsonList *list)> &visit) const {
    if (!top_.is_object()) return;
    for (auto it = top_.begin(); it != top_.end(); ++it) {
        const SharedList *list = it.key() == LAYERS_KEY ? &layers_ : it.key() == TRACKS_KEY ? &tracks_ : nullptr;
        visit(it.key(), it.value(), list && *list ? list->get() : nullptr);
    }
}

// A missing key, a stored null and the placeholder of a held list all read as null here;
// contains() tells the first from the others.
const Json &EditableSnapshot::value(const std::string &key) const {
    if (!top_.is_object()) return NULL_VALUE;
    auto it = top_.find(key);
    return it == top_.end() ? NULL_VALUE : *it;
}

bool EditableSnapshot::contains(const std::string &key) const { return top_.is_object() && top_.contains(key); }

// A value that is not an object is discarded for an empty object first. A list under either list
// key goes through set_layers or set_tracks, while any other value there drops the held list,
// empties its id list and is stored in top_.
void EditableSnapshot::set(const std::string &key, Json value) {
    if (!top_.is_object()) top_ = Json::object();
    if (key == LAYERS_KEY || key == TRACKS_KEY) {
        canonical_ = false;
        if (value.is_array()) {
            std::vector<SharedJson> list;
            list.reserve(value.size());
            for (Json &item : value) list.push_back(share_json(std::move(item)));
            key == LAYERS_KEY ? set_layers(std::move(list)) : set_tracks(std::move(list));
            return;
        }
        (key == LAYERS_KEY ? layers_ : tracks_).reset();
        (key == LAYERS_KEY ? layer_ids_ : track_ids_) = sorted_id_list(nullptr, "");
    }
    top_[key] = std::move(value);
}

// The null placeholder replaces whatever top_ held, keeping an existing key's place. `ids` is
// taken without a check, so it must match the list. A list that kept its index through
// with_replaced is not indexed again.
void EditableSnapshot::set_layers(SharedJsonList list, SharedJson ids) {
    if (!top_.is_object()) top_ = Json::object();
    top_[LAYERS_KEY] = nullptr;
    canonical_ = false;
    list.index_by("layer_id");
    layers_ = std::make_shared<const SharedJsonList>(std::move(list));
    layer_ids_ = ids ? std::move(ids) : sorted_id_list(layers_.get(), "layer_id");
}

// Follows the same steps as set_layers, with "track_id" as the id key.
void EditableSnapshot::set_tracks(SharedJsonList list, SharedJson ids) {
    if (!top_.is_object()) top_ = Json::object();
    top_[TRACKS_KEY] = nullptr;
    canonical_ = false;
    list.index_by("track_id");
    tracks_ = std::make_shared<const SharedJsonList>(std::move(list));
    track_ids_ = ids ? std::move(ids) : sorted_id_list(tracks_.get(), "track_id");
}

// Order counts. For two lists that differ in one replaced item, only that item is compared by
// value, since the others are the same pointers. A missing list equals only a missing list, not an
// empty one.
bool EditableSnapshot::lists_equal(const SharedList &a, const SharedList &b) {
    if (!a || !b) return !a && !b;
    if (a == b) return true;
    if (a->size() != b->size()) return false;
    for (std::size_t i = 0; i < a->size(); ++i) {
        if ((*a)[i] != (*b)[i] && !json_equal(*(*a)[i], *(*b)[i])) return false;
    }
    return true;
}

// The order of keys makes no difference, as each is looked up by name. The id lists and the
// canonical mark take no part.
bool EditableSnapshot::equal(const EditableSnapshot &other, bool ignore_selection) const {
    if (!top_.is_object() || !other.top_.is_object()) return json_equal(top_, other.top_);
    if (!lists_equal(layers_, other.layers_) || !lists_equal(tracks_, other.tracks_)) return false;
    // The placeholders of shared lists are null on both sides, and a list
    // never equals a null; the lists themselves were compared above.
    std::size_t own = 0, theirs = 0;
    for (auto it = top_.begin(); it != top_.end(); ++it) {
        if (ignore_selection && is_selection_key(it.key())) continue;
        ++own;
        auto match = other.top_.find(it.key());
        if (match == other.top_.end() || !json_equal(it.value(), *match)) return false;
    }
    for (auto it = other.top_.begin(); it != other.top_.end(); ++it) {
        if (!(ignore_selection && is_selection_key(it.key()))) ++theirs;
    }
    // Every key counted here was found equal on the other side, so a difference can only be extra
    // keys there: 3 against 4 is unequal.
    return own == theirs;
}

bool snapshot_equal(const EditableSnapshot &a, const EditableSnapshot &b) { return a.equal(b, false); }

bool snapshot_equal_apart_from_selection(const EditableSnapshot &a, const EditableSnapshot &b) {
    return a.equal(b, true);
}

}  // namespace velmora
