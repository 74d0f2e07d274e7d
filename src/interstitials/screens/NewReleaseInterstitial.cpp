/*
 * Asks the controller for the new playlists on first arrival, then builds the screen from the
 * reply. One timer serves two waits in turn: the request's time-out, then the delay before the
 * close button, so cancelling it stops whichever is running. The life guard covers the replies
 * that may outlast the screen, while _closed keeps a late reply or a second closing call from
 * acting again. Each way out cancels the timer, and so does removal from the stage.
 */
#include "interstitials/screens/NewReleaseInterstitial.h"

#include <algorithm>
#include <vector>

#include "core/value/ClassName.h"
#include "interstitials/InterstitialController.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "server/IQuizController.h"
#include "server/IShopController.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(NewReleaseInterstitial, "interstitials.screens", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::NewReleaseInterstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(NewReleaseInterstitial);

namespace qx {

namespace {

// One layout per number of playlists shown.
struct Layout {
    const char* linkage;
    double x;
    double y;
    int thumbnail;
};
// Indexed by the number of playlists less one, so a lookup needs at least one playlist.
constexpr Layout LAYOUTS[] = {{"NewReleaseOneArtist", -240, -275, 300},
                              {"NewReleaseTwoArtists", -268.5, -275, 170},
                              {"NewReleaseThreeArtists", -268.5, -275, 150}};
// The three-playlist layout is scaled evenly to this height.
constexpr double THREE_LAYOUT_HEIGHT = 530;
constexpr const char* SHOP_SOURCE = "interstitial";

// Characters, not bytes.
int lengthOf(const std::string& text) {
    int n = 0;
    // In UTF-8 the continuation bytes have the form 10xxxxxx and are skipped, so "é", two bytes
    // long, counts as one character.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

void replaceFirst(std::string& text, const std::string& placeholder, const std::string& value) {
    if (const auto at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), value);
}

// Without a translation manager the key itself is shown.
void newReleaseInterstitialSetKey(const std::shared_ptr<TextField>& field, const std::string& key) {
    if (!field) return;
    if (ITranslationManager* t = UIUtils::translationManager())
        t->setText(field, key);
    else
        FontManager::setFormatedText(field, key);
}

std::string textOf(const std::string& key) {
    ITranslationManager* t = UIUtils::translationManager();
    return t ? t->getText(key) : key;
}

}  // namespace

NewReleaseInterstitial::NewReleaseInterstitial(Value interstitial) : InterstitialScreen(std::move(interstitial)) {
    // The button is put up later, by onCloseButtonDelay.
    displayCloseButton = false;
}

NewReleaseInterstitial::~NewReleaseInterstitial() = default;

// With the template "{artists} and {artist2}", 23 characters, 57 are left for names. The names A,
// B, A and C lose the repeated A and give "A, B and C": the last name taken goes to {artist2},
// those before it to {artists}.
std::string NewReleaseInterstitial::artistLine(const std::string& templateText, const Value& artists) {
    std::vector<std::string> distinct;
    if (const Value::List* names = artists.asList())
        for (const Value& item : *names) {
            const std::string name = item.toText();
            if (std::find(distinct.begin(), distinct.end(), name) == distinct.end()) distinct.push_back(name);
        }
    if (distinct.size() < 2) return {};
    int left = MAX_LENGTH_ALLOWED - lengthOf(templateText);
    std::vector<std::string> taken;
    for (const std::string& name : distinct) {
        const int length = lengthOf(name);
        // A name that is too long is passed over without ending the search, so a shorter one after
        // it may still be taken. With 57 left, a name of 56 fits and one of 57 does not.
        if (length < left) {
            taken.push_back(name);
            left -= length;
        }
    }
    if (taken.size() < 2) return {};
    std::string others;
    for (std::size_t i = 0; i + 1 < taken.size(); ++i) others += (i == 0 ? "" : ", ") + taken[i];
    std::string line = templateText;
    replaceFirst(line, "{artists}", others);
    replaceFirst(line, "{artist2}", taken.back());
    return line;
}

void NewReleaseInterstitial::onAddedToStage() {
    InterstitialScreen::onAddedToStage();
    // The request goes out once, even if the screen is put on the stage again.
    if (_setUp) return;
    _setUp = true;

    // The reply may come after the screen is gone, so the callback tests this guard before it
    // touches any member.
    const Guard alive = _life.guard();
    if (InterstitialController* controller = InterstitialController::instance())
        controller->getNewPlaylists([this, alive](const Value& playlists) {
            if (!alive.expired()) onPlaylists(playlists);
        });

    _loadingWheel = addLoadingWheel();

    // onPlaylists cancels this wait; otherwise the screen closes without having shown a layout.
    _timer = Loop::current().setTimeout(REQUEST_TIME_OUT, [this] { closeInterstitial(); });
}

void NewReleaseInterstitial::onPlaylists(const Value& playlists) {
    _timer.cancel();
    // A reply that comes after the time-out, or once the screen has left the stage, is dropped.
    if (_closed || !stage()) return;

    _background = ClipLibrary::instance().create(BACKGROUND_LINKAGE);
    centreBackground();
    if (auto button = _background->getDescendantAs<MovieClip>("button")) {
        button->gotoAndStop(1);
        ButtonHelper::setupButton(button);
        button->addEventListener(MouseEvent::CLICK, [this] { onButton(); }, _life);
    }
    newReleaseInterstitialSetKey(_background->getDescendantAs<TextField>("title"), "WEEK_NEW_RELEASE");
    // Index 0 puts the background beneath what the screen already holds, so that it does not cover
    // the loading wheel.
    addChildAt(_background, 0);

    // showLayout relies on this check: with no playlists its index, the count less one, would wrap
    // round, the count being unsigned.
    if (playlists.size() == 0) {
        closeInterstitial();
        return;
    }
    showLayout(playlists);
    positionLoadingCloseButton(_loadingWheel);
    // The timer that held the time-out now holds the delay, so the cancels in onButton and
    // removedFromStage cover it too.
    _timer = Loop::current().setTimeout(DELAY_BEFORE_CLOSE_BUTTON, [this] { onCloseButtonDelay(); });
}

void NewReleaseInterstitial::showLayout(const Value& playlists) {
    const std::size_t shown = std::min<std::size_t>(playlists.size(), 3);
    const Layout& layout = LAYOUTS[shown - 1];
    _layout = ClipLibrary::instance().create(layout.linkage);
    _layout->setName("layout");
    if (shown == 3 && _layout->height() > 0) {
        // Dividing by the current scale gives the unscaled height. A layout 530 high at scale 0.5
        // is 1060 unscaled, and 530 / 1060 gives 0.5 again, so the result does not depend on the
        // scale the clip came with.
        const double scale = THREE_LAYOUT_HEIGHT / (_layout->height() / _layout->scaleY());
        _layout->setScaleX(scale);
        _layout->setScaleY(scale);
    }
    _layout->setX(layout.x);
    _layout->setY(layout.y);
    // Must be set before setupPlaylistInfo runs, which takes the picture size from it.
    _thumbnailSize = layout.thumbnail;
    _background->addChild(_layout);

    for (std::size_t i = 0; i < shown; ++i) {
        // The single layout names its children without a number; the others count from 1, as in
        // "playlistName1" and "playlistName2".
        const std::string suffix = shown == 1 ? "" : std::to_string(i + 1);
        const Value& playlist = playlists[i];
        setupPlaylistInfo(_layout->getDescendantAs<MovieClip>("newLabel" + suffix), playlist.get("genreName").toText(),
                          _layout->getDescendantAs<TextField>("playlistName" + suffix), playlist.get("artists"),
                          _layout->getDescendantAs<TextField>("description" + suffix),
                          playlist.get("dynamicPicUrl").toText(), _layout->getDescendant("image" + suffix));
    }
    newReleaseInterstitialSetKey(_background->getDescendantAs<TextField>("button.text"), shown == 1 ? "CHECK_IT_OUT_BTN" : "CHECK_THEM_OUT_BTN");
}

void NewReleaseInterstitial::setupPlaylistInfo(const MovieClipPtr& newLabel, const std::string& name,
                                               const std::shared_ptr<TextField>& nameField, const Value& artists,
                                               const std::shared_ptr<TextField>& artistField,
                                               const std::string& pictureUrl, const DisplayObjectPtr& imageContainer) {
    if (nameField) {
        // Wrapping is off so that the name stays on one line and its full width is what gets
        // measured and reduced.
        nameField->setWordWrap(false);
        FontManager::setFormatedText(nameField, name);
        UIUtils::reduceFontSizeIfWidthTooBig(nameField, 5);
    }
    if (newLabel) newReleaseInterstitialSetKey(newLabel->getDescendantAs<TextField>("textfield"), "NEW_LABEL");
    if (artistField) FontManager::setFormatedText(artistField, artistLine(textOf("ARTIST_SIMILARITIES_LABEL"), artists));

    if (!imageContainer) return;
    // The size is copied for the callback, which then needs nothing from the screen but the guard.
    const int size = _thumbnailSize;
    const Guard alive = _life.guard();
    PictureManager::loadShopImage(
        pictureUrl,
        [alive, size](const BitmapDataPtr& picture, const std::shared_ptr<DisplayObject>& container) {
            auto into = std::dynamic_pointer_cast<DisplayObjectContainer>(container);
            if (alive.expired() || !into || !picture) return;
            // The container's own scale is divided out, so that the picture is drawn at the wanted
            // size: for 170 in a container scaled by 0.5 the bitmap is set to 340. A scale of 0 is
            // read as 1 to avoid dividing by it.
            const double scale = into->scaleX() != 0 ? into->scaleX() : 1;
            auto bitmap = std::make_shared<Bitmap>(picture, true);
            bitmap->setWidth(size / scale);
            bitmap->setHeight(size / scale);
            into->addChild(bitmap);
        },
        imageContainer);
}

void NewReleaseInterstitial::onCloseButtonDelay() {
    displayTheCloseButton();
    // The close button takes the wheel's place, so the wheel is stopped and hidden.
    if (_loadingWheel) {
        _loadingWheel->stop();
        _loadingWheel->setVisible(false);
    }
}

void NewReleaseInterstitial::onButton() {
    // Stops the pending close-button delay, which has no use once the player leaves.
    _timer.cancel();
    trackAction();
    // The home screen is asked for first and the shop after it.
    closeAndGoToHomeScreen();
    if (IShopController* shop = IShopController::installed()) shop->openPlaylistShop(SHOP_SOURCE);
}

void NewReleaseInterstitial::closeInterstitial() {
    _timer.cancel();
    // A second call ends here, so the back key is restored and the quiz told to go on at most once
    // by this method.
    if (_closed) return;
    _closed = true;
    // As the base's own ways out do: the back key was disabled on arrival for want of a close
    // button, and the next screens must get it back.
    NativeApplicationBackButtonUtil::enableBackButtonForAndroid();
    NativeApplicationBackButtonUtil::unregisterDismissCallback();
    if (IQuizController* quiz = IQuizController::installed()) quiz->closeInterstitial();
}

void NewReleaseInterstitial::centreBackground() {
    // An orientation change may come before the playlists do, when there is no background yet.
    if (!_background) return;
    _background->setScaleX(UIUtils::scaleRatio);
    _background->setScaleY(UIUtils::scaleRatio);
    _background->setX(UIUtils::stageWidth() / 2.0);
    _background->setY(UIUtils::stageHeight() / 2.0);
}

void NewReleaseInterstitial::onOrientationChanged() {
    InterstitialScreen::onOrientationChanged();
    if (_loadingWheel) positionLoadingCloseButton(_loadingWheel);
    centreBackground();
}

void NewReleaseInterstitial::removedFromStage() {
    // The timer's callbacks use the screen without testing a guard, so none may be left running
    // after removal.
    _timer.cancel();
    InterstitialScreen::removedFromStage();
}

}  // namespace qx
