#pragma once

#include <cstdint>
#include <string>

#include "platform/Event.h"

namespace qx {

// Progress of a load: the bytes loaded so far and the total (0 while unknown).
class ProgressEvent : public Event {
public:
    static constexpr const char* PROGRESS = "progress";

    ProgressEvent(std::string type, std::int64_t bytesLoaded, std::int64_t bytesTotal)
        : Event(std::move(type)), _bytesLoaded(bytesLoaded), _bytesTotal(bytesTotal) {}

    std::int64_t bytesLoaded() const { return _bytesLoaded; }
    std::int64_t bytesTotal() const { return _bytesTotal; }
    void setBytes(std::int64_t loaded, std::int64_t total) {
        _bytesLoaded = loaded;
        _bytesTotal = total;
    }

private:
    std::int64_t _bytesLoaded;
    std::int64_t _bytesTotal;
};

}  // namespace qx
