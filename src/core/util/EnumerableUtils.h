#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "core/value/Value.h"
#include "platform/Random.h"

namespace qx {

// Shuffling, emptiness of keyed objects and the alternation of two lists.
class EnumerableUtils {
public:
    EnumerableUtils() = delete;

    // Reorders list in place in a uniformly random order (Random::current()) and returns it.
    template <class T>
    static std::vector<T>& shuffleArray(std::vector<T>& list) {
        auto& random = Random::current();
        for (std::size_t i = list.size(); i > 1; --i) {
            const auto j = static_cast<std::size_t>(random.nextInt(static_cast<std::int64_t>(i)));
            using std::swap;
            swap(list[i - 1], list[j]);
        }
        return list;
    }
    // The same for a list value (its shared items are reordered); the same value back.
    static const Value& shuffleArray(const Value& list);

    // Whether obj has no key.
    static bool isEmptyObject(const Value& obj);

    // a[0], b[0], a[1], b[1]… with the rest of the longer list at the end; an empty a gives b,
    // an empty b gives a.
    template <class T>
    static std::vector<T> intertwineLists(const std::vector<T>& a, const std::vector<T>& b) {
        if (a.empty()) return b;
        if (b.empty()) return a;
        std::vector<T> out;
        out.reserve(a.size() + b.size());
        for (std::size_t i = 0; i < a.size() || i < b.size(); ++i) {
            if (i < a.size()) out.push_back(a[i]);
            if (i < b.size()) out.push_back(b[i]);
        }
        return out;
    }
    // The same for list values; an empty or missing list gives the other one itself.
    static Value intertwineLists(const Value& a, const Value& b);
};

}  // namespace qx
