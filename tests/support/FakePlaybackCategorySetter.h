#pragma once

#include <vector>

#include "ui/ISetPlaybackCategory.h"

namespace qx::test {

// Records the playback categories asked for.
class FakePlaybackCategorySetter : public ISetPlaybackCategory {
public:
    ~FakePlaybackCategorySetter() override;
    void setPlaybackCategory(int mode) override { modes.push_back(mode); }
    std::vector<int> modes;
};

}  // namespace qx::test
