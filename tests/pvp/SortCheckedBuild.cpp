// The standard library's checking mode for this file only: its algorithms assert that a
// comparator is a strict weak ordering where they can tell. Nothing here crosses to other files
// but plain numbers and pointers, as the checked containers differ from the others.
#define _GLIBCXX_DEBUG 1
#define _GLIBCXX_DEBUG_PEDANTIC 1

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <vector>

namespace qx::test {

bool stableSortIndicesChecked(std::size_t count, bool (*less)(std::size_t, std::size_t, const void*),
                              const void* context, std::size_t* order) {
    std::vector<std::size_t> indices(count);
    std::iota(indices.begin(), indices.end(), std::size_t{0});
    std::stable_sort(indices.begin(), indices.end(),
                     [less, context](std::size_t a, std::size_t b) { return less(a, b, context); });
    std::copy(indices.begin(), indices.end(), order);
    return std::is_sorted(indices.begin(), indices.end(),
                          [less, context](std::size_t a, std::size_t b) { return less(a, b, context); });
}

}  // namespace qx::test
