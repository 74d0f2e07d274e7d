#include "platform/InstanceResets.h"

#include <algorithm>
#include <vector>

namespace qx {

namespace {

struct Entry {
    InstanceResets::Layer layer;
    void (*reset)();
};

std::vector<Entry>& entries() {
    static std::vector<Entry> list;
    return list;
}

}  // namespace

InstanceResets::Registration::Registration(Layer layer, void (*reset)()) {
    if (reset) entries().push_back({layer, reset});
}

void InstanceResets::resetAll() {
    std::vector<Entry> order = entries();
    std::reverse(order.begin(), order.end());
    std::stable_sort(order.begin(), order.end(), [](const Entry& a, const Entry& b) { return a.layer > b.layer; });
    for (const auto& e : order) e.reset();
}

}  // namespace qx
