#pragma once

#include <string>

namespace qx {

// Plays an effect where the sound manager hands effects to the native side (Android).
class ISoundManagerDelegate {
public:
    virtual ~ISoundManagerDelegate() = default;
    virtual void play(const std::string& soundClass) = 0;
};

}  // namespace qx
