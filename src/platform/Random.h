#pragma once

#include <cstdint>
#include <random>

namespace qx {

// The one source of randomness; tests install a seeded one.
class Random {
public:
    explicit Random(std::uint64_t seed) : _engine(seed) {}
    // A source seeded from the machine's entropy.
    Random();

    // A uniform fraction in [0, 1).
    double nextDouble() { return std::uniform_real_distribution<double>(0.0, 1.0)(_engine); }
    // A uniform integer in [0, n); 0 when n <= 0.
    std::int64_t nextInt(std::int64_t n) {
        return n <= 0 ? 0 : std::uniform_int_distribution<std::int64_t>(0, n - 1)(_engine);
    }
    // Reseeds the source.
    void seed(std::uint64_t s) { _engine.seed(s); }

    // The source everything draws from.
    static Random& current();
    // Installs a source (nullptr restores the default).
    static void setCurrent(Random* random);

private:
    std::mt19937_64 _engine;
};

// Installs a seeded source for as long as it lives (tests).
class RandomScope {
public:
    explicit RandomScope(std::uint64_t seed) : _random(seed), _previous(&Random::current()) { Random::setCurrent(&_random); }
    ~RandomScope() { Random::setCurrent(_previous); }
    RandomScope(const RandomScope&) = delete;
    RandomScope& operator=(const RandomScope&) = delete;
    Random& random() { return _random; }

private:
    Random _random;
    Random* _previous;
};

}  // namespace qx
