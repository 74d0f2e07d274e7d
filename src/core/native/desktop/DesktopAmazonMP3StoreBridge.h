#pragma once

#include <memory>

#include "core/native/IAmazonMP3StoreBridge.h"
#include "core/native/IDeviceCapabilities.h"

namespace qx {

// The desktop has no store app: searches go to the web, and an album or track page opens as
// the store's web page of that id.
class DesktopAmazonMP3StoreBridge final : public IAmazonMP3StoreBridge {
public:
    DesktopAmazonMP3StoreBridge(std::shared_ptr<IDeviceCapabilities> capabilities, std::string storeWebUrl)
        : _capabilities(std::move(capabilities)), _storeWebUrl(std::move(storeWebUrl)) {}

    void openAlbum(const std::string& albumId, const std::optional<std::string>&,
                   const std::optional<std::string>& referrer) override {
        openPage(albumId, referrer);
    }
    void openTrack(const std::string& trackId, const std::optional<std::string>& referrer) override {
        openPage(trackId, referrer);
    }
    bool isAppInstalled() override { return false; }
    void search(const std::string&, const std::optional<std::string>&) override {}

private:
    void openPage(const std::string& id, const std::optional<std::string>& referrer) {
        if (_capabilities) _capabilities->openURL(_storeWebUrl + "dp/" + id + "/?&tag=" + referrer.value_or(""));
    }

    std::shared_ptr<IDeviceCapabilities> _capabilities;
    std::string _storeWebUrl;
};

}  // namespace qx
