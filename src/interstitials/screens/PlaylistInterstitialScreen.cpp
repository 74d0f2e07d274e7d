/*
 * Builds its content from a playlist record on first arrival on the stage and wires each button to
 * a handler. The record may be null, and the builder and the handlers allow for that. The handlers
 * reach the device, the quiz, the shop and the event log through services looked up at each tap,
 * any of which may be absent. The server's texts are checked before they go to the device. The
 * stage colour is saved on arrival and put back in prepareForTransitionOut.
 */
#include "interstitials/screens/PlaylistInterstitialScreen.h"

#include <vector>

#include "core/log/Logger.h"
#include "core/native/IDeviceCapabilities.h"
#include "core/native/NativeServiceRegistry.h"
#include "core/util/TextPattern.h"
#include "core/value/ClassName.h"
#include "interstitials/InterstitialController.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "server/IGameHost.h"
#include "server/IQuizController.h"
#include "server/IShopController.h"
#include "ui/ISoundManager.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(PlaylistInterstitialScreen, "interstitials.screens", [](const std::vector<qx::Value>& a) {
    // Without arguments the record is null, and the screen is then built as if from an empty one.
    auto record = a.empty() ? nullptr : a[0].as<qx::PlaylistInterstitial>();
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::PlaylistInterstitialScreen>(std::move(record)));
});

namespace qx {

namespace {

constexpr const char* TAG = "[PlaylistInterstitialScreen]";
constexpr const char* PLATFORM_PLACEHOLDER = "{platform}";
constexpr const char* PLATFORM = "mobile";

// Null when there is no registry or it has no device service. Callers use the pointer at once and
// do not keep it.
IDeviceCapabilities* capabilities() {
    auto registry = NativeServiceRegistry::instance();
    return registry ? registry->deviceCapabilities().get() : nullptr;
}

// A missing text and an empty one count alike as not filled.
bool filled(const std::optional<std::string>& text) { return text && !text->empty(); }

// Server texts handed to the bridge as a page id or an account name, never as an address.
bool isPageId(const std::string& text) {
    // Letters, digits, dots, underscores and hyphens, 1 to 128 of them. The slash and the colon of
    // an address are not among them.
    static const TextPattern id(R"([A-Za-z0-9._-]{1,128})");
    return id.matches(text);
}
bool isAccountName(const std::string& text) {
    // One "@" may lead; after it come 1 to 64 letters, digits or underscores, without the dots and
    // hyphens that a page id may have.
    static const TextPattern name(R"(@?[A-Za-z0-9_]{1,64})");
    return name.matches(text);
}

// A button 200 wide goes to x = -100, which puts the content's origin in its middle if it is drawn
// from its left edge.
void centreOnContent(const DisplayObjectPtr& button) { button->setX(-button->width() / 2); }

}  // namespace

PlaylistInterstitialScreen::PlaylistInterstitialScreen(PlaylistInterstitialPtr interstitial)
    : _interstitial(std::move(interstitial)) {
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event& e) {
        // Only the screen's own arrival counts, not an event that comes from one of its children.
        if (e.target() == this) onAddedToStage();
    }, _life);
}

// Ends the guards held by picture callbacks, so a picture that loads later is ignored.
PlaylistInterstitialScreen::~PlaylistInterstitialScreen() { _life.end(); }

std::string PlaylistInterstitialScreen::imageAddress(const PlaylistInterstitial& record) {
    if (!record.getImage()) return {};
    std::string address = *record.getImage();
    // An address without the placeholder is returned as it is, and only the first placeholder is
    // replaced.
    if (const auto at = address.find(PLATFORM_PLACEHOLDER); at != std::string::npos)
        address.replace(at, std::string_view(PLATFORM_PLACEHOLDER).size(), PLATFORM);
    return address;
}

void PlaylistInterstitialScreen::onAddedToStage() {
    if (const auto st = UIUtils::stage()) {
        // Read before the colour is changed, since prepareForTransitionOut needs the one found
        // here. It is read on each arrival, while the content is built only once.
        _previousStageColor = st->color();
        if (_previousStageColor != STAGE_COLOR) st->setColor(STAGE_COLOR);
    }
    if (!_content) build();
}

void PlaylistInterstitialScreen::build() {
    _content = ClipLibrary::instance().create(CONTENT_LINKAGE);
    _content->setX(UIUtils::stageWidth() / 2.0);
    _content->setY(UIUtils::stageHeight() / 2.0);
    _content->setScaleX(UIUtils::scaleRatio);
    _content->setScaleY(UIUtils::scaleRatio);
    addChild(_content);

    // A null record is read as an empty one, which saves a test at each use below. It has to be a
    // named local because the reference may be bound to it until the end of the method.
    const PlaylistInterstitial empty({}, {});
    const PlaylistInterstitial& record = _interstitial ? *_interstitial : empty;
    // The address only decides whether the button is shown; onLike opens the record's page id. For
    // the follow button the account name serves both purposes.
    const bool like = filled(record.getFacebookUrl());
    const bool follow = filled(record.getTwitterLogin());

    auto image = _content->getDescendantAs<Sprite>("image");
    // A record without a picture address (an advertiser's) keeps its area empty.
    if (const std::string address = imageAddress(record); image && !address.empty()) {
        const Guard alive = _life.guard();
        PictureManager::loadImage(
            address,
            [alive](const BitmapDataPtr& picture, const std::shared_ptr<DisplayObject>& container) {
                auto into = std::dynamic_pointer_cast<DisplayObjectContainer>(container);
                if (alive.expired() || !into || !picture) return;
                into->addChild(std::make_shared<Bitmap>(picture, true));
            },
            image);
    }
    if (image) {
        // The area takes taps whether or not a picture has been loaded into it.
        image->addEventListener(MouseEvent::CLICK, [this] { onPicture(); }, _life);
        image->setButtonMode(true);
    }

    if (auto button = _content->getChildByName("facebookButton")) {
        button->setVisible(like);
        if (like) {
            ButtonHelper::setupButton(button);
            button->addEventListener(MouseEvent::CLICK, [this] { onLike(); }, _life);
            // With both buttons shown each keeps its place from the clip; one left alone is moved
            // to the middle.
            if (!follow) centreOnContent(button);
        }
    }
    if (auto button = _content->getChildByName("twitterButton")) {
        button->setVisible(follow);
        if (follow) {
            ButtonHelper::setupButton(button);
            button->addEventListener(MouseEvent::CLICK, [this] { onFollow(); }, _life);
            if (!like) centreOnContent(button);
        }
    }
    if (auto button = _content->getChildByName("buyPlaylistButton")) {
        const bool buy = !record.userOwnsPlaylist();
        button->setVisible(buy);
        if (buy) {
            ButtonHelper::setupTextActingLikeButton(button, _content->getDescendantAs<TextField>("buyPlaylistButton.textfield"));
            button->addEventListener(MouseEvent::CLICK, [this] { onBuy(); }, _life);
        }
    }

    _closeButton = ClipLibrary::instance().create(CLOSE_BUTTON_LINKAGE);
    _closeButton->setName("closeButton");
    _closeButton->setScaleX(UIUtils::scaleRatio);
    _closeButton->setScaleY(UIUtils::scaleRatio);
    ButtonHelper::setupButton(_closeButton);
    _closeButton->addEventListener(MouseEvent::CLICK, [this] { onClose(); }, _life);
    addChild(_closeButton);
    // The width is read after scaling, so the right edge meets the stage's: on a stage 1000 wide,
    // a button 80 wide goes to 920.
    _closeButton->setX(UIUtils::stageWidth() - _closeButton->width());
    _closeButton->setY(0);
}

void PlaylistInterstitialScreen::logEvent(const char* type) const {
    // A record that is null or has no reference is logged with an empty one.
    if (InterstitialController* controller = InterstitialController::instance())
        controller->logFeaturedPlaylistEvent(_interstitial ? _interstitial->getRef().value_or("") : std::string(), type);
}

void PlaylistInterstitialScreen::onLike() {
    UIUtils::playClick();
    const std::string pageId = _interstitial ? _interstitial->getFacebookPageId().value_or("") : std::string();
    // A missing page id becomes an empty text, which the pattern refuses. The tap is logged as an
    // event even when nothing was opened.
    if (!isPageId(pageId))
        Logger::warn(TAG, "Refused to open a page id that is not one: " + pageId);
    else if (IDeviceCapabilities* device = capabilities())
        device->redirectToPageId(pageId);
    logEvent(PlaylistInterstitial::LIKE_TRACKING_TYPE);
}

void PlaylistInterstitialScreen::onFollow() {
    UIUtils::playClick();
    const std::string account = _interstitial ? _interstitial->getTwitterLogin().value_or("") : std::string();
    if (!isAccountName(account))
        Logger::warn(TAG, "Refused to open an account that is not one: " + account);
    else if (IDeviceCapabilities* device = capabilities())
        device->redirectToTwitterAccount(account);
    logEvent(PlaylistInterstitial::FOLLOW_TRACKING_TYPE);
}

void PlaylistInterstitialScreen::onBuy() {
    UIUtils::playClick();
    // The quiz is cancelled and the main screen shown before the shop is asked for the playlist's
    // details. Without a record the details are left out, but the other steps still run.
    if (IQuizController* quiz = IQuizController::installed()) quiz->cancelQuiz();
    if (IGameHost* host = IGameHost::installed()) host->showMainScreen();
    if (IShopController* shop = IShopController::installed() ; shop && _interstitial)
        shop->showPlaylistInfo(_interstitial->getGenreId(), _interstitial->getRef().value_or(""));
    logEvent(PlaylistInterstitial::BUY_TRACKING_TYPE);
}

void PlaylistInterstitialScreen::onPicture() {
    const std::string address = _interstitial ? _interstitial->getRedirectionUrl().value_or("") : std::string();
    // Without an address to go to, the picture acts as the buy button. onBuy plays the click and
    // logs the event itself, so this returns before doing either.
    if (address.empty()) {
        onBuy();
        return;
    }
    UIUtils::playClick();
    // The interstitial closes whether or not the address is then accepted. The steps after this
    // use only the local copy of the address and no member of the screen.
    if (IQuizController* quiz = IQuizController::installed()) quiz->closeInterstitial();
    // The address comes from the server: only web addresses leave the app.
    if (!PictureManager::isLoadableAddress(address)) {
        Logger::warn(TAG, "Refused to open a non-web address: " + address);
        return;
    }
    if (IDeviceCapabilities* device = capabilities()) device->openURL(address);
}

void PlaylistInterstitialScreen::onClose() {
    UIUtils::playClick();
    if (IQuizController* quiz = IQuizController::installed()) quiz->closeInterstitial();
}

void PlaylistInterstitialScreen::prepareForTransitionOut() {
    const auto st = UIUtils::stage();
    // 0 is also the field's initial value, so a screen that never arrived on the stage leaves the
    // colour alone.
    if (st && st->color() != _previousStageColor && _previousStageColor > 0) st->setColor(_previousStageColor);
}

}  // namespace qx
