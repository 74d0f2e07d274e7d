#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/util/ByteArray.h"
#include "platform/Signal.h"
#include "platform/net/HttpHeaders.h"

namespace qx {

// A readable byte input that a file loader reads through: bytes arrive, are counted as
// available and are read out; the notifications say how the read goes.
class IDataInputStream {
public:
    virtual ~IDataInputStream() = default;

    // Opens the path (sync: at once, with every byte available on return); the error's message
    // when it cannot even start. Later failures come as notifications.
    virtual std::optional<std::string> openPath(const std::string& path, bool sync = false) = 0;
    // Stops the read; nothing is notified after it.
    virtual void close() = 0;

    // The bytes received and not read yet.
    virtual std::size_t bytesAvailable() const = 0;
    // Moves length bytes (at most those available) into buffer at offset; the count moved.
    virtual std::size_t readBytes(ByteArray& buffer, std::size_t offset, std::size_t length) = 0;
    // Takes length bytes (at most those available) as a UTF-8 text.
    virtual std::string readUTFBytes(std::size_t length) = 0;

    // The request went out (the file was opened).
    Signal<> onOpen;
    // Bytes loaded so far and the total announced (0 when none was).
    Signal<double, double> onProgress;
    // The HTTP status.
    Signal<int> onStatus;
    // The HTTP status with the response headers.
    Signal<int, const HttpHeaders&> onResponseStatus;
    // The read failed: the platform's error number and a text.
    Signal<int, const std::string&> onIOError;
    // The server's identity could not be verified.
    Signal<const std::string&> onSecurityError;
    // Every byte has arrived.
    Signal<> onComplete;
};

}  // namespace qx
