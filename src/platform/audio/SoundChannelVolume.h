/*
 * Lets a tween read and write a channel's volume by name, answering false for any other property.
 * Writes go through setSoundTransform, so a sounding voice changes at once.
 */
#pragma once

#include <memory>
#include <string_view>

#include "platform/audio/SoundChannel.h"
#include "platform/tween/ITweenTarget.h"

namespace qx {

// A sound channel's volume as a tween property ("volume").
class SoundChannelVolume : public ITweenTarget {
public:
    explicit SoundChannelVolume(std::shared_ptr<SoundChannel> channel) : _channel(std::move(channel)) {}
    bool getTweenProperty(std::string_view name, double& value) const override {
        if (name != "volume") return false;
        value = _channel->soundTransform().volume;
        return true;
    }
    bool setTweenProperty(std::string_view name, double value) override {
        if (name != "volume") return false;
        SoundTransform t = _channel->soundTransform();
        t.volume = value;
        _channel->setSoundTransform(t);
        return true;
    }

private:
    // Shared, so the channel stays alive while a tween uses it; it must not be null, since both
    // methods dereference it.
    std::shared_ptr<SoundChannel> _channel;
};

}  // namespace qx
