#pragma once

#include <memory>

namespace qx {

// A weak reference to an owner; a listener or timer added with a guard is dropped once the
// guard's owner has ended.
using Guard = std::weak_ptr<const void>;

// The owner of listeners, timers and delayed calls. Everything registered with its guard ends
// together with it, so an object that is gone is never called back.
class Lifetime {
public:
    Lifetime() : _token(std::make_shared<const char>(0)) {}
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;
    ~Lifetime() = default;

    // The guard to register callbacks with.
    Guard guard() const { return _token; }
    // Ends everything registered so far; later registrations belong to a fresh lifetime.
    void end() { _token = std::make_shared<const char>(0); }

private:
    std::shared_ptr<const char> _token;
};

// Whether a guard still refers to a live owner. An empty guard (no owner) never ends.
inline bool guardAlive(bool hasGuard, const Guard& guard) { return !hasGuard || !guard.expired(); }

}  // namespace qx
