#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/Loop.h"
#include "platform/net/HttpConnection.h"

namespace qx {

// Fetches the bytes of one audio file: a GET over the current HTTP transport for an http(s)
// address, else a read of a local file (a path below the app's assets, or absolute), reported
// on a later pass of the loop. Reports progress, then exactly one ending; none once dropped.
class AudioDownload {
public:
    struct Handlers {
        std::function<void(std::int64_t loaded, std::int64_t total)> progress;
        std::function<void(std::string bytes)> complete;
        std::function<void(const std::string& text)> failed;
    };

    AudioDownload(std::string url, Handlers handlers);
    AudioDownload(const AudioDownload&) = delete;
    AudioDownload& operator=(const AudioDownload&) = delete;

    // Whether url names a remote file.
    static bool isRemote(const std::string& url);
    // Where a local path is read from: absolute paths as they are, others below the assets'
    // parent folder ("assets/sounds/x.mp3").
    static std::string localFile(const std::string& path);

    std::int64_t bytesLoaded() const { return _loaded; }
    std::int64_t bytesTotal() const { return _total; }

private:
    std::string _url;
    Handlers _handlers;
    HttpConnection _connection;
    Timer _localRead;
    std::string _bytes;
    std::int64_t _loaded = 0;
    std::int64_t _total = 0;
};

}  // namespace qx
