#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/async/TriggerFuture.h"
#include "platform/IOErrorEvent.h"
#include "platform/ProgressEvent.h"
#include "quiz/BaseSound.h"
#include "quiz/SongPlayerManager.h"

namespace qx::test {

// A clip player the test scripts: it records the calls made on it ("doLoad", "play:<ms>",
// "pause", "stop", "close", "volume:<v>"), raises its download events when told, and reports
// the position, length and bytes the test sets. prepare() hands out one future the test settles.
class FakeSound : public BaseSound {
public:
    ~FakeSound() override;
    explicit FakeSound(std::string url) : BaseSound(std::move(url)) {}

    std::vector<std::string> calls;
    double clipLength = 20000;
    std::int64_t position = 0;
    std::uint64_t loaded = 0;
    std::int64_t total = 100;
    bool aac = false;
    TriggerFuturePtr prepared = std::make_shared<TriggerFuture>();

    void fail() { dispatchEvent(std::make_shared<IOErrorEvent>("failed")); }
    void succeed() {
        loaded = static_cast<std::uint64_t>(total);
        dispatchEvent(COMPLETE);
    }
    void progressTo(std::uint64_t bytes) {
        loaded = bytes;
        dispatchEvent(std::make_shared<ProgressEvent>(PROGRESS, static_cast<std::int64_t>(bytes), total));
    }

    void doLoad() override { calls.push_back("doLoad"); }
    void play(double startTime, int, std::optional<SoundTransform>) override {
        calls.push_back("play:" + std::to_string(static_cast<int>(startTime)));
        position = static_cast<std::int64_t>(startTime);
    }
    void pause() override { calls.push_back("pause"); }
    void stop() override { calls.push_back("stop"); }
    void close() override { calls.push_back("close"); }
    double length() const override { return clipLength; }
    std::uint64_t bytesLoaded() const override { return loaded; }
    std::int64_t bytesTotal() const override { return total; }
    std::int64_t progress() const override { return position; }
    int download() const override { return total > 0 ? static_cast<int>(loaded * 100 / total) : 0; }
    void setVolume(double volume) override { calls.push_back("volume:" + std::to_string(volume).substr(0, 3)); }
    bool isM4a() const override { return aac; }
    FuturePtr prepare() override { return prepared; }
};

// A song player manager whose players are FakeSounds, kept in the order made; installed while
// it lives. Make it with std::make_shared.
class FakeSongPlayerManager : public SongPlayerManager {
public:
    FakeSongPlayerManager() { SongPlayerManager::install(this); }
    ~FakeSongPlayerManager() override;

    std::vector<std::shared_ptr<FakeSound>> made;

    std::shared_ptr<FakeSound> last() const { return made.empty() ? nullptr : made.back(); }
    std::shared_ptr<ISound> getSoundFromUrl(const std::string& url) override {
        made.push_back(std::make_shared<FakeSound>(url));
        return made.back();
    }
};

}  // namespace qx::test
