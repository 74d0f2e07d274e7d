#pragma once

#include <cstdint>
#include <random>
#include <string>

namespace qx::localserver {

// The server's randomness: tokens, bot answers and picks. Seeded, so that a test's run is exact.
class ServerRandom {
public:
    explicit ServerRandom(std::uint64_t seed) : _engine(seed) {}

    // A whole number in [low, high].
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(_engine); }
    // True with the given chance (0 to 1).
    bool chance(double share) { return std::uniform_real_distribution<double>(0, 1)(_engine) < share; }
    // length lowercase hexadecimal digits.
    std::string hex(int length) {
        static constexpr char DIGITS[] = "0123456789abcdef";
        std::string out;
        out.reserve(static_cast<std::size_t>(length));
        for (int i = 0; i < length; ++i) out.push_back(DIGITS[between(0, 15)]);
        return out;
    }
    std::mt19937_64& engine() { return _engine; }

private:
    std::mt19937_64 _engine;
};

}  // namespace qx::localserver
