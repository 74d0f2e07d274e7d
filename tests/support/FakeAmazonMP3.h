#pragma once

#include <vector>

#include "core/native/IAmazonMP3.h"

namespace qx::test {

// A music-store link that records the songs it was asked to open.
class FakeAmazonMP3 : public IAmazonMP3 {
public:
    std::vector<AmazonMP3Song> opened;

    void openSong(const AmazonMP3Song& song) override { opened.push_back(song); }
};

}  // namespace qx::test
