#pragma once

namespace qx {

// An object that releases its listeners, tweens and children when it is discarded.
class IDestroyable {
public:
    virtual ~IDestroyable() = default;
    // Called at most once, by whoever discards the object.
    virtual void destroy() = 0;
};

}  // namespace qx
