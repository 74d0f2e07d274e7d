#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Object.h"

namespace qx {

// The device's native capabilities: OS and model texts, screen scale, haptics, the store's
// review prompt and rating page, SMS and Twitter composers, and opening links and other apps.
class IDeviceCapabilities {
public:
    virtual ~IDeviceCapabilities() = default;

    // Whether the device can send SMS.
    virtual bool hasSmsEnabled() = 0;
    // Opens the SMS composer with the message.
    virtual void sendMsgWithSms(const std::string& message, const std::optional<std::string>& recipient = std::nullopt) = 0;
    // Whether a Twitter account is usable.
    virtual bool hasTwitterEnabled() = 0;
    // Opens the Twitter composer with the message.
    virtual void sendMsgWithTwitter(const std::string& message) = 0;
    // Opens the page of a Twitter account.
    virtual void redirectToTwitterAccount(const std::string& account) = 0;
    // Whether a picture can be posted on Twitter.
    virtual bool canPostPictureOnTwitter() = 0;
    // Posts the picture with the message on Twitter.
    virtual void postPictureOnTwitter(const std::string& message, const ObjectPtr& picture) = 0;
    // Always false.
    virtual bool hasInstagramEnabled() = 0;
    // Does nothing.
    virtual void postPictureOnInstagram(const std::string& message, const ObjectPtr& picture, double x, double y,
                                        double width, double height) = 0;
    // Always false.
    virtual bool canSaveOnDisk() = 0;
    // Does nothing; onComplete is not called.
    virtual void saveOnDisk(const ObjectPtr& picture, std::function<void()> onComplete) = 0;
    // Opens the store's rating page of the app.
    virtual void redirecToRating(const std::string& appId, const std::string& appName) = 0;
    // The device model text.
    virtual std::string getDeviceModel() = 0;
    // The hardware machine name.
    virtual std::string getMachineName() = 0;
    // Hands a referral link to the native side.
    virtual void processReferralLink(const std::string& url) = 0;
    // Opens a Facebook page.
    virtual void redirectToPageId(const std::string& pageId) = 0;
    // Opens the first installed app among the URL schemes, else the store address.
    virtual void openExternalApplication(const std::vector<std::string>& schemes,
                                         const std::optional<std::string>& storeURL = std::nullopt) = 0;
    // Whether some installed app handles the address.
    virtual bool canOpenURL(const std::string& url) = 0;
    // Opens the address outside the game.
    virtual void openURL(const std::string& url) = 0;
    // The OS version text; on Android the API level.
    virtual std::string getOSVersion() = 0;
    // A heavy impact vibration.
    virtual void generateHeavyHapticFeedback() = 0;
    // An error-notification vibration.
    virtual void generateErrorHapticFeedback() = 0;
    // The screen's native scale factor; 0 when unknown.
    virtual double getNativeScale() = 0;
    // Whether the system review prompt is available.
    virtual bool canRequestReview() = 0;
    // Shows the system review prompt.
    virtual void requestReview() = 0;
    // Opens the store page of an app inside the game (iOS).
    virtual void openModalAppStoreIOS(const std::string& appStoreId) = 0;
};

}  // namespace qx
