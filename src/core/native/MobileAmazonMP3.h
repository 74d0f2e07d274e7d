#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/native/IAmazonMP3.h"
#include "core/native/IAmazonMP3StoreBridge.h"

namespace qx {

class IDeviceCapabilities;

// The music-store link over the store-app bridge; the web link opens through the device
// capabilities. The referrer (the store's associate tag) goes with every store-app request.
class MobileAmazonMP3 final : public IAmazonMP3 {
public:
    MobileAmazonMP3(std::shared_ptr<IAmazonMP3StoreBridge> bridge, std::shared_ptr<IDeviceCapabilities> capabilities,
                    std::optional<std::string> referrerName);

    void openSong(const AmazonMP3Song& song) override;

    const std::optional<std::string>& referrerName() const { return _referrerName; }

private:
    std::shared_ptr<IAmazonMP3StoreBridge> _bridge;
    std::shared_ptr<IDeviceCapabilities> _capabilities;
    std::optional<std::string> _referrerName;
};

}  // namespace qx
