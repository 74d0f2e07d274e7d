/*
 * Shows a full-stage welcome page and folds it away when its button is clicked. init takes the
 * parts out of one clip and places them in an order that matters: the button and the banner set
 * the limits between which the welcome art is fitted. The click runs start, which shrinks the
 * background to the header's height and then completes _onButtonClicked for whoever waits on it.
 * The click listener and the tweens are tied to _life, which the destructor ends.
 */
#include "party/hub/PartyFTUEScreen.h"

#include <algorithm>

#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/IPartyHeaderView.h"

QX_REGISTER_CLASS(PartyFTUEScreen, "party.hub");
QX_REGISTER_INTERFACE(PartyFTUEScreen, MobilePartyScreen);
QX_REGISTER_INTERFACE(PartyFTUEScreen, IPartyFTUEScreen);

namespace qx {

namespace {

// A missing clip or field is passed over, so init can call this without checking its parts.
// Without a translation manager the key itself is shown.
void setKey(const MovieClipPtr& clip, const char* path, const char* key) {
    auto field = clip ? clip->getDescendantAs<TextField>(path) : nullptr;
    if (!field) return;
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(field, key, {}, true, true);
    else
        field->setText(key);
}

// Widens a button's art to width, keeping its label's size and centring it.
void widen(const DisplayObjectPtr& button, double width) {
    auto container = std::dynamic_pointer_cast<DisplayObjectContainer>(button);
    if (!container) return;
    const DisplayObjectPtr label = container->getChildByName("text");
    // Sets the width child by child, because widening the whole container would stretch the label
    // too. A label 200 wide in a button of 600 ends up at x = 200.
    for (int i = 0; i < container->numChildren(); ++i)
        if (const DisplayObjectPtr child = container->getChildAt(i); child != label) child->setWidth(width);
    if (label) label->setX((width - label->width()) / 2);
}

}  // namespace

PartyFTUEScreen::PartyFTUEScreen() = default;

PartyFTUEScreen::~PartyFTUEScreen() { _life.end(); }

void PartyFTUEScreen::init() {
    // Falls back to 1, as the ratio is a divisor below. The layout is done in design units: a
    // stage 960 wide at a ratio of 1.5 gives W = 640, and the screen's own scale brings it back to
    // 960.
    const double r = UIUtils::widthScaleRatio > 0 ? UIUtils::widthScaleRatio : 1;
    const double stageW = UIUtils::stageWidth(), stageH = UIUtils::stageHeight();
    const double W = stageW / r, H = stageH / r;
    setScaleX(r);
    setScaleY(r);
    _art = ClipLibrary::instance().create(LINKAGE_NAME);
    if (!_art) return;
    _background = _art->getChildByName("background");
    _button = _art->getChildByName("startTheParty");
    _banner = _art->getChildByName("banner");
    _welcome = _art->getChildByName("welcome");

    if (_background) {
        _background->setX(0);
        _background->setY(0);
        _background->setWidth(W);
        _background->setHeight(H);
        addChild(_background);
    }
    // Stays at the bottom edge if there is no button, which gives the welcome art the full height.
    double buttonY = H;
    if (_button) {
        // Widens a narrow button but never shrinks a wide one. This comes before the placing
        // below, which reads the final size.
        if (_button->width() < W - 20) widen(_button, W - 20);
        buttonY = H - _button->height() - 10 - MobileDeviceUtil::getPossibleBottomOffset() / r;
        _button->setX((W - _button->width()) / 2);
        _button->setY(buttonY);
        addChild(_button);
    }
    double topReserve = 0;
    // The banner is for stages that are narrow enough for their height. The height is tested
    // first, so the division never meets a zero.
    if (stageH > 0 && stageW / stageH <= BANNER_MAX_ASPECT && _banner) {
        const double inset = MobileDeviceUtil::getPossibleTopOffset() / r;
        _banner->setX((W - _banner->width()) / 2);
        _banner->setY(inset);
        addChild(_banner);
        _bannerAdded = true;
        if (DeviceUtil::isiOS() && inset > 0) addChild(UIUtils::createIPhoneXPaddingShape(0, W, inset, BGCOLOR_BLUE));
        topReserve = 20;
    }
    if (_welcome) {
        // The smaller ratio wins, so the art fits both ways. With W 640, the button at 1026, a
        // reserve of 20 and art of 800 by 600, the ratios are 0.75 and 1.61. At 0.75 the art is
        // 600 by 450 and stands at x 20, y 298. The scale is set first because the centring reads
        // the scaled size.
        const double scale = std::min((W - 40) / _welcome->width(), (buttonY - topReserve - 40) / _welcome->height());
        _welcome->setScaleX(scale);
        _welcome->setScaleY(scale);
        _welcome->setX((W - _welcome->width()) / 2);
        _welcome->setY(topReserve + (buttonY - topReserve - _welcome->height()) / 2);
        addChild(_welcome);
    }
    // Null if the art is missing or is no movie clip; the calls below accept that.
    const auto welcome = std::dynamic_pointer_cast<MovieClip>(_welcome);
    setKey(welcome, "welcomeTo", "PARTY_WELCOME_TO");
    setKey(welcome, "partyText", "PARTY_THE_PARTY");
    setKey(welcome, "subtitle", "PARTY_PLAY_WITH_PEOPLE");
    setKey(welcome, "collectBadgesText", "PARTY_COLLECT_BADGES");
    setKey(welcome, "anyPlaylistText", "PARTY_ANY_PLAYLIST");
    // Even lines: a feature's last word never alone under a long line.
    for (const char* feature : {"collectBadgesText", "anyPlaylistText"})
        if (auto field = welcome ? welcome->getDescendantAs<TextField>(feature) : nullptr) UIUtils::wrapEvenly(*field);
    setKey(std::dynamic_pointer_cast<MovieClip>(_button), "text", "PARTY_START_THE_PARTY");
    if (_button) {
        ButtonHelper::setupButton(_button);
        _button->addEventListener(MouseEvent::CLICK, [this](Event&) { start(); }, _life);
    }
}

void PartyFTUEScreen::start() {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    // Hiding the button keeps a second click from starting the fold again.
    if (_button) _button->setVisible(false);
    // Captures the future itself rather than the screen. It runs when the fold ends, or at once if
    // there is no background to fold.
    const auto done = [future = _onButtonClicked] { future->complete(); };
    if (_background)
        Tween::to(_background, FOLD_TIME, {{"height", IPartyHeaderView::HEADER_HEIGHT}},
                  {.ease = "strongOut", .owner = _life.guard(), .onComplete = done});
    else
        done();
    // These fades run beside the fold, and the future does not wait for them.
    for (const DisplayObjectPtr& part : {_welcome, _banner})
        if (part && part->parent()) Tween::to(part, FADE_TIME, {{"alpha", 0}}, {.ease = "strongOut", .owner = _life.guard()});
}

}  // namespace qx
