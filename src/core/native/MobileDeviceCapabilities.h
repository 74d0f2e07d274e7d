#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "core/native/IDeviceCapabilities.h"

namespace qx {

// The capabilities service: OS, model and screen facts of the current DeviceProfile and the
// process's memory figures. This machine has no SMS, Twitter, store or haptics: those tests
// answer false and those actions have no effect. Addresses open in the system's browser (mail
// links in its mail composer); only web addresses, mail links and the app's own store pages are
// opened, whoever asks.
class MobileDeviceCapabilities : public IDeviceCapabilities {
public:
    // Hands an accepted address to the system; answers whether it took it.
    using Opener = std::function<bool(const std::string& url)>;

    // storeAddresses: the store pages (of any scheme) that may open besides web addresses, each
    // matched whole. opener: the system's (UrlOpener::open) when empty.
    explicit MobileDeviceCapabilities(std::vector<std::string> storeAddresses = {}, Opener opener = {});

    // IDeviceCapabilities: model, machine name, OS version and native scale from the profile;
    // every other test false and every action without effect.
    bool hasSmsEnabled() override { return false; }
    void sendMsgWithSms(const std::string&, const std::optional<std::string>&) override {}
    bool hasTwitterEnabled() override { return false; }
    void sendMsgWithTwitter(const std::string&) override {}
    void redirectToTwitterAccount(const std::string&) override {}
    bool canPostPictureOnTwitter() override { return false; }
    void postPictureOnTwitter(const std::string&, const ObjectPtr&) override {}
    bool hasInstagramEnabled() override { return false; }
    void postPictureOnInstagram(const std::string&, const ObjectPtr&, double, double, double, double) override {}
    bool canSaveOnDisk() override { return false; }
    void saveOnDisk(const ObjectPtr&, std::function<void()>) override {}
    void redirecToRating(const std::string&, const std::string&) override {}
    std::string getDeviceModel() override;
    std::string getMachineName() override;
    void processReferralLink(const std::string&) override {}
    void redirectToPageId(const std::string&) override {}
    void openExternalApplication(const std::vector<std::string>&, const std::optional<std::string>&) override {}
    bool canOpenURL(const std::string&) override { return false; }
    // Asks the system to open the address when isOpenableAddress accepts it; else logs the
    // refusal with the address's scheme only (the rest may carry a token) and opens nothing.
    void openURL(const std::string& url) override;
    std::string getOSVersion() override;
    void generateHeavyHapticFeedback() override {}
    void generateErrorHapticFeedback() override {}
    double getNativeScale() override;
    bool canRequestReview() override { return false; }
    void requestReview() override {}
    void openModalAppStoreIOS(const std::string&) override {}

    // A new record of the memory figures: freeMemoryRuntime, privateMemoryRuntime,
    // totalMemoryRuntime, memoryUsedOS and virtualMemoryUsedOS, in bytes.
    Value getMemoryUsage() const;

    // Whether url is an absolute http or https address with a host and no user name or
    // password, or a "mailto:" link (the mail composer), free of blanks and control characters;
    // or a music-video link: "youtube://" and a video id (letters, digits, "-", "_"), or
    // "googlechrome-x-callback://x-callback-url/open/?x-source=<word>&x-success=<encoded
    // scheme://>&url=<encoded address that is itself openable as http or https>"; or one of
    // storeAddresses exactly.
    static bool isOpenableAddress(const std::string& url, const std::vector<std::string>& storeAddresses = {});

private:
    std::vector<std::string> _storeAddresses;
    Opener _opener;
};

}  // namespace qx
