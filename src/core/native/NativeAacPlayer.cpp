/*
 * Routes the player's static calls to one shared native bridge, which is made on first use if none
 * was installed.
 */
#include "core/native/NativeAacPlayer.h"

#include "core/native/INativeAacBridge.h"
#include "core/native/desktop/DesktopNativeAacBridge.h"
#include "platform/InstanceResets.h"

namespace qx {

namespace {

// A function-local static is built on first call, so it does not depend on the initialisation
// order of other files.
std::shared_ptr<INativeAacBridge>& installed() {
    static std::shared_ptr<INativeAacBridge> bridge;
    return bridge;
}

const InstanceResets::Registration reset(InstanceResets::Core, &NativeAacPlayer::resetInstance);

}  // namespace

std::shared_ptr<NativeAacPlayer> NativeAacPlayer::create(const std::string& urlOrPath) {
    return bridge().createPlayer(urlOrPath);
}

void NativeAacPlayer::playSimpleSound(const std::string& path, bool cache, double volume) {
    bridge().playSimpleSound(path, cache, volume);
}

void NativeAacPlayer::setPlaybackCategory(int mode) { bridge().setPlaybackCategory(mode); }

void NativeAacPlayer::setBridge(std::shared_ptr<INativeAacBridge> bridge) { installed() = std::move(bridge); }

// The reference lasts only while this bridge stays installed; setBridge or resetInstance may
// destroy it, so callers should not keep it.
INativeAacBridge& NativeAacPlayer::bridge() {
    if (!installed()) installed() = std::make_shared<DesktopNativeAacBridge>();
    return *installed();
}

void NativeAacPlayer::resetInstance() { installed().reset(); }

}  // namespace qx
