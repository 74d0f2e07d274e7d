/*
 * Moves loaders from a queue through a started state to a ready list and on to disposal, with the
 * idle buffers limiting how many run at once. The load functions reuse a loader in flight or build
 * one with a stream and pass it to addLoader. advanceTime finishes ready loaders and starts queued
 * ones; ready reports and disposals call it again, so a returned buffer lets the next loader
 * start.
 */
#include "app/loading/BatchFileLoader.h"

#include <algorithm>
#include <utility>

#include "app/loading/AnimatedGIFLoader.h"
#include "app/loading/DisplayObjectLoader.h"
#include "app/loading/TextFileLoader.h"
#include "app/loading/URLInputStream.h"
#include "core/async/Scheduler.h"

namespace qx {

BatchFileLoader::BatchFileLoader(std::size_t numStreams) : _numStreams(numStreams) {
    for (std::size_t i = 0; i < numStreams; ++i) _idle.push_back(std::make_shared<ByteArray>());
}

// Handlers that capture this are bound to the lifetime, so it ends before the containers release
// their loaders.
BatchFileLoader::~BatchFileLoader() { _lifetime.end(); }

std::shared_ptr<IDataInputStream> BatchFileLoader::createStream(const std::string&, const HttpRequest::Fields& headers) {
    return std::make_shared<URLInputStream>(headers);
}

FileLoaderPtr BatchFileLoader::loadBinaryFile(const std::string& path, const std::string& type, int priority,
                                              const HttpRequest::Fields& headers) {
    // A shared loader keeps the type, priority and headers of its first request; those of this
    // call are dropped.
    if (auto found = reusable<FileLoader>(path)) return found;
    auto loader = std::make_shared<FileLoader>(path, type, TypeConstraint::of<ByteArray>(), priority, headers);
    loader->setStream(createStream(type, headers));
    return addLoader(loader);
}

FileLoaderPtr BatchFileLoader::loadImageFile(const std::string& path, const std::string& type, int priority,
                                             const std::string& decodingPolicy, const HttpRequest::Fields& headers) {
    if (auto found = reusable<DisplayObjectLoader>(path)) return found;
    auto loader = std::make_shared<DisplayObjectLoader>(path, type, priority, decodingPolicy, false,
                                                        TypeConstraint::of<DisplayObject>(), headers);
    loader->setStream(createStream(type, headers));
    return addLoader(loader);
}

FileLoaderPtr BatchFileLoader::loadAnimatedGIF(const std::string& path, const std::string& type, int priority,
                                               const std::string& decodingPolicy, const HttpRequest::Fields& headers) {
    if (auto found = reusable<AnimatedGIFLoader>(path)) return found;
    auto loader = std::make_shared<AnimatedGIFLoader>(path, type, priority, decodingPolicy, false,
                                                      TypeConstraint::of<DisplayObject>(), headers);
    loader->setStream(createStream(type, headers));
    return addLoader(loader);
}

FileLoaderPtr BatchFileLoader::loadTextFile(const std::string& path, const std::string& type, int priority) {
    if (auto found = reusable<TextFileLoader>(path)) return found;
    auto loader = std::make_shared<TextFileLoader>(path, type, priority);
    loader->setStream(createStream(type, {}));
    return addLoader(loader);
}

FileLoaderPtr BatchFileLoader::addLoader(const FileLoaderPtr& loader) {
    if (!loader) return nullptr;
    _map[loader->path()] = loader;
    _queue.push_back(loader);
    // Higher priority goes first and equals keep arrival order: a second 5 added to a queue of 5,
    // 1 lands between them.
    std::stable_sort(_queue.begin(), _queue.end(),
                     [](const FileLoaderPtr& a, const FileLoaderPtr& b) { return a->priority() > b->priority(); });
    if (!_stallTimer.active()) {
        _stallTimer = Loop::current().setInterval(STALL_INTERVAL_MS, [this] {
            if (_map.empty())
                _stallTimer.cancel();
            else
                advanceTime();
        });
    }
    FileLoader* raw = loader.get();
    // Hooked up before the advance, which may already start the loader. The raw pointer avoids a
    // cycle: a shared one stored in the loader's own signal would keep it alive.
    loader->onDispose().addOnce([this, raw](IFileLoader&) { onDisposed(raw); }, _lifetime);
    advanceTime();
    return loader;
}

FileLoaderPtr BatchFileLoader::getLoaderForPath(const std::string& path) const {
    auto it = _map.find(path);
    return it == _map.end() ? nullptr : it->second;
}

void BatchFileLoader::advanceTime() {
    // Each step reads the containers afresh: finishing and starting run nested advances.
    while (!_ready.empty()) {
        FileLoaderPtr loader = _ready.front();
        // Leaves both containers before finish(), whose callbacks may ask for the same path again:
        // they get a new loader, and a nested advance cannot finish this one twice.
        _ready.erase(_ready.begin());
        _map.erase(loader->path());
        loader->finish();
    }
    while (!_queue.empty() && !_idle.empty()) {
        FileLoaderPtr loader = _queue.front();
        _queue.erase(_queue.begin());
        ByteArrayPtr buffer = _idle.back();
        _idle.pop_back();
        start(loader, buffer);
    }
    const bool active = !_map.empty();
    if (active == _active) return;
    // Stored before the signal, so a listener that adds a loader and re-enters here sees the new
    // state and the change is not reported twice.
    _active = active;
    if (active)
        onActivityStart.dispatch();
    else
        onActivityStop.dispatch();
}

void BatchFileLoader::start(const FileLoaderPtr& loader, const ByteArrayPtr& buffer) {
    FileLoader* raw = loader.get();
    // Recorded before the load begins: this entry keeps the running loader alive and lets the
    // ready handler turn the raw pointer back into a shared one.
    _lent[raw] = {loader, buffer};
    loader->onReady().addOnce([this, raw](IFileLoader&) {
        auto it = _lent.find(raw);
        if (it != _lent.end()) onReady(it->second.first);
    }, _lifetime);
    if (loader->type() == FileLoader::FILESTREAM_SYNC) {
        std::weak_ptr<FileLoader> weak = loader;
        Scheduler::schedule(
            [weak, buffer] {
                // A loader disposed before its turn has already given its buffer back, perhaps to
                // another load, so it must not start writing into it.
                auto l = weak.lock();
                if (l && !l->disposed()) l->load(buffer);
            },
            std::nullopt, _lifetime.guard());
    } else {
        loader->load(buffer);
    }
}

void BatchFileLoader::onReady(const FileLoaderPtr& loader) {
    _ready.push_back(loader);
    advanceTime();
}

void BatchFileLoader::onDisposed(FileLoader* loader) {
    // Holds a reference while the containers drop theirs, so the loader outlives its own dispose
    // signal and path() below stays valid.
    FileLoaderPtr keep;
    const auto same = [loader](const FileLoaderPtr& l) { return l.get() == loader; };
    if (auto it = std::find_if(_queue.begin(), _queue.end(), same); it != _queue.end()) {
        keep = *it;
        _queue.erase(it);
    } else if (auto r = std::find_if(_ready.begin(), _ready.end(), same); r != _ready.end()) {
        keep = *r;
        _ready.erase(r);
    }
    _map.erase(loader->path());
    // The buffer lent at the start goes back, also when a load ran on the scheduler and the
    // loader was cancelled before it began.
    if (auto it = _lent.find(loader); it != _lent.end()) {
        if (!keep) keep = it->second.first;
        ByteArrayPtr buffer = std::move(it->second.second);
        _lent.erase(it);
        returnBuffer(buffer);
    }
    advanceTime();
    if (_map.empty()) _stallTimer.cancel();
}

void BatchFileLoader::returnBuffer(const ByteArrayPtr& buffer) {
    if (!buffer) return;
    // One buffer goes back either way, so the pool keeps its size; a length of 2000000 is still
    // reused, 2000001 is not.
    _idle.push_back(buffer->length() > MAX_BYTEARRAY_SIZE ? std::make_shared<ByteArray>() : buffer);
}

}  // namespace qx
