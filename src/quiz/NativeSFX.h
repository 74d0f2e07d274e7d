#pragma once

#include <memory>
#include <string>

#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/tween/ITweenTarget.h"
#include "platform/tween/Tween.h"

namespace qx {

class NativeAacPlayer;

// Plays one effect file through the native player, loops times in all (-1 and 1: once; 0: until
// destroyed), with an optional fade-in of its "volume". Make it with std::make_shared; it starts
// at once and destroys itself after its last play or on a native error.
class NativeSFX : public ITweenTarget, public std::enable_shared_from_this<NativeSFX> {
public:
    NativeSFX(const std::string& soundClass, double volume, int loops = -1, bool fadeIn = false,
              double fadeInDuration = 0);
    ~NativeSFX() override;
    NativeSFX(const NativeSFX&) = delete;
    NativeSFX& operator=(const NativeSFX&) = delete;

    // Stops and releases the player; everything after does nothing.
    void destroy();
    // Stops the player and keeps it.
    void stop();
    double volume() const { return _currentVolume; }
    void setVolume(double volume);
    // Whether it still holds a player.
    bool alive() const { return _player != nullptr; }

    bool getTweenProperty(std::string_view name, double& value) const override;
    bool setTweenProperty(std::string_view name, double value) override;

private:
    void onLoaded();
    void onPrepared();
    void onFinished();
    void listenFinished();

    std::shared_ptr<NativeAacPlayer> _player;
    int _loopsLeft;
    int _initialLoops;
    double _currentVolume;
    bool _fadeIn;
    double _fadeInDuration;
    double _wantedVolume;
    Connection _errorListener;
    Connection _finishedListener;
    Connection _preparedListener;
    Connection _loadedListener;
    Tween _fade;
    Lifetime _lifetime;
};

}  // namespace qx
