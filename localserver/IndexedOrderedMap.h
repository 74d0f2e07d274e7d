/*
 * Keeps a JSON object's members in insertion order and finds them by key, with a linear scan while
 * they are few and a hash index once there are more than eight. Members live in separately
 * allocated nodes listed in one vector, and the index holds positions in that vector, not
 * pointers. Lookups end in placeOf, which gives a position, or the size for a miss, and iterators
 * are built from it. An insertion appends a node and then, past the threshold, files it in the
 * index; an erasure rebuilds the index, so that the two stay in step.
 */
#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/KeyedHash.h"

namespace qx::localserver {

// The object type of the server's JSON: its members in insertion order, as nlohmann::ordered_map
// keeps them (the same order and handling of repeated keys), each in a node of its own, so that a
// reference to a member stays valid while others are added or removed; with an index from key to
// place once the object has more than a few members, so that a lookup or an insertion takes
// constant time on average instead of a search through every member. Removing a member shifts
// the places of the ones after it, and renumbers them in the index.
template <class Key, class T, class IgnoredLess = std::less<Key>,
          class Allocator = std::allocator<std::pair<const Key, T>>>
class IndexedOrderedMap {
public:
    using key_type = Key;
    using mapped_type = T;
    using value_type = std::pair<const Key, T>;

private:
    using Nodes = std::vector<std::unique_ptr<value_type>>;

    // Walks the nodes in order and gives their members.
    template <class Value, class Place>
    class NodeIterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::remove_const_t<Value>;
        using difference_type = std::ptrdiff_t;
        using pointer = Value*;
        using reference = Value&;

        NodeIterator() = default;
        explicit NodeIterator(Place at) : _at(at) {}
        // The mutable iterator converts to the constant one.
        template <class OtherValue, class OtherPlace,
                  std::enable_if_t<std::is_convertible_v<OtherPlace, Place> && !std::is_same_v<OtherPlace, Place>, int> = 0>
        NodeIterator(const NodeIterator<OtherValue, OtherPlace>& other) : _at(other.place()) {}

        // The first star reaches the unique_ptr in the vector, the second the member it owns. The
        // member's address is stable, but the iterator is a position in the vector: a
        // reallocation, or an erasure at or before it, invalidates it.
        reference operator*() const { return **_at; }
        pointer operator->() const { return _at->get(); }
        // Steps through the vector first and dereferences after: it[2] is the member two nodes
        // further on.
        reference operator[](difference_type n) const { return *_at[n]; }
        NodeIterator& operator++() {
            ++_at;
            return *this;
        }
        NodeIterator operator++(int) { return NodeIterator(_at++); }
        NodeIterator& operator--() {
            --_at;
            return *this;
        }
        NodeIterator operator--(int) { return NodeIterator(_at--); }
        NodeIterator& operator+=(difference_type n) {
            _at += n;
            return *this;
        }
        NodeIterator& operator-=(difference_type n) {
            _at -= n;
            return *this;
        }
        friend NodeIterator operator+(NodeIterator it, difference_type n) { return it += n; }
        friend NodeIterator operator+(difference_type n, NodeIterator it) { return it += n; }
        friend NodeIterator operator-(NodeIterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const NodeIterator& a, const NodeIterator& b) { return a._at - b._at; }
        friend bool operator==(const NodeIterator& a, const NodeIterator& b) { return a._at == b._at; }
        friend bool operator!=(const NodeIterator& a, const NodeIterator& b) { return a._at != b._at; }
        friend bool operator<(const NodeIterator& a, const NodeIterator& b) { return a._at < b._at; }
        friend bool operator>(const NodeIterator& a, const NodeIterator& b) { return a._at > b._at; }
        friend bool operator<=(const NodeIterator& a, const NodeIterator& b) { return a._at <= b._at; }
        friend bool operator>=(const NodeIterator& a, const NodeIterator& b) { return a._at >= b._at; }

        // The vector's own iterator, which the map needs to erase nodes and the converting
        // constructor to read an iterator of the other kind.
        const Place& place() const { return _at; }

    private:
        Place _at{};
    };

public:
    using iterator = NodeIterator<value_type, typename Nodes::iterator>;
    using const_iterator = NodeIterator<const value_type, typename Nodes::const_iterator>;
    using reverse_iterator = std::reverse_iterator<iterator>;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;
    using size_type = typename Nodes::size_type;
    using difference_type = typename Nodes::difference_type;
    using reference = value_type&;
    using const_reference = const value_type&;
    // The nodes are made with their own allocations; the allocator is in the signature that
    // basic_json asks for.
    using allocator_type = Allocator;
    using key_compare = std::equal_to<>;

private:
    // A key of another type than key_type that names a member (a text literal, a string_view).
    template <class KeyType>
    static constexpr bool usableKey =
        nlohmann::detail::is_usable_as_key_type<key_compare, key_type, KeyType>::value &&
        std::is_convertible_v<const std::remove_reference_t<KeyType>&, std::string_view>;

public:
    IndexedOrderedMap() = default;
    explicit IndexedOrderedMap(const Allocator&) {}
    // A repeated key keeps its first value and place: a:1, b:2, a:3 gives a:1, b:2.
    template <class It>
    IndexedOrderedMap(It first, It last, const Allocator& = Allocator()) {
        for (; first != last; ++first) insert(value_type(*first));
    }
    IndexedOrderedMap(std::initializer_list<value_type> init, const Allocator& alloc = Allocator())
        : IndexedOrderedMap(init.begin(), init.end(), alloc) {}
    // The copy gets nodes of its own, but the index can be taken as it is: it holds positions and
    // hashes, which are the same in both maps.
    IndexedOrderedMap(const IndexedOrderedMap& other) : _slots(other._slots) {
        _items.reserve(other._items.size());
        for (const auto& node : other._items) _items.push_back(std::make_unique<value_type>(*node));
    }
    IndexedOrderedMap(IndexedOrderedMap&&) noexcept = default;
    IndexedOrderedMap& operator=(const IndexedOrderedMap& other) {
        if (this != &other) {
            // The copy is finished before anything here changes, so an allocation that throws
            // leaves this map as it was. The old members go away with the temporary.
            IndexedOrderedMap copy(other);
            swap(copy);
        }
        return *this;
    }
    IndexedOrderedMap& operator=(IndexedOrderedMap&&) noexcept = default;
    ~IndexedOrderedMap() = default;
    // Nodes and index must change hands together, since the positions in an index are meaningless
    // for another map's nodes.
    void swap(IndexedOrderedMap& other) noexcept {
        _items.swap(other._items);
        _slots.swap(other._slots);
    }

    iterator begin() noexcept { return iterator(_items.begin()); }
    iterator end() noexcept { return iterator(_items.end()); }
    const_iterator begin() const noexcept { return const_iterator(_items.begin()); }
    const_iterator end() const noexcept { return const_iterator(_items.end()); }
    const_iterator cbegin() const noexcept { return begin(); }
    const_iterator cend() const noexcept { return end(); }
    reverse_iterator rbegin() noexcept { return reverse_iterator(end()); }
    reverse_iterator rend() noexcept { return reverse_iterator(begin()); }
    const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }

    bool empty() const noexcept { return _items.empty(); }
    size_type size() const noexcept { return _items.size(); }
    size_type max_size() const noexcept { return _items.max_size(); }
    size_type capacity() const noexcept { return _items.capacity(); }
    // Makes room in the list of nodes only; the index still appears with the ninth member.
    void reserve(size_type count) { _items.reserve(count); }
    void clear() noexcept {
        _items.clear();
        // An empty _slots is what sends lookups to the scan; entries left here would point at
        // nodes that are gone.
        _slots.clear();
    }

    // A key already present is left alone: its value isn't replaced, the argument isn't moved
    // from, and the bool is false.
    std::pair<iterator, bool> emplace(const key_type& key, T&& value) { return emplaceKey(key, std::move(value)); }
    // For text literals and views: the search reads the argument as it is, and a Key is built only
    // when a member is really added.
    template <class KeyType, std::enable_if_t<usableKey<KeyType>, int> = 0>
    std::pair<iterator, bool> emplace(KeyType&& key, T&& value) {
        return emplaceKey(std::forward<KeyType>(key), std::move(value));
    }

    // A missing key is appended with a default T. The T{} is made on every call and thrown away
    // when the key exists.
    T& operator[](const key_type& key) { return emplace(key, T{}).first->second; }
    template <class KeyType, std::enable_if_t<usableKey<KeyType>, int> = 0>
    T& operator[](KeyType&& key) {
        return emplace(std::forward<KeyType>(key), T{}).first->second;
    }
    // A const map can't add a member, so a missing key throws std::out_of_range here.
    const T& operator[](const key_type& key) const { return at(key); }
    template <class KeyType, std::enable_if_t<usableKey<KeyType>, int> = 0>
    const T& operator[](KeyType&& key) const {
        return at(std::forward<KeyType>(key));
    }

    T& at(const key_type& key) { return checked(find(key))->second; }
    template <class KeyType, std::enable_if_t<usableKey<KeyType>, int> = 0>
    T& at(KeyType&& key) {
        return checked(find(std::forward<KeyType>(key)))->second;
    }
    const T& at(const key_type& key) const { return checked(find(key))->second; }
    template <class KeyType, std::enable_if_t<usableKey<KeyType>, int> = 0>
    const T& at(KeyType&& key) const {
        return checked(find(std::forward<KeyType>(key)))->second;
    }

    // Keys are unique, so the count is 0 or 1.
    size_type count(const key_type& key) const { return find(key) == end() ? 0 : 1; }
    template <class KeyType, std::enable_if_t<usableKey<KeyType>, int> = 0>
    size_type count(KeyType&& key) const {
        return find(std::forward<KeyType>(key)) == end() ? 0 : 1;
    }

    // For a missing key placeOf gives size(), which makes the sum end().
    iterator find(const key_type& key) { return begin() + static_cast<difference_type>(placeOf(key)); }
    template <class KeyType, std::enable_if_t<usableKey<KeyType>, int> = 0>
    iterator find(KeyType&& key) {
        return begin() + static_cast<difference_type>(placeOf(key));
    }
    const_iterator find(const key_type& key) const { return begin() + static_cast<difference_type>(placeOf(key)); }
    template <class KeyType, std::enable_if_t<usableKey<KeyType>, int> = 0>
    const_iterator find(KeyType&& key) const {
        return begin() + static_cast<difference_type>(placeOf(key));
    }

    size_type erase(const key_type& key) { return eraseKey(key); }
    template <class KeyType, std::enable_if_t<usableKey<KeyType>, int> = 0>
    size_type erase(KeyType&& key) {
        return eraseKey(key);
    }
    // pos must name a member, not end(), since the position after it is computed.
    iterator erase(iterator pos) { return erase(pos, std::next(pos)); }
    iterator erase(iterator first, iterator last) {
        // Kept as a number because the erasure invalidates first. Removing places 2 and 3 gives
        // offset 2, and the iterator returned names the member that was at place 4, or end().
        const auto offset = first - begin();
        if (first == last) return first;
        // The members after the gap keep their nodes; only their places change.
        _items.erase(first.place(), last.place());
        // Every remaining key is hashed again, wherever the gap was, so one range erasure costs
        // much less than erasing its members one at a time from a large object.
        reindex();
        return begin() + offset;
    }

    // The key of the pair is const and is copied; only the value is moved, and only when the key
    // is new.
    std::pair<iterator, bool> insert(value_type&& value) { return emplace(value.first, std::move(value.second)); }
    std::pair<iterator, bool> insert(const value_type& value) {
        const std::string_view name = viewOf(value.first);
        // With no index the hash isn't needed: the scan compares keys, and if this insertion
        // creates the index, reindex computes the hashes itself. The lookup comes before the copy,
        // so a repeated key costs no node.
        const std::uint32_t hash = _slots.empty() ? 0 : hashOf(name);
        const std::size_t place = _slots.empty() ? placeOf(name) : placeOf(name, hash);
        if (place != size()) return {begin() + static_cast<difference_type>(place), false};
        _items.push_back(std::make_unique<value_type>(value));
        indexLast(hash);
        return {std::prev(end()), true};
    }
    template <class InputIt, class = std::enable_if_t<std::is_convertible_v<
                                 typename std::iterator_traits<InputIt>::iterator_category, std::input_iterator_tag>>>
    void insert(InputIt first, InputIt last) {
        for (; first != last; ++first) insert(*first);
    }

    // Order counts: a:1, b:2 differs from b:2, a:1, although both hold the same members.
    friend bool operator==(const IndexedOrderedMap& a, const IndexedOrderedMap& b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
    }
    friend bool operator<(const IndexedOrderedMap& a, const IndexedOrderedMap& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
    }
#if defined(__cpp_lib_three_way_comparison)
    // The first pair of members that isn't equal decides, which includes an unordered result, such
    // as one from a NaN. If one map is a prefix of the other, the shorter one comes first; the
    // cast brings the comparison of sizes to the type of the pairs' ordering.
    friend auto operator<=>(const IndexedOrderedMap& a, const IndexedOrderedMap& b) {
        using Order = decltype(std::declval<const value_type&>() <=> std::declval<const value_type&>());
        auto ia = a.begin();
        auto ib = b.begin();
        for (; ia != a.end() && ib != b.end(); ++ia, ++ib)
            if (const Order order = *ia <=> *ib; order != 0) return order;
        return static_cast<Order>(a.size() <=> b.size());
    }
#endif

private:
    // Objects up to this size are searched member by member and have no index.
    static constexpr std::size_t UNINDEXED = 8;
    // Stored places start at 1, so a default Slot, all zero, is a free one, and filling the table
    // with Slot{} empties it.
    static constexpr std::uint32_t EMPTY = 0;

    static std::string_view viewOf(const key_type& key) { return std::string_view(key); }
    template <class KeyType>
    static std::string_view viewOf(const KeyType& key) {
        return std::string_view(key);
    }

    const_iterator checked(const_iterator it) const {
        if (it == end()) throw std::out_of_range("key not found");
        return it;
    }
    iterator checked(iterator it) {
        if (it == end()) throw std::out_of_range("key not found");
        return it;
    }

    // A slot of the index: the place of a member plus one (EMPTY for none) and its key's hash,
    // which also picks the slot, so that growing the index needs no key hashed again.
    struct Slot {
        std::uint32_t place = EMPTY;
        std::uint32_t hash = 0;
    };

    // Folds the upper half into the lower, so that all 64 bits count although 32 are stored:
    // 0x0000000100000003 gives 3 ^ 1 = 2.
    static std::uint32_t hashOf(std::string_view key) {
        const std::uint64_t hash = KeyedHash::of(key);
        return static_cast<std::uint32_t>(hash ^ (hash >> 32));
    }

    // The place of the member named key; size() when there is none.
    template <class KeyType>
    std::size_t placeOf(const KeyType& key) const {
        const std::string_view name = viewOf(key);
        if (_slots.empty()) {
            for (std::size_t k = 0; k < _items.size(); ++k)
                if (viewOf(_items[k]->first) == name) return k;
            return _items.size();
        }
        return placeOf(name, hashOf(name));
    }
    // Needs an index: with empty _slots the mask would be meaningless. The walk starts at the
    // hash's low bits and wraps at the end: with 64 slots, hash 130 starts at slot 2, then tries
    // 3, 4 and so on. It ends at the key or at a free slot, and there is a free one because at
    // least half of the table is kept so.
    std::size_t placeOf(std::string_view name, std::uint32_t hash) const {
        const std::size_t mask = _slots.size() - 1;
        for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
            const Slot& entry = _slots[slot];
            if (entry.place == EMPTY) return _items.size();
            // The stored hash is compared first, which spares most visits to the nodes; the key
            // must still be compared, as different keys can share a hash.
            if (entry.hash == hash && viewOf(_items[entry.place - 1]->first) == name) return entry.place - 1;
        }
    }

    template <class KeyType>
    std::pair<iterator, bool> emplaceKey(KeyType&& key, T&& value) {
        // A view into key, which the new node may move from: the hash is taken now, and name isn't
        // read after the node is made.
        const std::string_view name = viewOf(key);
        const std::uint32_t hash = _slots.empty() ? 0 : hashOf(name);
        const std::size_t place = _slots.empty() ? placeOf(name) : placeOf(name, hash);
        if (place != size()) return {begin() + static_cast<difference_type>(place), false};
        _items.push_back(std::make_unique<value_type>(std::forward<KeyType>(key), std::move(value)));
        indexLast(hash);
        return {std::prev(end()), true};
    }

    template <class KeyType>
    size_type eraseKey(const KeyType& key) {
        const std::size_t place = placeOf(key);
        if (place == size()) return 0;
        erase(begin() + static_cast<difference_type>(place));
        return 1;
    }

    // Files the last member, of that key hash (unused while there is no index), in the index,
    // which is made or grown to keep at least half of it free.
    void indexLast(std::uint32_t hash) {
        if (_items.size() <= UNINDEXED) return;
        if (_slots.empty()) {
            // The ninth member creates the index. reindex files all members, the new one included,
            // so returning here keeps it from being filed twice.
            reindex();
            return;
        }
        // The first index has 64 slots and serves up to 32 members; the 33rd finds 64 < 66 and
        // moves to 256 slots. The old entries are filed again by their stored hashes, and the
        // newest member, not yet among them, is filed last.
        if (_slots.size() < 2 * _items.size()) {
            std::vector<Slot> old(slotsFor(_items.size()));
            old.swap(_slots);
            for (const Slot& entry : old)
                if (entry.place != EMPTY) fill(entry.place - 1, entry.hash);
        }
        fill(_items.size() - 1, hash);
    }

    // A power of two, as the masks in placeOf and fill require, and at least four slots for each
    // member: 9 members need 36 and get 64. The table thus starts at most a quarter full and can
    // double its members before it grows again.
    static std::size_t slotsFor(std::size_t members) {
        std::size_t count = 32;
        while (count < 4 * members) count *= 2;
        return count;
    }

    // The index made again from the members (after members moved).
    void reindex() {
        _slots.clear();
        // An erasure that leaves eight members or fewer goes back to the scan: _slots must be
        // empty then, not just unused, because lookups choose their way by it.
        if (_items.size() <= UNINDEXED) {
            _slots.shrink_to_fit();
            return;
        }
        _slots.assign(slotsFor(_items.size()), Slot{});
        for (std::size_t k = 0; k < _items.size(); ++k) fill(k, hashOf(viewOf(_items[k]->first)));
    }

    // Takes the first free slot from the hash's own, without looking for the key: the caller must
    // know that the member isn't filed yet and that a slot is free. The entries passed over stay
    // put, so placeOf follows the same path to this one.
    void fill(std::size_t item, std::uint32_t hash) {
        const std::size_t mask = _slots.size() - 1;
        std::size_t slot = hash & mask;
        while (_slots[slot].place != EMPTY) slot = (slot + 1) & mask;
        _slots[slot] = Slot{static_cast<std::uint32_t>(item + 1), hash};
    }

    // A member's place is its position here, so the order of this vector is the order of the
    // object.
    Nodes _items;
    // Open addressing with linear probing, at most half full.
    std::vector<Slot> _slots;
};

}  // namespace qx::localserver
