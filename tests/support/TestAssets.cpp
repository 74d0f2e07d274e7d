#include <string>

#include "platform/audio/AudioTestClips.h"

namespace qx::test {

// The one test source that knows where the checkout is.
std::string fixturePath(const std::string& name) {
    return std::string(QX_ASSETS_DIR) + "/../tests/platform/audio/fixtures/" + name;
}

}  // namespace qx::test
