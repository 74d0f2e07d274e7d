/*
 * Stands in for the device layer in tests: queries answer from public fields the test may change
 * at any time, and action calls append one text line to a shared list instead of reaching the
 * platform. The list keeps call order across the different kinds of action, so a test can check
 * sequence as well as content. The flags shape only the answers to queries. An action is recorded
 * even when the matching query says no.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/native/IDeviceCapabilities.h"

namespace qx::test {

// Device capabilities set by the test; actions are recorded by name.
class FakeDeviceCapabilities : public IDeviceCapabilities {
public:
    ~FakeDeviceCapabilities() override;
    std::string osVersion = "14.4.1";
    std::string model = "FakeModel";
    std::string machineName = "FakeMachine";
    double nativeScale = 2;
    bool sms = false;
    bool twitter = false;
    bool review = false;
    // "openURL <url>", "heavyHaptic", ...
    std::vector<std::string> actions;
    // The URL schemes ("youtube://") canOpenURL accepts; every address while unset.
    std::optional<std::vector<std::string>> openableSchemes;

    bool hasSmsEnabled() override { return sms; }
    // Only the message is kept; the optional second argument leaves no trace in the record.
    void sendMsgWithSms(const std::string& m, const std::optional<std::string>&) override { actions.push_back("sms " + m); }
    bool hasTwitterEnabled() override { return twitter; }
    void sendMsgWithTwitter(const std::string& m) override { actions.push_back("twitter " + m); }
    void redirectToTwitterAccount(const std::string& a) override { actions.push_back("twitterAccount " + a); }
    // Shares its flag with hasTwitterEnabled, so a test cannot make the two differ.
    bool canPostPictureOnTwitter() override { return twitter; }
    void postPictureOnTwitter(const std::string& m, const ObjectPtr&) override { actions.push_back("twitterPicture " + m); }
    bool hasInstagramEnabled() override { return false; }
    void postPictureOnInstagram(const std::string&, const ObjectPtr&, double, double, double, double) override {}
    bool canSaveOnDisk() override { return false; }
    // The callback is dropped without being run, so code that waits for it never continues under
    // this fake.
    void saveOnDisk(const ObjectPtr&, std::function<void()>) override {}
    void redirecToRating(const std::string& id, const std::string&) override { actions.push_back("rating " + id); }
    std::string getDeviceModel() override { return model; }
    std::string getMachineName() override { return machineName; }
    void processReferralLink(const std::string& url) override { actions.push_back("referral " + url); }
    void redirectToPageId(const std::string& id) override { actions.push_back("page " + id); }
    void openExternalApplication(const std::vector<std::string>& schemes, const std::optional<std::string>& store) override {
        actions.push_back("external " + (schemes.empty() ? std::string() : schemes.front()) + " " + store.value_or(""));
    }
    bool canOpenURL(const std::string& url) override {
        // Unset differs from an empty list, which refuses every address.
        if (!openableSchemes) return true;
        for (const auto& scheme : *openableSchemes)
            if (url.rfind(scheme, 0) == 0) return true;
        return false;
    }
    // Does not consult canOpenURL, so refused addresses are recorded too.
    void openURL(const std::string& url) override { actions.push_back("openURL " + url); }
    std::string getOSVersion() override { return osVersion; }
    void generateHeavyHapticFeedback() override { actions.push_back("heavyHaptic"); }
    void generateErrorHapticFeedback() override { actions.push_back("errorHaptic"); }
    double getNativeScale() override { return nativeScale; }
    bool canRequestReview() override { return review; }
    void requestReview() override { actions.push_back("review"); }
    void openModalAppStoreIOS(const std::string& id) override { actions.push_back("appStore " + id); }
};

}  // namespace qx::test
