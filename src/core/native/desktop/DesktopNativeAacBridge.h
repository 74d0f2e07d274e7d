#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/native/INativeAacBridge.h"
#include "platform/Lifetime.h"
#include "platform/audio/AudioClip.h"

namespace qx {

class DesktopNativeAacPlayer;

// The desktop's AAC player side: DesktopNativeAacPlayer objects, one-shot local sounds (their
// decoded clips held for later plays when asked) and the audio-session category, kept.
class DesktopNativeAacBridge : public INativeAacBridge {
public:
    std::shared_ptr<NativeAacPlayer> createPlayer(const std::string& urlOrPath) override;
    void playSimpleSound(const std::string& path, bool cache, double volume) override;
    void setPlaybackCategory(int mode) override { _category = mode; }

    // The category last set (0 before any).
    int playbackCategory() const { return _category; }
    // Whether the decoded clip of path is held.
    bool isCached(const std::string& path) const { return _cache.count(path) > 0; }

private:
    void finished(const DesktopNativeAacPlayer* player);

    int _category = 0;
    std::map<std::string, AudioClipPtr> _cache;
    std::vector<std::shared_ptr<DesktopNativeAacPlayer>> _playing;
    Lifetime _lifetime;
};

}  // namespace qx
