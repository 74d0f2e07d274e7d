/*
 * Shows a timed notice without any input and reports its own end. The constructor merely waits for
 * the stage; the first arrival there runs build, which fills the clip and plays it from
 * "noAnimation" to "end". onEnd then holds the picture, slides the whole screen down and calls
 * complete. The hold and the slide share _juggler, and _clip and _ended keep the two stages from
 * running twice.
 */
#include "ftue/screens/FTUEAccountDataSaved.h"

#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/tween/Tween.h"
#include "server/MyProfileSummary.h"
#include "server/ProfileService.h"
#include "ui/FontManager.h"
#include "ui/ITranslationManager.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"

QX_REGISTER_CLASS(FTUEAccountDataSaved, "ftue.screens");
QX_REGISTER_INTERFACE(FTUEAccountDataSaved, FTUEScreenBase);
QX_REGISTER_INTERFACE(FTUEAccountDataSaved, IPageTracking);

namespace qx {

FTUEAccountDataSaved::FTUEAccountDataSaved() {
    setMouseChildren(false);
    _added = addEventListener(DisplayEventType::ADDED_TO_STAGE, [this](Event&) { build(); }, _life);
}

// The hold and slide callbacks use this screen, so their juggler is emptied before the members go.
FTUEAccountDataSaved::~FTUEAccountDataSaved() { _juggler.clear(); }

// An empty name counts as a missing one, so a player with first name "" and a username gets the
// username.
std::string FTUEAccountDataSaved::displayName() {
    if (const MyProfileSummaryPtr me = ProfileService::me()) {
        if (me->firstName() && !me->firstName()->empty()) return *me->firstName();
        if (me->username() && !me->username()->empty()) return *me->username();
    }
    return DEFAULT_NAME;
}

void FTUEAccountDataSaved::build() {
    // The clip doubles as the mark that the screen is built, so another arrival on the stage
    // changes nothing.
    if (_clip) return;
    _added.disconnect();
    NativeApplicationBackButtonUtil::disableBackButtonForAndroid();
    _clip = ClipLibrary::instance().create(CLIP);
    _clip->gotoAndStop(1);
    initFrameLabelMap({_clip});
    auto background = std::make_shared<Shape>();
    background->graphics().beginFill(BACKGROUND_COLOR);
    background->graphics().drawRect(0, 0, UIUtils::stageWidth(), UIUtils::stageHeight());
    background->graphics().endFill();
    // Added before the clip, so that it lies underneath.
    addChild(background);

    auto button = std::dynamic_pointer_cast<MovieClip>(_clip->getChildByName("account1Button"));
    if (button) {
        if (DisplayObjectPtr holder = button->getChildByName("picture")) {
            const UIUtils::PictureLoader draw = UIUtils::loadPicture(PICTURE_SIZE);
            PictureManager::loadMyUserPicture(
                [draw](const BitmapDataPtr& picture, const std::shared_ptr<DisplayObject>& container) {
                    // A picture that failed to load, or a holder that is gone, leaves the button
                    // as it is.
                    if (picture && container) draw(picture, container);
                },
                holder);
        }
    }
    _clip->gotoAndStop("noAnimation");
    if (button) {
        if (auto name = button->getDescendantAs<TextField>("nameText.textfield")) FontManager::setFormatedText(name, displayName());
        button->gotoAndPlay(2);
    }

    const double scale = UIUtils::scaleRatio;
    _clip->setScaleX(scale);
    _clip->setScaleY(scale);
    // Centres the scaled design: with a design width of 640, a scale of 1.5 and a stage 1080 wide,
    // x is (1080 - 960) / 2 = 60.
    _clip->setX((UIUtils::stageWidth() - UIUtils::DEFAULT_WIDTH * scale) / 2);
    addChild(_clip);
    if (auto title = _clip->getDescendantAs<TextField>("title.text"))
        if (ITranslationManager* translations = UIUtils::translationManager())
            translations->setText(title, "FTUE_ACCOUNT_DATA_SAVED_TITLE", {}, false, false);

    const int end = getFrameNum(_clip, "end");
    const int start = getFrameNum(_clip, "noAnimation");
    // With no frames to play between the two labels, the hold starts right away and no frame
    // script is needed.
    if (end <= start) {
        onEnd();
        return;
    }
    // Set before playback starts, and bound to _life, as it calls back into the screen.
    _clip->addFrameScript(end - 1, [this] { onEnd(); }, _life.guard());
    _clip->gotoAndPlay("noAnimation");
}

void FTUEAccountDataSaved::onEnd() {
    if (_ended) return;
    _ended = true;
    _clip->stop();
    // The screen moves down: on a stage 960 high it ends at y 940, with its top 20 pixels still in
    // view.
    const double target = UIUtils::stageHeight() - SLIDE_END_VISIBLE;
    // First the hold, then the slide, which is created only when the hold is over; complete comes
    // at the slide's end.
    Tween::delayedCall(HOLD_SECONDS, [this, target] {
        Tween::to(sharedSelf(), SLIDE_SECONDS, {{"y", target}},
                  {.ease = "linear", .juggler = &_juggler, .onComplete = [this] { complete(); }});
    }, {.juggler = &_juggler, .owner = _life.guard()});
}

}  // namespace qx
