/*
 * Shows one profile's achievements as a scrolling column of slots under a header. The list comes
 * in through setAchievementsList, called from outside or by the listener that waits for the
 * profile's details. It is drawn once the screen is built, the transition has finished and a list
 * is there, whichever comes last. Each drawing replaces all slots and the scroll controller.
 * Leaving the stage releases the scroll controller, the frame listener and the back callback, and
 * returning sets them up again around the slots already built.
 */
#include "profile/screens/AchievementsScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/log/Logger.h"
#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/reflect/ReflectionUtils.h"
#include "core/value/ClassName.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/TextField.h"
#include "profile/AchievementController.h"
#include "server/ProfileDetails.h"
#include "server/ProfileProxy.h"
#include "ui/FontManager.h"
#include "ui/IScreenManager.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/MobileUIUtils.h"
#include "ui/UIUtils.h"
#include "ui/generic/ImageBundler.h"
#include "ui/generic/LoadingAnimationFactory.h"
#include "ui/helpers/MoreHeader.h"
#include "ui/navigation/GenericScreen.h"
#include "ui/navigation/scroll/ScrollController.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(AchievementsScreen, "profile", [](const std::vector<qx::Value>& arguments) {
    return std::static_pointer_cast<qx::Object>(
        std::make_shared<qx::AchievementsScreen>(arguments.empty() ? qx::Value() : arguments[0]));
});
QX_REGISTER_INTERFACE(AchievementsScreen, IAchievementsScreen);

namespace qx {

namespace {

// Without a translation manager the key itself is shown.
std::string translated(const std::string& key) {
    ITranslationManager* translations = UIUtils::translationManager();
    return translations ? translations->getText(key) : key;
}

// Only the first "{value}" takes the value.
std::string withFirstValue(std::string text, const std::string& value) {
    static const std::string PLACEHOLDER = "{value}";
    if (const auto at = text.find(PLACEHOLDER); at != std::string::npos) text.replace(at, PLACEHOLDER.size(), value);
    return text;
}

// A whole number without a fraction, anything else as the server wrote it.
std::string numberText(const Value& number) {
    const double n = number.toNumber();
    // Below 1e15 a double holds whole numbers exactly and the cast fits 64 bits. So 1500 prints as
    // "1500", while 2.5 keeps its own text.
    if (std::isfinite(n) && n == std::trunc(n) && std::abs(n) < 1e15) return std::to_string(static_cast<std::int64_t>(n));
    return number.toText();
}

// A text field absent from the clip is skipped, so callers can pass lookup results unchecked.
void write(const std::shared_ptr<TextField>& field, const std::string& text) {
    if (field) FontManager::setFormatedText(field, text);
}

}  // namespace

// Takes either the plain id or an object that carries it under "profileId".
AchievementsScreen::AchievementsScreen(const Value& profileId)
    : _profileId(profileId.isObject() ? profileId.get("profileId").toText() : profileId.toText()) {
    addEventListener(DisplayEventType::ADDED_TO_STAGE, [this] { onAdded(); }, _lifetime);
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this] { onRemoved(); }, _lifetime);
}

// Covers a screen dropped without destroy or without leaving the stage. The back callback captures
// a bare this, so it must be unregistered before the object goes.
AchievementsScreen::~AchievementsScreen() {
    if (_detailsListener) ProfileProxy::instance().removeListener(std::string(ProfileProxy::PROFILE_DETAILS_KEY), _detailsListener);
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    if (_scroll) _scroll->removeScrollControll();
}

void AchievementsScreen::prepareForTransitionIn() {
    _orientationListener = OrientationChangeListener::orientationChanged().add(
        [this] {
            // The header comes first because displayList places the content by the new header's
            // bottom edge.
            buildHeader();
            displayList();
        },
        _lifetime);
}

void AchievementsScreen::prepareForTransitionAsComplete() {
    // Until this is set, displayList returns at once, so a list that arrives during the transition
    // is only stored. The flag stays set afterwards, and later lists are drawn immediately.
    _transitionComplete = true;
    displayList();
}

void AchievementsScreen::prepareForTransitionOut() { _orientationListener.disconnect(); }

void AchievementsScreen::destroy() {
    // Whatever is released here is also reset, so the destructor finds nothing left to unregister.
    onRemoved();
    if (_detailsListener) ProfileProxy::instance().removeListener(std::string(ProfileProxy::PROFILE_DETAILS_KEY), _detailsListener);
    _detailsListener.reset();
}

void AchievementsScreen::setAchievementsList(const Value& achievements) {
    // Anything but a list leaves the current slots, or the loading wheel, in place. An empty list
    // is accepted: it removes the wheel and shows no slots.
    if (!achievements.isList()) {
        Logger::warn("[AchievementsScreen]", "no achievement list for " + _profileId);
        return;
    }
    _achievements = achievements;
    _hasList = true;
    displayList();
}

double AchievementsScreen::headerBottom() const { return _header ? _header->y() + _header->height() : 0; }

void AchievementsScreen::onAdded() {
    if (!_built) build();
    // Does nothing on a first arrival without a list, since displayList attaches the scroll later.
    // On a return to the stage it restores the one that onRemoved dropped.
    attachScroll();
    if (DeviceUtil::isAndroid()) {
        // No list rests at -1, so the first frame after arriving updates the slots even when the
        // scroll position is unchanged.
        _lastWindowTop = -1;
        _frameListener = addEventListener(DisplayEventType::ENTER_FRAME, [this] { updateVisibleSlots(); }, _lifetime);
    }
    // One registration at a time; onRemoved resets the pointer, which lets the next arrival
    // register again.
    if (!_backCallback) {
        _backCallback = NativeApplicationBackButtonUtil::makeCallback([this](Event&) { back(); });
        NativeApplicationBackButtonUtil::registerBackCallback(_backCallback);
    }
}

void AchievementsScreen::onRemoved() {
    _frameListener.disconnect();
    if (_scroll) _scroll->removeScrollControll();
    _scroll.reset();
    if (_backCallback) NativeApplicationBackButtonUtil::unregisterBackCallback(_backCallback);
    _backCallback.reset();
}

void AchievementsScreen::buildHeader() {
    // Ending the old header's lifetime first drops what was tied to it before the new header takes
    // over the same member.
    _headerLife.end();
    if (_header) UIUtils::removeFromParent(_header);
    _header = MoreHeader::createForScreen([this] { back(); }, _headerLife);
    if (ITranslationManager* t = UIUtils::translationManager())
        t->setText(_header->headerText(), "ACHIEVEMENTS_TITLE", {}, true, true, true);
    addChild(_header);
}

void AchievementsScreen::build() {
    _built = true;
    const double ratio = UIUtils::widthScaleRatio;
    buildHeader();
    _content = std::make_shared<Sprite>();
    _content->setScaleX(ratio);
    _content->setScaleY(ratio);
    _content->setY(headerBottom());
    // Index 0 puts the content behind the header, so slots scroll underneath it.
    addChildAt(_content, 0);
    // A list set before the screen reached the stage needs no wheel.
    if (!_hasList) {
        _wheel = LoadingAnimationFactory::getLoadingWheel(true);
        _wheel->setX(UIUtils::stageWidth() / 2.0);
        _wheel->setY(UIUtils::stageHeight() / 2.0);
        UIUtils::scaleToFit(*_wheel);
        addChild(_wheel);
    }
    if (MobileDeviceUtil::isIOSWithSafeArea())
        addChild(UIUtils::createIPhoneXPaddingShape(0, UIUtils::stageWidth(), MobileDeviceUtil::getPossibleTopOffset(),
                                                    GenericScreen::SAFE_AREA_COLOR));
    // With the details already cached no listener is set, and the list then comes only from an
    // outside call to setAchievementsList.
    if (!ProfileProxy::instance().getProfileDetails(_profileId)) waitForDetails();
}

void AchievementsScreen::waitForDetails() {
    _detailsListener = ProfileProxy::instance().listen(std::string(ProfileProxy::PROFILE_DETAILS_KEY),
                                                       [this] { onDetailsStored(); }, false, &_lifetime);
}

void AchievementsScreen::onDetailsStored() {
    const ProfileDetailsPtr details = ProfileProxy::instance().getProfileDetails(_profileId);
    // The stored details may belong to another player; the listener stays until this profile's are
    // there.
    if (!details) return;
    // Removed before the list is handed on, so later changes to the details do not redraw the
    // screen through this path.
    ProfileProxy::instance().removeListener(std::string(ProfileProxy::PROFILE_DETAILS_KEY), _detailsListener);
    _detailsListener.reset();
    setAchievementsList(details->getAchievements());
}

void AchievementsScreen::displayList() {
    // Several callers arrive here in no fixed order. Those that come too early return, and the one
    // that completes the conditions draws.
    if (!_transitionComplete || !_hasList || !_content) return;
    if (_wheel) {
        ReflectionUtils::stopChildren(*_wheel);
        UIUtils::removeFromParent(_wheel);
        _wheel.reset();
    }
    if (_scroll) _scroll->removeScrollControll();
    _scroll.reset();
    if (_list) UIUtils::removeFromParent(_list);
    _slots.clear();
    _list = std::make_shared<Sprite>();
    _list->setMouseChildren(false);
    _list->setMouseEnabled(false);
    double y = PADDING_LIST_TOP;
    for (std::size_t i = 0; i < _achievements.size(); ++i) {
        MovieClipPtr slot = ClipLibrary::instance().create(SLOT_LINKAGE);
        // A slot that cannot be created leaves no gap, because y advances only after one is added.
        // With slots 100 high and a gap of 10, each next slot starts 110 lower.
        if (!slot) continue;
        fillSlot(*slot, _achievements.at(i));
        slot->setY(y);
        _list->addChild(slot);
        // The first slot's pitch stands for all of them as the margin in updateVisibleSlots.
        if (_slots.empty()) _slotPitch = slot->height() + SLOT_GAP;
        y += slot->height() + SLOT_GAP;
        _slots.push_back(slot);
    }
    _content->addChild(_list);
    // Read again here because an orientation change may have replaced the header since build.
    _content->setY(headerBottom());
    placeContent();
    // Forces a visibility update for the new slots even if the scroll position stays the same.
    _lastWindowTop = -1;
    // Off the stage the scroll is left to onAdded.
    if (stage()) attachScroll();
}

void AchievementsScreen::placeContent() {
    if (!_content || !_list) return;
    // The list's width is in content units and must be scaled to compare with the stage: a list
    // 400 wide at scale 2 on a stage of 1000 starts at (1000 - 800) / 2 = 100.
    _content->setX(DeviceUtil::isTablet() ? (UIUtils::stageWidth() - _list->width() * _content->scaleX()) / 2 : 0);
}

void AchievementsScreen::attachScroll() {
    if (!_content || !_list) return;
    // The old controller is detached first, so that two never drive the same content.
    if (_scroll) _scroll->removeScrollControll();
    _scroll = std::make_shared<ScrollController>();
    MobileUIUtils::setupVerticalScrollController(*_scroll, _content,
                                                 std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()),
                                                 headerBottom(), true, 0, SCROLL_PADDING);
}

void AchievementsScreen::updateVisibleSlots() {
    if (!_scroll || _slots.empty() || !_content) return;
    const double top = _scroll->scrollPosition().y;
    // Runs on every frame, so an unmoved list costs only this comparison.
    if (top == _lastWindowTop) return;
    _lastWindowTop = top;
    const double scale = _content->scaleY() > 0 ? _content->scaleY() : 1;
    // The scroll position is compared with slot positions directly, so only the stage height is
    // converted. A stage of 1136 with the header ending at 136 and scale 2 gives a window of 500:
    // at top 300 it ends at 800.
    const double bottom = top + (UIUtils::stageHeight() - headerBottom()) / scale;
    // The one-pitch margin shows slots slightly before they enter. For a window from 300 to 800,
    // height 100 and pitch 110, slots with y from 190 to 810 stay visible.
    for (const MovieClipPtr& slot : _slots)
        slot->setVisible(slot->y() + _slotPitch >= top && slot->y() + slot->height() - _slotPitch <= bottom);
}

void AchievementsScreen::fillSlot(MovieClip& slot, const Value& achievement) {
    // 1. The title, then the description with its value.
    auto title = slot.getDescendantAs<TextField>("title");
    write(title, AchievementController::titleOf(achievement));
    if (title) UIUtils::reduceFontSizeIfWidthTooBig(title);
    auto description = slot.getDescendantAs<TextField>("description");
    write(description, withFirstValue(translated(achievement.get("description").toText()),
                                      numberText(achievement.get("value"))));
    // Shrinking has to follow the writing, since it depends on the text's height.
    if (description) UIUtils::reduceFontSizeIfHeightTooBig(description);
    // 2. The built-in picture; none for a name without one.
    auto image = std::dynamic_pointer_cast<MovieClip>(slot.getChildByName("image"));
    if (image) image->gotoAndStop(LOCKED_LABEL);
    auto holder = image ? std::dynamic_pointer_cast<DisplayObjectContainer>(image->getChildByName("imageContainer")) : nullptr;
    if (holder) {
        // Emptied first, so a name without a built-in picture leaves the holder blank.
        holder->removeChildren();
        const auto name = ImageBundler::nameForImageFile(achievement.get("image").toText());
        if (BitmapDataPtr picture = name ? ImageBundler::getImage(*name) : nullptr) {
            auto bitmap = std::make_shared<Bitmap>(picture, true);
            bitmap->setWidth(PICTURE_SIZE);
            bitmap->setHeight(PICTURE_SIZE);
            holder->addChild(bitmap);
        }
    }
    auto percent = image ? image->getDescendantAs<TextField>("percent") : nullptr;
    auto progress = slot.getDescendantAs<TextField>("progress");
    // Cleared before any branch, so completed and unstarted achievements show neither percentage
    // nor progress.
    write(percent, "");
    write(progress, "");
    // A completed achievement gets full opacity and skips the progress texts, even if it is also
    // marked as started.
    if (achievement.get("completed").toBool()) {
        if (holder) holder->setAlpha(1);
        return;
    }
    // 3. Progress towards the goal, or the best so far.
    if (achievement.get("started").toBool()) {
        const Value& done = achievement.get("progress");
        if (achievement.get("maxType").toBool()) {
            const double goal = achievement.get("goal").toNumber();
            // A goal of 0 counts as 0 percent instead of dividing by it. Progress 2 of 3 gives
            // 66.67, which the cast cuts to 66, and the text beside it reads "2/3".
            const double share = goal != 0 ? 100 * done.toNumber() / goal : 0;
            const auto whole = std::isfinite(share) ? static_cast<std::int64_t>(share) : 0;
            write(percent, UIUtils::formatPercent(whole));
            write(progress, numberText(done) + "/" + numberText(achievement.get("goal")));
        } else {
            // Without maxType there is no share to show, so the percentage stays blank and only
            // the best value is written.
            write(progress, withFirstValue(translated("BEST_LABEL"), numberText(done)));
        }
        if (progress) UIUtils::reduceFontSizeIfWidthTooBig(progress);
    }
    // Reached by started and unstarted achievements alike; both are dimmed.
    if (holder) holder->setAlpha(UNEARNED_ALPHA);
}

// Shared by the header's button and the device's back callback. Without a screen manager only the
// click is heard.
void AchievementsScreen::back() {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
    if (IScreenManager* screens = IScreenManager::installed()) screens->showPreviousScreen();
}

}  // namespace qx
