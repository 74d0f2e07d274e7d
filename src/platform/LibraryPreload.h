#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace qx {

// Loads shared libraries on a helper thread, so that the loop's own load of them later finds
// them in place (mapped, relocated and initialised) instead of doing that work itself. Only the
// dynamic loader runs there: no Qt object, nothing of the app. The libraries stay loaded for the
// rest of the process.
class LibraryPreload {
public:
    // A load under way; done once every library is in, or could not be (the loop's own load
    // then reports why).
    class Job {
    public:
        bool done() const { return _done.load(); }

    private:
        friend class LibraryPreload;
        std::atomic<bool> _done{false};
    };

    LibraryPreload() = delete;

    // Starts loading the libraries at paths (absolute, or names the loader looks up), in order.
    // Without a thread to spare they are left for the loop to load.
    static std::shared_ptr<const Job> start(std::vector<std::string> paths);
    // Waits for every load under way (the app, before it ends: a library must not be starting
    // up while the process tears down); the loads not yet begun are left out, and later starts
    // load nothing.
    static void finish();
};

}  // namespace qx
