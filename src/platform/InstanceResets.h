#pragma once

namespace qx {

// The one list of process-wide state that tests put back to program start. Every singleton
// (`static T& instance()` with `static void resetInstance()`) and every class with static state
// registers its reset once, in its own source file:
//
//     namespace { const InstanceResets::Registration reset(InstanceResets::Core, &Scheduler::resetInstance); }
//
// The test runner calls resetAll() before and after every test, so a new singleton cannot leak
// state from one test into the next.
class InstanceResets {
public:
    // The layer a reset belongs to; higher layers are reset first.
    enum Layer { Platform = 0, Core = 1, Tracking = 2, Game = 3 };

    // Adds one reset to the list for the program's lifetime.
    class Registration {
    public:
        Registration(Layer layer, void (*reset)());
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;
    };

    InstanceResets() = delete;

    // Runs every registered reset: the highest layer first, and within a layer the latest
    // registered first.
    static void resetAll();
};

}  // namespace qx
