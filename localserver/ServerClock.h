#pragma once

#include <chrono>

namespace qx::localserver {

// The server's clock: milliseconds since the epoch. Injected so that tests are exact.
class IServerClock {
public:
    virtual ~IServerClock() = default;
    virtual double nowMs() const = 0;
    double nowSeconds() const { return nowMs() / 1000.0; }
};

// The machine's clock.
class SystemServerClock : public IServerClock {
public:
    double nowMs() const override {
        using namespace std::chrono;
        return static_cast<double>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
    }
};

// A clock that moves only when told (tests).
class ManualServerClock : public IServerClock {
public:
    explicit ManualServerClock(double startMs = 1'700'000'000'000.0) : _now(startMs) {}
    double nowMs() const override { return _now; }
    void advance(double ms) { _now += ms; }
    void set(double ms) { _now = ms; }

private:
    double _now;
};

}  // namespace qx::localserver
