#pragma once

#include "core/value/Value.h"
#include "core/native/IDeviceCapabilities.h"

namespace qx {

// The capabilities service: OS, model and screen facts of the current DeviceProfile and the
// process's memory figures. This machine has no SMS, Twitter, store or haptics: those tests
// answer false and those actions have no effect. Addresses open in the system's browser.
class MobileDeviceCapabilities : public IDeviceCapabilities {
public:
    MobileDeviceCapabilities() = default;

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
    // Asks the system to open the address.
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
};

}  // namespace qx
