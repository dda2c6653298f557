#pragma once
// Small insertion-ordered containers for the window's maps and sets: the
// editor walks clips, tracks and queues in the order they were added, which
// QHash and QMap do not keep.

#include <QHash>
#include <QList>

namespace velmora {

template <typename K, typename V>
class OrderedMap {
public:
    bool contains(const K &key) const { return values_.contains(key); }
    qsizetype size() const { return order_.size(); }
    bool isEmpty() const { return order_.isEmpty(); }
    const QList<K> &keys() const { return order_; }

    // Inserts or replaces; a replaced key keeps its place.
    void insert(const K &key, const V &value) {
        if (!values_.contains(key)) order_.append(key);
        values_.insert(key, value);
    }
    V value(const K &key, const V &fallback = V()) const { return values_.value(key, fallback); }
    V *find(const K &key) {
        auto it = values_.find(key);
        return it == values_.end() ? nullptr : &it.value();
    }
    const V *find(const K &key) const {
        auto it = values_.constFind(key);
        return it == values_.cend() ? nullptr : &it.value();
    }
    bool remove(const K &key) {
        if (!values_.remove(key)) return false;
        order_.removeOne(key);
        return true;
    }
    // Removes and returns the oldest entry's key; the map must not be empty.
    K take_first_key() {
        K key = order_.takeFirst();
        values_.remove(key);
        return key;
    }
    void clear() {
        order_.clear();
        values_.clear();
    }
    template <typename F>
    void for_each(F &&f) const {
        for (const K &key : order_) f(key, values_.value(key));
    }

private:
    QList<K> order_;
    QHash<K, V> values_;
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
