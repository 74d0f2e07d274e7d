#pragma once

#include <memory>
#include <utility>

namespace qx {

namespace detail {
// One registered listener; a dead slot is skipped and removed by its owner list.
struct ListenerSlot {
    bool alive = true;
    virtual ~ListenerSlot() = default;
};
}  // namespace detail

// A handle to one listener of a signal, event dispatcher or loop. Copies refer to the same
// listener; dropping the handle leaves the listener in place (see ScopedConnection).
class Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<detail::ListenerSlot> slot) : _slot(std::move(slot)) {}

    // Removes the listener; later dispatches no longer reach it.
    void disconnect() {
        if (auto slot = _slot.lock()) slot->alive = false;
        _slot.reset();
    }
    // Whether the listener is still registered.
    bool connected() const {
        auto slot = _slot.lock();
        return slot && slot->alive;
    }

private:
    std::weak_ptr<detail::ListenerSlot> _slot;
};

// A connection that disconnects when it is destroyed or replaced.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : _c(std::move(c)) {}  // NOLINT: implicit by design
    ScopedConnection(ScopedConnection&&) = default;
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            _c.disconnect();
            _c = std::move(o._c);
            o._c = Connection();
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { _c.disconnect(); }

    void disconnect() { _c.disconnect(); }
    bool connected() const { return _c.connected(); }
    // Gives up ownership without disconnecting.
    Connection release() { return std::exchange(_c, Connection()); }

private:
    Connection _c;
};

}  // namespace qx
