#pragma once
// An editable snapshot held in shared pieces.
//
// A snapshot is a JSON object whose "layers" and "tracks" lists hold one
// object per clip and track.  Undo steps, the committed history state, the
// autosave and the load checkpoint all keep snapshots, and most of them
// differ from the one before in a clip or two.  Here every clip and track
// object is an immutable value behind a shared pointer, and the lists are
// shared as a whole, so a snapshot that changes one clip holds one new
// object and shares every other one with the snapshot it came from.  The
// JSON form (to_json) is the same value the plain object would be.
//
// A snapshot is never changed once handed on; the setters exist to build a
// new one from a copy, which costs the top-level sections only.

#include "core/json.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

namespace velmora {

using SharedJson = std::shared_ptr<const Json>;

inline SharedJson share_json(Json value) { return std::make_shared<const Json>(std::move(value)); }

// An immutable list of shared JSON values, held in shared chunks with an
// index by id beside them.  A copy with one item replaced shares every
// other chunk and, when the item keeps its id, the index: so replacing a
// clip in a list of thousands costs about the same as in a list of a few.
class SharedJsonList {
public:
    SharedJsonList() = default;
    SharedJsonList(std::vector<SharedJson> items);  // NOLINT: a list is its items

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const SharedJson &operator[](std::size_t i) const { return (*chunks_[i / CHUNK])[i % CHUNK]; }
    std::vector<SharedJson> items() const;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = SharedJson;
        using difference_type = std::ptrdiff_t;
        using pointer = const SharedJson *;
        using reference = const SharedJson &;
        const_iterator(const SharedJsonList *list, std::size_t i) : list_(list), i_(i) {}
        reference operator*() const { return (*list_)[i_]; }
        pointer operator->() const { return &(*list_)[i_]; }
        const_iterator &operator++() {
            ++i_;
            return *this;
        }
        bool operator==(const const_iterator &other) const { return i_ == other.i_; }
        bool operator!=(const const_iterator &other) const { return i_ != other.i_; }

    private:
        const SharedJsonList *list_;
        std::size_t i_;
    };
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }

    // A copy with item i replaced.  `same_id`: the new item has the id of
    // the one it replaces, so the index still holds.
    SharedJsonList with_replaced(std::size_t i, SharedJson item, bool same_id) const;
    // Builds the index by the objects' `id_key` when the list has none.
    void index_by(const char *id_key);
    // The position of the last object whose id (as text) is `id`; -1 when
    // there is none.
    std::ptrdiff_t position_of(const std::string &id, const char *id_key) const;

private:
    static constexpr std::size_t CHUNK = 128;
    using Chunk = std::vector<SharedJson>;
    using Index = std::unordered_map<std::string, std::size_t>;
    std::vector<std::shared_ptr<const Chunk>> chunks_;
    std::size_t size_ = 0;
    std::shared_ptr<const Index> index_;
};

// An id "as text": texts as they are, whole numbers in decimal, null as
// empty.
std::string json_id_text(const Json &value);

// The sorted id list (see EditableSnapshot::layer_id_list) of a list of
// objects.
SharedJson sorted_id_list(const SharedJsonList *list, const char *id_key);

class EditableSnapshot {
public:
    // An empty object.
    EditableSnapshot();
    // Any JSON value; a snapshot read from a document may be malformed, and
    // then holds exactly what it was given.
    EditableSnapshot(const Json &value);  // NOLINT: a snapshot is a JSON value
    EditableSnapshot(Json &&value);       // NOLINT

    bool is_object() const { return top_.is_object(); }
    // The plain JSON value (a deep copy).
    Json to_json() const;
    // The top-level sections in their order, without copying: `list` is the
    // shared clip or track list where the snapshot holds one (then `value`
    // is a placeholder), null otherwise.  Nothing is visited when the
    // snapshot is not an object.
    void for_each_section(
        const std::function<void(const std::string &key, const Json &value, const SharedJsonList *list)> &visit) const;

    // A top-level value; null when missing.  The clip and track lists are
    // read through layers() and tracks() instead.
    const Json &value(const std::string &key) const;
    bool contains(const std::string &key) const;

    // The clip and track lists when the snapshot holds lists there; null
    // otherwise (missing, or not a list).
    const SharedJsonList *layers() const { return layers_.get(); }
    const SharedJsonList *tracks() const { return tracks_.get(); }
    std::size_t layer_count() const { return layers_ ? layers_->size() : 0; }
    std::size_t track_count() const { return tracks_ ? tracks_->size() : 0; }

    // Builders of a new snapshot from a copy.  A key set for the first time
    // goes last.
    void set(const std::string &key, Json value);
    // A new clip (track) list.  `ids` is its sorted id list when the caller
    // knows it (the same clips as before); it is worked out otherwise.
    void set_layers(SharedJsonList list, SharedJson ids = nullptr);
    void set_tracks(SharedJsonList list, SharedJson ids = nullptr);

    // The ids of the clips (tracks): the layer_id (track_id) of each object
    // of the list that has a non-empty one, as text, sorted ascending and
    // without repeats; a JSON array, empty without a list.  A snapshot
    // derived from another with the same clips shares the other's list, so
    // that undo steps and topology checks need not list every clip again.
    const SharedJson &layer_id_list() const { return layer_ids_; }
    const SharedJson &track_id_list() const { return track_ids_; }

    // Whether the builder of this snapshot vouched that its lists are in
    // the order a patch leaves them: tracks by order descending then id,
    // clips by z_index, start_ms and id with unique ids, and each clip's
    // z_index its track's position.  A patch that changes a few clips of
    // such a snapshot is applied without sorting every clip again.  Setting
    // a list clears it.
    bool canonical() const { return canonical_; }
    void set_canonical(bool canonical) { canonical_ = canonical; }

    // Equality as JSON values (see json_equal); a clip or track object
    // shared by both sides is equal without being compared.
    friend bool snapshot_equal(const EditableSnapshot &a, const EditableSnapshot &b);
    // The same, leaving out selected_layer_id and selected_layer_ids.
    friend bool snapshot_equal_apart_from_selection(const EditableSnapshot &a, const EditableSnapshot &b);

private:
    using SharedList = std::shared_ptr<const SharedJsonList>;
    void adopt(Json &&value);
    static bool lists_equal(const SharedList &a, const SharedList &b);
    bool equal(const EditableSnapshot &other, bool ignore_selection) const;

    // The top-level object; "layers" and "tracks" that are lists hold a null
    // placeholder here, which keeps their place in the key order.
    Json top_;
    SharedList layers_;
    SharedList tracks_;
    SharedJson layer_ids_;
    SharedJson track_ids_;
    bool canonical_ = false;
};

using SnapshotPtr = std::shared_ptr<const EditableSnapshot>;

// A snapshot handed to a reader by reference in either form: a document's
// plain JSON value or the history's shared one, so that neither is copied
// into the other's form on the way.  Valid while the referenced value is.
class SnapshotRef {
public:
    SnapshotRef(const EditableSnapshot &snapshot) : shared_(&snapshot) {}  // NOLINT: either form reads
    SnapshotRef(const Json &snapshot) : plain_(&snapshot) {}               // NOLINT
    const EditableSnapshot *shared() const { return shared_; }
    const Json *plain() const { return plain_; }

private:
    const EditableSnapshot *shared_ = nullptr;
    const Json *plain_ = nullptr;
};

// Snapshots compare as JSON values (a plain JSON value on either side is
// taken as a snapshot).
inline bool json_equal(const EditableSnapshot &a, const EditableSnapshot &b) { return snapshot_equal(a, b); }

inline SnapshotPtr make_snapshot(EditableSnapshot value) {
    return std::make_shared<const EditableSnapshot>(std::move(value));
}

}  // namespace velmora
