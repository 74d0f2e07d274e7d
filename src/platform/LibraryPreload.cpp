#include "platform/LibraryPreload.h"

#include <dlfcn.h>

#include <atomic>
#include <mutex>
#include <system_error>
#include <thread>

namespace qx {

namespace {

// The helper threads, joined by finish(). Never destroyed: a test process ends without joining.
struct Threads {
    std::mutex mutex;
    std::vector<std::thread> running;
    // Set by finish(): the loads not yet begun are left out.
    std::atomic<bool> stopping{false};
};

Threads& threads() {
    static Threads* t = new Threads;
    return *t;
}

}  // namespace

std::shared_ptr<const LibraryPreload::Job> LibraryPreload::start(std::vector<std::string> paths) {
    auto job = std::make_shared<Job>();
    Threads& t = threads();
    const std::lock_guard lock(t.mutex);
    try {
        t.running.emplace_back([job, paths = std::move(paths)] {
            // The handles are kept on purpose: the libraries stay for the process.
            for (const auto& path : paths) {
                if (threads().stopping.load()) break;
                ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
            }
            job->_done = true;
        });
    } catch (const std::system_error&) {
        job->_done = true;
    }
    return job;
}

void LibraryPreload::finish() {
    Threads& t = threads();
    std::vector<std::thread> running;
    {
        const std::lock_guard lock(t.mutex);
        t.stopping = true;
        running.swap(t.running);
    }
    for (auto& thread : running)
        if (thread.joinable()) thread.join();
}

}  // namespace qx
