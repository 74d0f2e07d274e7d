#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "core/native/IShareManager.h"

namespace qx::test {

// A share sheet that records each share as "shareUsername", "shareScreenshot:<ref>:<text>",
// "shareSong" (the song kept) or "shareText:<name>:<text>[:<url>]"; shareText answers with a future the
// test settles (the last one is kept).
class FakeShareManager : public IShareManager {
public:
    ~FakeShareManager() override;
    std::vector<std::string> calls;
    TriggerFuturePtr lastShareText;

    void shareUsername() override { calls.push_back("shareUsername"); }
    void shareScreenshot(const ScreenshotData& data, const std::string& trackingRef) override {
        calls.push_back("shareScreenshot:" + trackingRef + ":" + data.description);
        lastScreenshot = data;
    }
    // The record of the last screenshot share.
    std::optional<ScreenshotData> lastScreenshot;
    void shareSong(const Song& song) override {
        calls.push_back("shareSong");
        lastSong = &song;
    }
    const Song* lastSong = nullptr;
    FuturePtr shareText(const std::string& text, const std::string& trackingName,
                        const std::optional<std::string>& url) override {
        calls.push_back("shareText:" + trackingName + ":" + text + (url ? ":" + *url : std::string()));
        lastShareText = std::make_shared<TriggerFuture>();
        return lastShareText;
    }
};

}  // namespace qx::test
