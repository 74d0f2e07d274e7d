#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/loading/FileLoader.h"
#include "platform/Lifetime.h"
#include "platform/Loop.h"
#include "platform/Signal.h"

namespace qx {

// Runs file loaders over a fixed number of streams: one byte buffer per stream, lent to each
// started loader and taken back at its disposal. Loaders wait in a queue by priority; callers
// asking for one path in one kind while it is in flight share one loader. Loaders that report
// ready are finished in the next advance; every addition, ready report, disposal and stall-timer
// tick advances, and the advance works on the live queue, ready list and map, so the nested
// advances that finishing causes (and the loads that callbacks ask for) are safe.
class BatchFileLoader {
public:
    static constexpr std::size_t MAX_CONCURRENT_FILESTREAMS = 2;
    // A buffer longer than this is dropped after use and an empty one takes its place.
    static constexpr std::size_t MAX_BYTEARRAY_SIZE = 2000000;
    static constexpr TimeMs STALL_INTERVAL_MS = 1000;
    static constexpr const char* DEFAULT_DECODING_POLICY = "onDemand";
    static constexpr const char* STREAM_FAILURE_TITLE = "*** Couldn't create stream in BatchFileLoader";

    explicit BatchFileLoader(std::size_t numStreams = MAX_CONCURRENT_FILESTREAMS);
    virtual ~BatchFileLoader();
    BatchFileLoader(const BatchFileLoader&) = delete;
    BatchFileLoader& operator=(const BatchFileLoader&) = delete;

    // A plain load completing with the bytes (a ByteArray).
    FileLoaderPtr loadBinaryFile(const std::string& path, const std::string& type = FileLoader::FILESTREAM_ASYNC,
                                 int priority = FileLoader::DEFAULT_PRIORITY, const HttpRequest::Fields& headers = {});
    // A picture load completing with a Bitmap; content that carries code is refused.
    FileLoaderPtr loadImageFile(const std::string& path, const std::string& type = FileLoader::FILESTREAM_ASYNC,
                                int priority = FileLoader::DEFAULT_PRIORITY,
                                const std::string& decodingPolicy = DEFAULT_DECODING_POLICY,
                                const HttpRequest::Fields& headers = {});
    // An animated GIF load completing with a GifPlayer.
    FileLoaderPtr loadAnimatedGIF(const std::string& path, const std::string& type = FileLoader::FILESTREAM_ASYNC,
                                  int priority = FileLoader::DEFAULT_PRIORITY,
                                  const std::string& decodingPolicy = DEFAULT_DECODING_POLICY,
                                  const HttpRequest::Fields& headers = {});
    // A text load completing with the file's text.
    FileLoaderPtr loadTextFile(const std::string& path, const std::string& type = FileLoader::FILESTREAM_ASYNC,
                               int priority = FileLoader::DEFAULT_PRIORITY);

    // Queues a loader and advances. Returns the loader.
    FileLoaderPtr addLoader(const FileLoaderPtr& loader);
    // The loader added last for the path while it is queued, loading or ready; null otherwise.
    FileLoaderPtr getLoaderForPath(const std::string& path) const;
    bool hasLoaders() const { return !_map.empty(); }
    // Whether loaders are present; onActivityStart and onActivityStop mark the changes.
    bool active() const { return _active; }
    Signal<> onActivityStart;
    Signal<> onActivityStop;

    // Moves loaders on: finishes the ready ones, starts queued ones while buffers are idle.
    void advanceTime();

    // Observation (tests, debugging).
    std::size_t numStreams() const { return _numStreams; }
    std::size_t numIdleBuffers() const { return _idle.size(); }
    std::size_t numQueued() const { return _queue.size(); }
    const std::vector<ByteArrayPtr>& idleBuffers() const { return _idle; }
    bool stallTimerRunning() const { return _stallTimer.active(); }

protected:
    // The stream a new loader of the type reads through; null, logged, when none can be made.
    virtual std::shared_ptr<IDataInputStream> createStream(const std::string& type, const HttpRequest::Fields& headers);
    // The loader in the map for path when it is exactly of class T.
    template <class T>
    std::shared_ptr<T> reusable(const std::string& path) const {
        auto found = getLoaderForPath(path);
        if (!found) return nullptr;
        const auto& loader = *found;
        if (typeid(loader) != typeid(T)) return nullptr;
        return std::static_pointer_cast<T>(found);
    }

private:
    void start(const FileLoaderPtr& loader, const ByteArrayPtr& buffer);
    void onReady(const FileLoaderPtr& loader);
    void onDisposed(FileLoader* loader);
    void returnBuffer(const ByteArrayPtr& buffer);

    std::size_t _numStreams;
    std::vector<ByteArrayPtr> _idle;
    std::vector<FileLoaderPtr> _queue;
    std::vector<FileLoaderPtr> _ready;
    std::map<std::string, FileLoaderPtr> _map;
    // Started loaders and the buffer each was lent, until they are disposed.
    std::map<FileLoader*, std::pair<FileLoaderPtr, ByteArrayPtr>> _lent;
    bool _active = false;
    Timer _stallTimer;
    Lifetime _lifetime;
};

}  // namespace qx
