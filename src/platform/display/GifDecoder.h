#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Loop.h"
#include "platform/display/GifFrame.h"

namespace qx {

// Bounds on what a GIF decode may produce; 0 leaves a bound open. A GIF beyond one fails.
struct GifDecodeLimits {
    int maxSide = 0;
    std::size_t maxFrames = 0;
    std::int64_t maxDecodedBytes = 0;
};

// Decodes every frame of a GIF on a later pass of the loop.
class GifDecoder {
public:
    // The delay given to frames that ask for none (or next to none), as browsers do.
    static constexpr TimeMs DEFAULT_DELAY_MS = 100;
    static constexpr TimeMs MIN_DELAY_MS = 20;

    // What a decode reports: exactly one of these, unless aborted first.
    struct Handlers {
        std::function<void(const std::vector<GifFrame>& frames)> complete;
        std::function<void(const std::string& text)> error;
    };

    using Limits = GifDecodeLimits;

    GifDecoder() = default;
    GifDecoder(const GifDecoder&) = delete;
    GifDecoder& operator=(const GifDecoder&) = delete;

    // Starts decoding the bytes; a decode in progress is dropped first.
    void decode(std::vector<std::uint8_t> bytes, Handlers handlers, Limits limits = {});
    // Drops the decode in progress; nothing is reported.
    void abort();
    bool isDecoding() const { return _pending.active(); }

    // The frames of a GIF now; empty with the reason in failure when it cannot be decoded.
    static std::vector<GifFrame> decodeNow(const std::vector<std::uint8_t>& bytes, std::string* failure,
                                           const Limits& limits = {});

private:
    void run();

    std::vector<std::uint8_t> _bytes;
    Handlers _handlers;
    Limits _limits;
    Timer _pending;
};

}  // namespace qx
