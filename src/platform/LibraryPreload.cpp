#include "platform/LibraryPreload.h"

#include <dlfcn.h>

#include <mutex>
#include <system_error>
#include <thread>

#include <QDir>
#include <QLibraryInfo>
#include <QStringList>

namespace qx {

namespace {

// The helper threads, joined by finish(). Never destroyed: a test process ends without joining.
struct Threads {
    std::mutex mutex;
    std::vector<std::thread> running;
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
            for (const auto& path : paths) ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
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
        running.swap(t.running);
    }
    for (auto& thread : running)
        if (thread.joinable()) thread.join();
}

void LibraryPreload::startTls() {
    static const bool started = [] {
        std::vector<std::string> paths = {"libcrypto.so.3", "libssl.so.3"};
        const QDir plugins(QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/tls");
        for (const QString& file : plugins.entryList(QStringList() << "*.so", QDir::Files, QDir::Name))
            paths.push_back(plugins.filePath(file).toStdString());
        start(std::move(paths));
        return true;
    }();
    (void)started;
}

}  // namespace qx
