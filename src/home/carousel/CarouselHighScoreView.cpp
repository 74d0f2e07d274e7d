/*
 * Shows the player's picture, weekly score and badge, and sends a tap to the achievements or the
 * profile by its horizontal position. Construction writes the texts and the picture and listens
 * for picture changes until the slide is destroyed. Setting up registers the score field, listens
 * for profile updates and chooses the look, and tearing down undoes the registration and that
 * listener. The two lifetimes keep these two sets of listeners apart.
 */
#include "home/carousel/CarouselHighScoreView.h"

#include <algorithm>

#include "app/Game.h"
#include "home/carousel/CarouselController.h"
#include "home/carousel/CarouselSlideFactory.h"
#include "results/BestWeeklyScoreUIManager.h"
#include "server/IAchievementController.h"
#include "server/IPartyService.h"
#include "server/ProfileService.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/IPartyBadgeViewFactory.h"
#include "ui/IProfileController.h"
#include "ui/ISoundManager.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"
#include "ui/generic/ProfilePicture.h"
#include "ui/helpers/ClipPulseHelper.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(CarouselHighScoreView, "home.carousel",
                                 qx::carouselSlideFactory<qx::CarouselHighScoreView>());

namespace qx {

namespace {

std::shared_ptr<User> player() { return SessionProxy::exists() ? SessionProxy::instance().currentUser() : nullptr; }

bool within(double x, const DisplayObjectPtr& part, const DisplayObject* space) {
    if (!part) return false;
    // The box is measured in the given space, the same one the tap's x belongs to. Only the
    // horizontal range counts, edges included.
    const Rectangle box = part->getBounds(space);
    return x >= box.x && x <= box.x + box.width;
}

}  // namespace

CarouselHighScoreView::CarouselHighScoreView(CarouselViewInfoPtr info)
    : CarouselSlide(std::move(info), "carousel_ProfileSlot") {
    art()->gotoAndStop(1);
    if (auto label = textPart("weeklyHighScore")) {
        // Taken before the first writeTexts, which moves the title; later layouts all start from
        // these values.
        _titleY = label->y();
        _titleHeight = label->height();
    }
    writeTexts();
    replacePicture();
    PictureManager::myProfilePictureChanged().add([this] { replacePicture(); }, *_pictureLife);
}

CarouselHighScoreView::~CarouselHighScoreView() {
    // Repeats the removal in tearDown for a slide that is destroyed without one.
    if (auto score = textPart("weeklyHighScorePoints")) BestWeeklyScoreUIManager::removeInstance(score);
}

// Ends the picture-change listener only; the one for profile updates belongs to _stageLife.
void CarouselHighScoreView::destroy() { _pictureLife.reset(); }

void CarouselHighScoreView::writeTexts() {
    auto label = textPart("weeklyHighScore");
    // A title longer than its field (a longer language) takes a second line above, at its size:
    // its last line stays where the one line is drawn.
    if (label) {
        label->setWordWrap(true);
        label->setMultiline(true);
    }
    writeText("weeklyHighScore", "WEEKLY_HIGHSCORE", {}, false, false);
    if (label) {
        const int lines = std::max(1, label->numLines());
        const double extra = label->textHeight() * (lines - 1) / lines;
        label->setY(_titleY - extra);
        label->setHeight(_titleHeight + extra);
    }
    writeText("achievementsButton.text", "SEE_ACHIEVEMENTS", {}, true, false);
    auto score = textPart("weeklyHighScorePoints");
    // Both texts end on the same line.
    if (label && score) score->setY(label->y() + label->textHeight() - score->textHeight());
}

void CarouselHighScoreView::replacePicture() {
    // The old clip is removed first so that repeated changes do not stack pictures.
    if (_pictureClip) {
        if (auto* parent = _pictureClip->parent()) parent->removeChild(_pictureClip);
        _pictureClip.reset();
    }
    DisplayObjectPtr placeholder = part("picture");
    // Without a placeholder there is no clip, and a tap can then only match the button.
    if (!placeholder) return;
    _pictureClip = ProfilePicture::replaceMyPicture(placeholder, std::string(Game::isVip() ? "vipBorder" : "normal"));
    if (_pictureClip) _pictureClip->setMouseEnabled(false);
}

void CarouselHighScoreView::showBadgeIndicators() {
    IPartyService* parties = IPartyService::installed();
    DisplayObjectPtr newTag = part("newTag");
    DisplayObjectPtr upgrade = part("upgradeIcon");
    const bool fresh = parties && parties->userhasObtainedANewBadgeThisSession();
    // A new badge takes precedence, so at most one of the two indicators shows. Without a party
    // service both are hidden.
    const bool upgradable = !fresh && parties && parties->userCanUpgradeABadgeInThisSession();
    if (newTag) {
        if (fresh)
            ClipPulseHelper::setupWithDelay(newTag);
        else
            ClipPulseHelper::stopClipWithDelay(newTag);
        newTag->setVisible(fresh);
    }
    if (upgrade) {
        if (upgradable)
            ClipPulseHelper::setup(upgrade);
        else
            ClipPulseHelper::stopClip(upgrade);
        upgrade->setVisible(upgradable);
    }
}

void CarouselHighScoreView::setUp() {
    if (auto score = textPart("weeklyHighScorePoints")) BestWeeklyScoreUIManager::addInstance(score);
    // Replacing the lifetime drops listeners left from an earlier set-up.
    _stageLife = std::make_unique<Lifetime>();
    ProfileService::updatedMe().add([this](const MyProfileSummaryPtr&) { replacePicture(); }, *_stageLife);
    showBadgeIndicators();
    // The badge view is created once and kept; a later set-up only gives it the current badge, or
    // null without a user.
    if (!_badgeView)
        if (auto holder = std::dynamic_pointer_cast<DisplayObjectContainer>(part("badge")))
            if (IPartyBadgeViewFactory* factory = IPartyBadgeViewFactory::installed()) _badgeView = factory->create(holder);
    if (_badgeView) {
        const auto user = player();
        _badgeView->setBadge(user ? user->getHighestBadge() : nullptr);
    }
    const bool vip = Game::isVip();
    // The frame changes before the texts are written, so that they reach the parts of the look
    // being shown.
    art()->gotoAndStop(vip ? 2 : 1);
    // Each look has a button of its own.
    writeTexts();
    applyTabletWidth();
    applyNotchBand(vip ? VIP_NOTCH_COLOR : NOTCH_COLOR);
}

void CarouselHighScoreView::tearDown() {
    if (auto score = textPart("weeklyHighScorePoints")) BestWeeklyScoreUIManager::removeInstance(score);
    _stageLife.reset();
}

void CarouselHighScoreView::handleClick(const MouseEvent& tap) {
    const double x = tap.localX();
    const bool achievements = within(x, part("achievementsButton"), this);
    // A tap beside both areas does nothing, without sound or tracking. Where the two overlap, the
    // button wins.
    if (!achievements && !within(x, _pictureClip, this)) return;
    if (ISoundManager* sound = UIUtils::soundManager()) sound->play(ISoundManager::SOUND_BUTTON_CLICK);
    if (achievements) {
        if (IAchievementController* controller = IAchievementController::installed()) controller->showAchievements();
    } else if (IProfileController* profiles = IProfileController::installed()) {
        profiles->showUserProfile();
    }
    if (CarouselController* controller = CarouselController::instance()) controller->trackClick(info());
}

}  // namespace qx
