/*
 * Looks up a song's video and opens the first match outside the popup, which shows a black page
 * meanwhile. The constructor starts the search; onSearchDone then opens an address or switches to
 * the error page. The page buttons and the device's dismiss callback meet in closeVideo, which
 * does its work once. The listeners are split by how long they may live: _searchLife for the
 * search, _stateLife for the buttons of the current page and _life for the popup.
 */
#include "songs/youtube/YouTubePopUp.h"

#include "app/Game.h"
#include "app/config/MusicServiceSettings.h"
#include "core/native/IDeviceCapabilities.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/util/TextUtil.h"
#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "songs/TranslatedText.h"
#include "ui/FontManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/ScreenCallback.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(YouTubePopUp, "youtube", [](const std::vector<qx::Value>& a) {
    // The arguments are artist, track and close callback, in that order. One that is left out
    // reads as null, and a callback that is not a reference leaves close empty.
    const auto arg = [&a](std::size_t i) { return i < a.size() ? a[i] : qx::Value(); };
    const qx::Value callback = arg(2);
    std::function<void()> close;
    if (callback.isRef()) close = [callback] { qx::ScreenCallback::run(callback); };
    return std::static_pointer_cast<qx::Object>(
        std::make_shared<qx::YouTubePopUp>(arg(0).toText(), arg(1).toText(), std::move(close)));
});
QX_REGISTER_INTERFACE(YouTubePopUp, IYouTubePopUp);

namespace qx {

namespace {

// Blanks stay "%20" here, unlike in the search terms, where they become "+".
std::string youTubePopUpEncodeComponent(const std::string& text) { return TextUtil::percentEncode(text, "-_.!~*'()"); }

std::shared_ptr<IDeviceCapabilities> capabilities() {
    auto registry = NativeServiceRegistry::instance();
    return registry ? registry->deviceCapabilities() : nullptr;
}


}  // namespace

YouTubePopUp::YouTubePopUp(std::string artist, std::string track, std::function<void()> closeCallback,
                           YoutubeMusicSearchManager::SearchFactory searchType)
    : _closeCallback(std::move(closeCallback)) {
    // The listener and the loading page come before the search starts at the end of the
    // constructor. A search that finished at once would still be heard, and its error page would
    // replace the loading page, not be covered by it.
    _search.onSearchDone.add([this] { onSearchDone(); }, _searchLife);
    showState(LOADING_CONTENT);
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        // A non-null _dismiss means the callback is registered, so arriving on the stage again
        // does not register a second one.
        if (e.target() != this || _dismiss) return;
        _dismiss = NativeApplicationBackButtonUtil::makeCallback([this](Event&) { closeVideo(); });
        NativeApplicationBackButtonUtil::registerDismissCallback(_dismiss);
    }, _life);
    _search.search(artist, track, std::move(searchType));
}

YouTubePopUp::~YouTubePopUp() {
    _life.end();
    // Needed when the popup is destroyed without closeVideo, which otherwise has unregistered the
    // callback and cleared it.
    if (_dismiss) NativeApplicationBackButtonUtil::unregisterDismissCallback(_dismiss);
}

void YouTubePopUp::destroy() { cancelYouTubeSearch(); }

// Drops the listener, so a result that arrives later no longer reaches this popup.
void YouTubePopUp::cancelYouTubeSearch() { _searchLife.end(); }

std::string YouTubePopUp::videoAddress(const std::string& videoId, const std::function<bool(const std::string&)>& canOpen) {
    const std::string watch = std::string(MusicServiceSettings::VIDEO_MOBILE_SITE_URL).append("watch?v=") + youTubePopUpEncodeComponent(videoId);
    // Chrome is preferred, then the video app, then the mobile site, which is also the answer when
    // canOpen is empty. The watch address is encoded whole because it is a parameter of another
    // address: "watch?v=x1" becomes "watch%3Fv%3Dx1", which keeps its "?" and "=" from being read
    // as part of the outer one.
    if (canOpen && canOpen(CHROME_SCHEME))
        return std::string(CHROME_SCHEME).append("x-callback-url/open/?x-source=Quavix&x-success=") + youTubePopUpEncodeComponent(OWN_SCHEME) +
               "&url=" + youTubePopUpEncodeComponent(watch);
    if (canOpen && canOpen(VIDEO_APP_SCHEME)) return std::string(VIDEO_APP_SCHEME) + youTubePopUpEncodeComponent(videoId);
    return watch;
}

void YouTubePopUp::onSearchDone() {
    cancelYouTubeSearch();
    const auto video = _search.getNextVideo();
    // A match without an id cannot be turned into an address, so it is treated like no match.
    if (!video || video->videoId().empty()) {
        showState(CONNECTION_ERROR_TYPE);
        return;
    }
    // Stays loading: the app loses focus to what opens, which closes the popup.
    auto device = capabilities();
    if (!device) return;
    // The lambda borrows the local device pointer, which is enough because videoAddress uses it
    // only during the call and does not keep it.
    device->openURL(videoAddress(video->videoId(), [&device](const std::string& scheme) { return device->canOpenURL(scheme); }));
}

void YouTubePopUp::showState(const std::string& state) {
    // The old page's buttons are disconnected and the page is taken off before the new one is
    // built, so only one page is present at a time. On the first call there is no old page.
    _stateLife.end();
    if (_background) UIUtils::removeFromParent(_background);
    _state = state;
    auto page = std::make_shared<Sprite>();
    auto black = std::make_shared<Shape>();
    black->graphics().beginFill(0x000000);
    black->graphics().drawRect(0, 0, UIUtils::stageWidth(), UIUtils::stageHeight());
    black->graphics().endFill();
    page->addChild(black);
    const auto close = [this] {
        if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
        closeVideo();
    };
    // A state other than LOADING_CONTENT gets the no-result message. If the library lacks the
    // clip, the page stays plain black.
    if (state == LOADING_CONTENT) {
        if (auto button = ClipLibrary::instance().create(CLOSE_BUTTON_LINKAGE)) {
            button->setName("closeButton");
            button->setScaleX(UIUtils::scaleRatio);
            button->setScaleY(UIUtils::scaleRatio);
            button->setX(5);
            button->setY(5);
            ButtonHelper::setupAlphaButton(button);
            button->addEventListener(MouseEvent::CLICK, close, _stateLife);
            page->addChild(button);
        }
    } else if (auto message = ClipLibrary::instance().create(NO_RESULT_LINKAGE)) {
        message->setName("noResult");
        message->setScaleX(UIUtils::scaleRatio);
        message->setScaleY(UIUtils::scaleRatio);
        // Scaled first, so the centring works with the size shown on the stage.
        message->setX((UIUtils::stageWidth() - message->width()) / 2);
        message->setY((UIUtils::stageHeight() - message->height()) / 2);
        setTranslatedText(message->getDescendantAs<TextField>("sorry"), "YOUTUBE_NOT_FOUND_LABEL_2");
        setTranslatedText(message->getDescendantAs<TextField>("message"), "YOUTUBE_TIMEOUT_CANT_LOAD_LABEL");
        if (auto ok = message->getDescendantAs<MovieClip>("okButton")) {
            setTranslatedText(ok->getDescendantAs<TextField>("text"), "OK_BTN");
            ButtonHelper::setupButton(ok);
            ok->addEventListener(MouseEvent::CLICK, close, _stateLife);
        }
        page->addChild(message);
    }
    _background = page;
    addChild(page);
}

void YouTubePopUp::closeVideo() {
    if (_closed) return;
    // Set before the steps below, since removing the popup or running the callback could lead back
    // here.
    _closed = true;
    cancelYouTubeSearch();
    _stateLife.end();
    if (_dismiss) NativeApplicationBackButtonUtil::unregisterDismissCallback(_dismiss);
    // Cleared so that the destructor does not unregister the callback a second time.
    _dismiss = nullptr;
    // removePopup is not told which popup to remove, so it comes before the close callback, which
    // could put up another one.
    if (Game* game = Game::current()) game->removePopup();
    if (auto callback = std::exchange(_closeCallback, nullptr)) callback();
}

}  // namespace qx
