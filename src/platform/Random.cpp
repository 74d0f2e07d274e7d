/*
 * Hands out the installed source, or a default built on first use and seeded from entropy while
 * none is installed.
 */
#include "platform/Random.h"

namespace qx {

namespace {
Random* g_current = nullptr;
Random& defaultRandom() {
    static Random random;
    return random;
}
}  // namespace

Random::Random() : _engine(std::random_device{}()) {}

Random& Random::current() { return g_current ? *g_current : defaultRandom(); }

// The pointer is not owned: the source must stay alive while installed.
void Random::setCurrent(Random* random) { g_current = random; }

}  // namespace qx
