#pragma once

#include "platform/InstanceResets.h"

namespace qx {

// The one implementation of interface T that a higher layer installs for a lower one to call
// (null while none is installed). The test resets empty it, so nothing installed outlives a test.
template <class T, InstanceResets::Layer LAYER = InstanceResets::Game>
class InstalledSlot {
public:
    InstalledSlot() = delete;

    static T* get() {
        (void)&registration;
        return slot();
    }
    static void set(T* value) {
        (void)&registration;
        slot() = value;
    }

private:
    static T*& slot() {
        static T* value = nullptr;
        return value;
    }
    static void clear() { slot() = nullptr; }

    static inline const InstanceResets::Registration registration{LAYER, &clear};
};

}  // namespace qx
