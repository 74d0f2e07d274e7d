#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "app/loading/IDataInputStream.h"

namespace qx::test {

// An input stream whose notifications the test sends one by one. Bytes given with progress()
// are available until the loader reads them.
class FakeDataInputStream : public IDataInputStream {
public:
    ~FakeDataInputStream() override;
    std::optional<std::string> openPath(const std::string& path, bool sync = false) override {
        openedPath = path;
        openedSync = sync;
        ++opens;
        if (openError) return openError;
        if (sync) _pending = syncContent;
        return std::nullopt;
    }
    void close() override { ++closes; }
    std::size_t bytesAvailable() const override { return _pending.size() - _read; }
    std::size_t readBytes(ByteArray& buffer, std::size_t offset, std::size_t length) override {
        const std::size_t n = std::min(length, bytesAvailable());
        if (buffer.length() < offset) buffer.setLength(offset);
        buffer.setPosition(offset);
        buffer.writeBytes(std::string_view(_pending).substr(_read, n));
        _read += n;
        return n;
    }
    std::string readUTFBytes(std::size_t length) override {
        const std::size_t n = std::min(length, bytesAvailable());
        std::string out = _pending.substr(_read, n);
        _read += n;
        return out;
    }

    // Makes bytes available and notifies progress (total 0: none announced).
    void progress(std::string_view bytes, double total = 0) {
        _pending.append(bytes);
        _loaded += static_cast<double>(bytes.size());
        onProgress.dispatch(_loaded, total);
    }
    // Status 200 with headers, then the bytes in one piece and the end.
    void respond(std::string_view bytes, const HttpHeaders& headers = {}) {
        onResponseStatus.dispatch(200, headers);
        onStatus.dispatch(200);
        if (!bytes.empty()) progress(bytes, static_cast<double>(bytes.size()));
        onComplete.dispatch();
    }

    std::optional<std::string> openError;  // what openPath answers
    std::string syncContent;               // what a sync open makes available
    std::string openedPath;
    bool openedSync = false;
    int opens = 0;
    int closes = 0;

private:
    std::string _pending;
    std::size_t _read = 0;
    double _loaded = 0;
};

}  // namespace qx::test
