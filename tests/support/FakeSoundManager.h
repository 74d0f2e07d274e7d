/*
 * Lists the requested sounds in call order; callers get a null channel and the loop count is
 * ignored.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/ISoundManager.h"

namespace qx::test {

// Records the effects played.
class FakeSoundManager : public ISoundManager {
public:
    ~FakeSoundManager() override;
    std::shared_ptr<SoundChannel> play(const std::string& sound, int /*loops*/ = 0) override {
        played.push_back(sound);
        return nullptr;
    }
    std::vector<std::string> played;
};

}  // namespace qx::test
