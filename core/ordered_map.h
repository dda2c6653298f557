#pragma once
// Small insertion-ordered containers for the window's maps and sets: the
// editor walks clips, tracks and queues in the order they were added, which
// QHash and QMap do not keep.

#include <QHash>
#include <QList>

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace velmora {

// Entries live in a vector in insertion order with a hash index beside it:
// iteration is a walk over the vector, lookups go through the index.
// Replacing the value of a present key keeps its place; removing is linear,
// which suits edits of a few items.
template <typename K, typename V>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;

    bool contains(const K &key) const { return index_.contains(key); }
    qsizetype size() const { return qsizetype(entries_.size()); }
    bool isEmpty() const { return entries_.empty(); }
    bool empty() const { return entries_.empty(); }
    QList<K> keys() const {
        QList<K> out;
        out.reserve(size());
        for (const Entry &e : entries_) out.append(e.first);
        return out;
    }
    std::set<std::string> key_set() const {
        std::set<std::string> out;
        for (const Entry &e : entries_) out.insert(e.first.toStdString());
        return out;
    }

    // Inserts or replaces; a replaced key keeps its place.
    void insert(const K &key, V value) { insert_or_assign(key, std::move(value)); }
    void insert_or_assign(const K &key, V value) {
        if (V *existing = find(key)) {
            *existing = std::move(value);
            return;
        }
        index_.insert(key, qsizetype(entries_.size()));
        entries_.emplace_back(key, std::move(value));
    }
    V value(const K &key, const V &fallback = V()) const {
        const V *found = find(key);
        return found ? *found : fallback;
    }
    V *find(const K &key) {
        auto it = index_.constFind(key);
        return it == index_.constEnd() ? nullptr : &entries_[std::size_t(*it)].second;
    }
    const V *find(const K &key) const {
        auto it = index_.constFind(key);
        return it == index_.constEnd() ? nullptr : &entries_[std::size_t(*it)].second;
    }
    // The key must be present.
    V &at(const K &key) { return entries_[std::size_t(index_.value(key))].second; }
    const V &at(const K &key) const { return entries_[std::size_t(index_.value(key))].second; }

    bool remove(const K &key) {
        auto it = index_.constFind(key);
        if (it == index_.constEnd()) return false;
        entries_.erase(entries_.begin() + *it);
        reindex();
        return true;
    }
    bool erase(const K &key) { return remove(key); }
    // Removes and returns the oldest entry's key; the map must not be empty.
    K take_first_key() {
        K key = entries_.front().first;
        remove(key);
        return key;
    }
    void clear() {
        entries_.clear();
        index_.clear();
    }
    // Makes room for `count` entries so that filling a map of known size
    // (a load, a snapshot restore, a copy) does not regrow the vector and
    // rehash the index again and again.  Never shrinks.
    void reserve(qsizetype count) {
        if (count <= 0) return;
        entries_.reserve(std::size_t(count));
        index_.reserve(count);
    }
    qsizetype capacity() const { return qsizetype(entries_.capacity()); }
    template <typename F>
    void for_each(F &&f) const {
        for (const Entry &e : entries_) f(e.first, e.second);
    }

    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    void reindex() {
        index_.clear();
        for (std::size_t i = 0; i < entries_.size(); ++i) index_.insert(entries_[i].first, qsizetype(i));
    }

    std::vector<Entry> entries_;
    QHash<K, qsizetype> index_;
};

template <typename K>
class OrderedSet {
public:
    bool contains(const K &key) const { return members_.contains(key); }
    qsizetype size() const { return order_.size(); }
    bool isEmpty() const { return order_.isEmpty(); }
    const QList<K> &values() const { return order_; }
    bool insert(const K &key) {
        if (members_.contains(key)) return false;
        members_.insert(key, true);
        order_.append(key);
        return true;
    }
    bool remove(const K &key) {
        if (!members_.remove(key)) return false;
        order_.removeOne(key);
        return true;
    }
    void clear() {
        order_.clear();
        members_.clear();
    }

private:
    QList<K> order_;
    QHash<K, bool> members_;
};

}  // namespace velmora
