/*
 * Opens the device's share sheet for several kinds of content and follows each opening to its
 * outcome. Every share first checks that a sheet is supported, then registers its listeners, and
 * only then calls the bridge. iOS gets a set of texts chosen by activity for invitations,
 * screenshots and songs, while other platforms get a plain list of items; free text uses the list
 * everywhere. Only free text hands its caller a future, which the same listeners complete or fail.
 */
#include "opponents/NativeShareManager.h"

#include <utility>
#include <vector>

#include "app/NativeServiceFactories.h"
#include "core/native/DeviceUtil.h"
#include "core/util/Translations.h"
#include "opponents/ShareController.h"
#include "quiz/Song.h"
#include "tracking/PromoTypeTracking.h"
#include "tracking/TrackerController.h"

namespace qx {

namespace {

// The app entry puts the manager over its platform's share sheet in the registry.
const bool nativeShareManagerRegistered [[maybe_unused]] = NativeServiceFactories::registerShareManager(
    [](std::shared_ptr<IShareSheetBridge> bridge) { return std::make_shared<NativeShareManager>(std::move(bridge)); });

using Item = IShareSheetBridge::Item;

// The invitation texts come from the share controller; without one they are empty.
IShareController* shareController() { return IShareController::installed(); }

}  // namespace

NativeShareManager::NativeShareManager(std::shared_ptr<IShareSheetBridge> bridge) : _bridge(std::move(bridge)) {}

NativeShareManager::~NativeShareManager() = default;

// Also false for a null bridge, so the share methods test this before they touch the bridge.
bool NativeShareManager::supported() const { return _bridge && _bridge->isSupported(); }

void NativeShareManager::trackDisplay(const std::string& trackingName) {
    if (TrackerController* tracker = TrackerController::instance()) tracker->promoDisplay(PromoTypeTracking::POPUP, trackingName);
}

void NativeShareManager::listen(const std::string& trackingName, TriggerFuturePtr result) {
    // A list keeps its iterators valid while other entries come and go, so the handlers can hold
    // on to this one: with shares A and B pending, erasing A leaves B's iterator usable.
    auto at = _pending.emplace(_pending.end());
    // Whichever event comes first ends both listeners of this share.
    auto finish = [this, at] { _pending.erase(at); };
    at->didShare = _bridge->didShare().add([trackingName, result, finish](const std::string& activityType) {
        finish();
        if (TrackerController* tracker = TrackerController::instance())
            tracker->promoAction(PromoTypeTracking::POPUP, trackingName, "click", activityType);
        // A null result means no caller waits for the outcome; it is then only tracked.
        if (result) result->complete(Value(activityType));
    });
    at->cancelled = _bridge->cancelled().add([trackingName, result, finish] {
        finish();
        if (TrackerController* tracker = TrackerController::instance())
            tracker->promoAction(PromoTypeTracking::POPUP, trackingName, "close");
        // Closing the sheet counts as a failure, so callers of shareText should expect "cancelled"
        // as an ordinary outcome.
        if (result) result->fail(Value("cancelled"));
    });
}

void NativeShareManager::shareUsername() {
    if (!supported()) return;
    IShareController* share = shareController();
    const std::string textMessage = share ? share->getShareInfoTextMessage() : std::string();
    // Listening starts before the sheet opens, so an event raised during the opening is not
    // missed.
    listen(SHARE_USERNAME_TRACKING, nullptr);
    if (DeviceUtil::isiOS()) {
        IShareSheetBridge::ActivityTexts texts;
        // Position decides which text is which: the text message is first, the Twitter message
        // second, two stay empty, and the wall title and description, joined by a space, come
        // last.
        texts.texts = {textMessage, share ? share->getShareInfoTwitterMessage() : std::string(), std::string(), std::string(),
                       Translations::getText("SHARE_TO_WALL_TITLE") + " " + Translations::getText("SHARE_TO_WALL_DESCRIPTION")};
        _bridge->shareWithActivityTexts(texts);
    } else {
        _bridge->share({Item::ofText(textMessage), Item::ofText(ShareController::downloadLink())});
    }
    trackDisplay(SHARE_USERNAME_TRACKING);
}

void NativeShareManager::shareScreenshot(const ScreenshotData& screenshotData, const std::string& trackingRef) {
    if (!supported()) return;
    listen(trackingRef, nullptr);
    if (DeviceUtil::isiOS()) {
        IShareSheetBridge::ActivityTexts texts;
        // Only the first two texts are set; the others keep their defaults.
        texts.texts[0] = screenshotData.description;
        texts.texts[1] = screenshotData.twitterDefaultText;
        texts.picture = screenshotData.screenshot;
        _bridge->shareWithActivityTexts(texts);
    } else {
        _bridge->share({Item::ofText(screenshotData.description), Item::ofPicture(screenshotData.screenshot)});
    }
    trackDisplay(trackingRef);
}

void NativeShareManager::shareSong(const Song& song) {
    if (!supported()) return;
    IShareController* share = shareController();
    const std::string message = share ? share->getShareSongTwitterMessage(song) : std::string();
    const std::string link = song.getYoutubePopUpUrl();
    listen(SHARE_SONG_TRACKING, nullptr);
    if (DeviceUtil::isiOS()) {
        IShareSheetBridge::ActivityTexts texts;
        // The last text joins title and artist: "Blue" and "Ann" give "Blue by Ann".
        texts.texts = {message, std::string(), std::string(), std::string(), song.getTitle() + " by " + song.getArtist()};
        texts.link = link;
        _bridge->shareWithActivityTexts(texts);
    } else {
        _bridge->share({Item::ofText(message), Item::ofText(link)});
    }
    trackDisplay(SHARE_SONG_TRACKING);
}

FuturePtr NativeShareManager::shareText(const std::string& text, const std::string& trackingName,
                                        const std::optional<std::string>& url) {
    // The caller gets a future that has already failed, never null, and nothing is tracked.
    if (!supported()) return Future::failed(Value("share sheet not supported"));
    auto result = std::make_shared<TriggerFuture>();
    listen(trackingName, result);
    std::vector<Item> items{Item::ofText(text)};
    // Without a url the sheet gets one item; a url that is given becomes a second item, even when
    // it is empty.
    if (url) items.push_back(Item::ofText(*url));
    // Tracked before the sheet opens, so the display is recorded ahead of the player's click or
    // close.
    trackDisplay(trackingName);
    _bridge->share(items);
    return result;
}

}  // namespace qx
