#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/native/IAmazonMP3StoreBridge.h"

namespace qx::test {

// A store-app bridge set by the test; requests recorded as "album <id> <track> <referrer>",
// "track <id> <referrer>" and "search <text> <referrer>" ("-" for none).
class FakeAmazonMP3StoreBridge : public IAmazonMP3StoreBridge {
public:
    bool installed = false;
    std::vector<std::string> requests;

    void openAlbum(const std::string& albumId, const std::optional<std::string>& trackId,
                   const std::optional<std::string>& referrer) override {
        requests.push_back("album " + albumId + " " + trackId.value_or("-") + " " + referrer.value_or("-"));
    }
    void openTrack(const std::string& trackId, const std::optional<std::string>& referrer) override {
        requests.push_back("track " + trackId + " " + referrer.value_or("-"));
    }
    bool isAppInstalled() override { return installed; }
    void search(const std::string& text, const std::optional<std::string>& referrer) override {
        requests.push_back("search " + text + " " + referrer.value_or("-"));
    }
};

}  // namespace qx::test
