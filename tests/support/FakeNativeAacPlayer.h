#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/native/INativeAacBridge.h"
#include "core/native/NativeAacEvent.h"
#include "core/native/NativeAacPlayer.h"

namespace qx::test {

// A scripted native AAC player: records the calls made on it ("load", "prepare", "play:<ms>",
// "pause", "stop", "dispose", "volume:<v>") and raises each native event when the test asks.
class FakeNativeAacPlayer : public NativeAacPlayer {
public:
    ~FakeNativeAacPlayer() override;
    explicit FakeNativeAacPlayer(std::string url) : NativeAacPlayer(std::move(url)) {}

    State state() const override { return currentState; }
    void load() override { calls.push_back("load"); }
    void prepare() override { calls.push_back("prepare"); }
    void play(TimeMs startMs = 0) override { calls.push_back("play:" + std::to_string(startMs)); }
    void pause() override { calls.push_back("pause"); }
    void stop() override { calls.push_back("stop"); }
    void dispose() override {
        calls.push_back("dispose");
        disposed = true;
    }
    void setVolume(double v) override {
        currentVolume = v;
        calls.push_back("volume:" + std::to_string(v).substr(0, 4));
    }
    double volume() const override { return currentVolume; }
    TimeMs duration() const override { return durationMs; }
    TimeMs progress() const override { return progressMs; }

    void raiseDownload(int percent) { raise(DOWNLOAD, percent); }
    void raiseLoaded() {
        currentState = State::Loaded;
        raise(LOADED);
    }
    void raisePrepared() {
        currentState = State::Ready;
        raise(PREPARED);
    }
    void raiseFinished() { raise(PLAYBACK_FINISHED); }
    void raiseError(const std::string& text) { raise(ERROR, 0, text); }
    // The media library's failure and the empty download, as the native side words them.
    static constexpr const char* LIBRARY_ERROR = "com.google.android.exoplayer.ExoPlaybackException: Source error";
    static constexpr const char* ZERO_BYTES_ERROR = "java.io.IOException: Downloaded file had 0 bytes";

    // How many times a call was made.
    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }

    State currentState = State::Initial;
    TimeMs durationMs = 5000;
    TimeMs progressMs = 0;
    double currentVolume = 1;
    bool disposed = false;
    std::vector<std::string> calls;

private:
    void raise(const std::string& type, int percent = 0, const std::string& text = {}) {
        auto self = weak_from_this().lock();
        dispatchEvent(std::make_shared<NativeAacEvent>(type, percent, text));
    }
};

// The native side of the fake: hands out FakeNativeAacPlayer objects (the newest last) and
// records the one-shot sounds and the categories. Installs itself while it lives.
class FakeNativeAacBridge : public INativeAacBridge, public std::enable_shared_from_this<FakeNativeAacBridge> {
public:
    ~FakeNativeAacBridge() override;
    struct SimpleSound {
        std::string path;
        bool cache;
        double volume;
    };

    // A bridge installed as the native side.
    static std::shared_ptr<FakeNativeAacBridge> install() {
        auto bridge = std::make_shared<FakeNativeAacBridge>();
        NativeAacPlayer::setBridge(bridge);
        return bridge;
    }

    std::shared_ptr<NativeAacPlayer> createPlayer(const std::string& urlOrPath) override {
        auto player = std::make_shared<FakeNativeAacPlayer>(urlOrPath);
        player->currentState = nextState;
        players.push_back(player);
        return player;
    }
    void playSimpleSound(const std::string& path, bool cache, double volume) override {
        simpleSounds.push_back({path, cache, volume});
    }
    void setPlaybackCategory(int mode) override { categories.push_back(mode); }

    FakeNativeAacPlayer& last() { return *players.back(); }

    // The state new players start in.
    NativeAacPlayer::State nextState = NativeAacPlayer::State::Initial;
    std::vector<std::shared_ptr<FakeNativeAacPlayer>> players;
    std::vector<SimpleSound> simpleSounds;
    std::vector<int> categories;
};

}  // namespace qx::test
