// The party details laid out for a party and refreshed from it: the band, the rounds and
// requirements, the name, time, rewards and rank, the grand-winner button, and the footer widened
// on a tablet.
#include "party/hub/PartyDetailsScreen.h"
#include "party/hub/PartyScreenHelpers.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "core/native/DeviceUtil.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/value/ClassName.h"
#include "party/badges/BadgeConfig.h"
#include "party/badges/PartyBadge.h"
#include "party/hub/IPartyPackBanner.h"
#include "party/hub/PartyRoundsPopupViews.h"
#include "party/logic/PartyViewTextUtils.h"
#include "party/round/RewardView.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "ui/FontManager.h"
#include "ui/UIColor.h"
#include "ui/IPartyBadgeView.h"
#include "ui/ISoundManager.h"
#include "ui/IScreenManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/generic/ProfilePicture.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

using party_screens::player;
using party_screens::screenManager;
using party_screens::setKey;
using party_screens::stageWidthInDesign;

// The width a centred text of the field may take: the field's, less what reaches under the
// shown neighbour at its right (the bell), on both sides so that the text stays centred.
double widthClearOf(const TextField& field, const DisplayObjectPtr& neighbour) {
    constexpr double GAP = 16;
    // The 4 keeps the text a little short of its box; the wider name box in updateEventDisplay
    // gives up the same 4.
    double width = field.width() - 4;
    if (!neighbour || !neighbour->visible() || neighbour->parent() != field.parent()) return width;
    const Rectangle box = neighbour->getBounds(field.parent());
    // Only a neighbour that overlaps the field vertically takes room from it; one fully above or
    // below leaves the width alone.
    const bool beside = box.y < field.y() + field.height() && box.bottom() > field.y();
    // How far the field runs under the neighbour and its gap. A field at 100 with width 440 ends
    // at 540; with a bell at 520 the reach is 540 - 504 = 36. Taken off both sides, that leaves
    // 440 - 72 = 368.
    const double reach = field.x() + field.width() - (box.x - GAP);
    if (beside && reach > 0) width = std::min(width, field.width() - 2 * reach);
    return std::max(0.0, width);
}

// The name's room beside the bell: up to this far before it, from this far inside the content.
constexpr double NAME_BELL_GAP = 16;
constexpr double NAME_MARGIN = 24;

// The room an amount's text keeps before the "+" after it, as the badge keeps before the first.
constexpr double AMOUNT_PLUS_GAP = 10;

// The amount fields of a reward widget that a "+" follows, each with how far its text reaches
// into the room it keeps before that "+" (none or less: it keeps it).
std::vector<std::pair<std::shared_ptr<TextField>, double>> amountsBeforePlus(const MovieClip& widget) {
    std::vector<std::pair<std::shared_ptr<TextField>, double>> amounts;
    for (const char* name : {"rewardAmount", "secondRewardAmount"}) {
        auto field = std::dynamic_pointer_cast<TextField>(widget.getChildByName(name));
        // The metrics of the first line tell where the text really lies in its box, whatever its
        // alignment. A hidden field or one without a line is left out.
        const auto line = field && field->visible() ? field->getLineMetrics(0) : std::nullopt;
        if (!line) continue;
        DisplayObjectPtr plus;
        // Finds the nearest visible divider at or to the right of the field, so that each amount
        // is measured against its own "+" and not a later one.
        for (const char* divider : {"plusDivider1", "plusDivider2"})
            if (auto d = widget.getChildByName(divider); d && d->visible() && d->x() >= field->x() && (!plus || d->x() < plus->x()))
                plus = d;
        // Positive when the text comes too close. A field at 50 whose line starts 10 in and is 60
        // wide needs room up to 130 with the gap; a "+" starting at 124 gives 6.
        if (plus)
            amounts.emplace_back(field, field->x() + line->x + line->width + AMOUNT_PLUS_GAP - plus->getBounds(&widget).left());
    }
    return amounts;
}

// An amount set against the "+" after it reads as part of the next reward: in every rank's
// widget the amounts and the pieces left of them move left by as much as the widest amount
// needs, so that its text keeps its room from the "+" and the ranks keep their columns.
void keepAmountsClearOfPlus(const std::vector<MovieClipPtr>& widgets) {
    // Starting from 0 makes amounts that already keep their room count for nothing. One shift for
    // all widgets, not one for each, is what keeps the columns aligned between ranks.
    double shift = 0;
    for (const MovieClipPtr& widget : widgets)
        if (widget)
            for (const auto& amount : amountsBeforePlus(*widget)) shift = std::max(shift, amount.second);
    if (shift <= 0) return;
    for (const MovieClipPtr& widget : widgets) {
        if (!widget) continue;
        // The list is complete before anything moves, so moving one amount does not change which
        // others are handled. A piece left of both listed amounts moves once for each of them.
        for (const auto& amount : amountsBeforePlus(*widget)) {
            const std::shared_ptr<TextField>& field = amount.first;
            // The old position is kept because the pieces are compared with it. The field itself
            // is skipped in the loop and moved last, so it moves just once for its own entry.
            const double left = field->x();
            for (std::string_view piece : RewardView::LAYOUT_PIECE_NAMES)
                if (auto other = widget->getChildByName(piece); other && other != field && other->x() < left)
                    other->setX(other->x() - shift);
            field->setX(left - shift);
        }
    }
}

// Cuts the text with "..." until it fits the width.
void setCutText(const std::shared_ptr<TextField>& field, const std::string& text, double width) {
    if (!field) return;
    FontManager::setFormatedText(field, text);
    // A text that fits is left whole, without dots.
    if (field->textWidth() <= width) return;
    std::string cut = text;
    while (!cut.empty()) {
        // Drops one UTF-8 character.
        do cut.pop_back();
        while (!cut.empty() && (static_cast<unsigned char>(cut.back()) & 0xC0) == 0x80);
        if (!cut.empty()) cut.pop_back();
        // The dots are part of what is measured, so the result fits together with them. If even
        // the dots alone are too wide, they stay as the text when the loop ends.
        FontManager::setFormatedText(field, cut + "...");
        if (field->textWidth() <= width) return;
    }
}

}  // namespace

// --- Laying out a party

void PartyDetailsScreen::setEvent(const PartyPtr& party) {
    // The opening animation belongs to the first layout only, and not to one that follows a
    // rebuild. Both flags are used up here, before the check for a null party, so a first call
    // without a party spends the chance too.
    const bool animate = _firstSetupPending && !_rebuilding;
    _firstSetupPending = false;
    _rebuilding = false;
    _party = party;
    if (!_party) {
        updateEventDisplay();
        return;
    }
    // The strip is made once and kept. It starts hidden at the bottom of the child list, and the
    // path without animation shows it at the end of this method.
    if (MobileDeviceUtil::isIOSWithSafeArea() && !_safeAreaStrip) {
        _safeAreaStrip = UIUtils::createIPhoneXPaddingShape(MobileDeviceUtil::getPossibleTopOffset(), UIUtils::stageWidth(),
                                                            MobileDeviceUtil::getPossibleTopOffset(), _party->color());
        _safeAreaStrip->setVisible(false);
        addChildAt(_safeAreaStrip, 0);
    }
    checkPackBanner();
    const bool large = _party->hasLimitedRounds() || _party->hasRequirements();
    // The sections below the band move with its height: down by 40 for the large band, up by 30
    // for the small one. Each y is computed from the stored base, so a base of 300 gives 340 or
    // 270 however often a party is set.
    const double shift = large ? 40 : -30;
    if (auto rank = _scrollContainer->getDescendant("scrollContent.rankSprite")) rank->setY(_rankSpriteY + shift);
    if (auto rewards = _scrollContainer->getDescendant("scrollContent.rewardSection")) rewards->setY(_rewardSectionY + shift);
    if (auto button = _scrollContainer->getDescendant("scrollContent.viewLeaderboardButton"))
        button->setY(_leaderboardButtonY + shift);

    double width = 640;
    if (DeviceUtil::isTablet()) {
        ScreenManager* screens = screenManager();
        const DisplayObjectPtr previous = screens ? screens->getPreviousScreen() : nullptr;
        const bool fromList = previous && ClassName::implements(*previous, "PartyListScreen");
        // 0 wide only while the opening animation, which needs the list's grown row, is due.
        width = animate && _transitionShape && fromList ? 0 : stageWidthInDesign();
    }
    drawBand(width);
    setHeaderColor(_party->color());
    // This picks the frame of the content and the badge's holder, so it must come before the badge
    // is set and before updateEventDisplay looks up fields in that frame.
    setupRoundsAndRequirements();
    _shownBadge = std::make_shared<PartyBadge>(_party->badgeId(), 0, 0);
    if (_badgeView) _badgeView->setBadge(_shownBadge);
    updateEventDisplay();

    // The resting positions and the scroller below are set directly only when no animation runs.
    if (animate && _transitionShape) {
        runOpeningAnimation();
        return;
    }
    if (_safeAreaStrip) {
        _safeAreaStrip->setVisible(true);
        _safeAreaStrip->setY(0);
    }
    _view->setY(MobileDeviceUtil::getPossibleTopOffset());
    if (_footer) _footer->setY(_footerY);
    addScroller();
}

// Draws the band and the white cover for the current party at the given width; a width of 0 leaves
// both empty. The white cover must already exist. Calling it again redraws the same shapes instead
// of adding new ones.
void PartyDetailsScreen::drawBand(double width) {
    auto background = _topSection ? _topSection->getDescendantAs<DisplayObjectContainer>("background") : nullptr;
    if (!background || !_party) return;
    // The drawn background is emptied once and replaced by a shape of our own, which can then be
    // cleared and filled again for another colour, width or height.
    if (!_band) {
        if (auto drawn = std::dynamic_pointer_cast<Sprite>(background)) drawn->graphics().clear();
        UIUtils::removeChildren(*background);
        _band = std::make_shared<Shape>();
        _band->setName("partyColor");
        background->addChild(_band);
    }
    const double height = getHeaderHeight(*_party);
    Graphics& g = _band->graphics();
    g.clear();
    g.beginFill(_party->color());
    // From the top of the header bar, which lies over the band.
    g.drawRect(0, -HEADER_BAR_HEIGHT, width, height);
    g.endFill();
    Graphics& cover = _whiteCover->graphics();
    cover.clear();
    cover.beginFill(0xFFFFFF);
    cover.drawRect(0, 0, width, height);
    cover.endFill();
    _whiteCover->setX(background->x());
    // The cover starts exactly where the band ends. A band 460 high drawn from -100 reaches 360,
    // so the cover lies 360 below the top section's y.
    _whiteCover->setY((_topSection ? _topSection->y() : 0) + height - HEADER_BAR_HEIGHT);
}

void PartyDetailsScreen::moveBadgeView(const std::shared_ptr<DisplayObjectContainer>& holder) {
    // With the same holder the existing view stays, so a repeated layout does not rebuild it. A
    // missing holder also leaves the badge where it is.
    if (!holder || holder == _badgeHolder) return;
    if (_badgeView) _badgeView->setBadge(nullptr);
    _badgeHolder = holder;
    _badgeView = PartyRoundsPopupViews::makeBadgeView(holder);
    // During the first layout there is no badge yet; setEvent creates it after the holder is
    // chosen and hands it to the view itself.
    if (_badgeView && _shownBadge) _badgeView->setBadge(_shownBadge);
}

void PartyDetailsScreen::setupRoundsAndRequirements() {
    if (!_party || !_content) return;
    auto description = _content->getChildByName("playlistText");
    const bool limited = _party->hasLimitedRounds();
    const bool requirements = _party->hasRequirements();
    if (!limited && !requirements) {
        _content->gotoAndStop("regular");
        moveBadgeView(_content->getDescendantAs<DisplayObjectContainer>("badgeContainer"));
        if (_rules) _rules->setVisible(false);
        // With no rules strip to make room for, the description moves up by 70. It is placed from
        // its stored y in both cases, so switching between parties does not add up.
        if (description) description->setY(_descriptionY - 70);
        return;
    }
    if (description) description->setY(_descriptionY);
    if (!_rules) return;
    _rules->setVisible(true);
    // Three frames cover limited rounds, requirements or both; the case with neither has returned
    // above. The strip's children are looked up only after the frame is set.
    _rules->gotoAndStop(limited && requirements ? "requirementsRounds" : limited ? "rounds" : "requirements");
    auto rulesText = _rules->getDescendantAs<TextField>("rulesText");
    DisplayObjectPtr leadingIcon;
    if (requirements) {
        setKey(rulesText, "PARTY_NEEDS_BADGE_TITLE", {}, false);
        if (rulesText) rulesText->setAutoSize(TextAutoSize::Left);
        const PartyRequirements& needs = _party->requirements();
        auto badgeIcon = _rules->getChildByName("badgeIcon");
        auto vipIcon = _rules->getChildByName("vipIcon");
        // Badges go before VIP here: a party that requires both gets the badge layout and the
        // badge icon. The footer tests them the other way round.
        if (!needs.badges().empty()) {
            _content->gotoAndStop("badgeOnly");
            moveBadgeView(_content->getDescendantAs<DisplayObjectContainer>("badgeOnly.badge"));
            const std::uint32_t stroke = BadgeConfig::getStrokeColor(_party->badgeId());
            for (const char* strap : {"strap1", "strap2"})
                if (auto s = _content->getChildByName(strap)) {
                    UIUtils::applyTint(*s, stroke, 1);
                    s->setAlpha(0.4);
                }
            if (auto bg = _content->getDescendant("badgeOnly.bg")) UIUtils::applyTint(*bg, stroke, 1);
            // The strip's badge view is made anew at each layout, because the icon it draws in
            // comes from the frame just set.
            if (_rulesBadgeView) _rulesBadgeView->setBadge(nullptr);
            _rulesBadgeView = PartyRoundsPopupViews::makeBadgeView(std::dynamic_pointer_cast<DisplayObjectContainer>(badgeIcon));
            if (_rulesBadgeView) _rulesBadgeView->setBadge(std::make_shared<PartyBadge>(_party->badgeId(), 0, 0));
            if (badgeIcon) badgeIcon->setVisible(true);
            if (vipIcon) vipIcon->setVisible(false);
            leadingIcon = badgeIcon;
        } else if (needs.vipStatus()) {
            _content->gotoAndStop("vip");
            moveBadgeView(_content->getDescendantAs<DisplayObjectContainer>("vipBadge.badge.badge"));
            if (auto bg = _content->getDescendant("vipBadge.badge.bg")) UIUtils::applyTint(*bg, 0xFEE93B, 1);
            if (badgeIcon) badgeIcon->setVisible(false);
            if (vipIcon) vipIcon->setVisible(true);
            leadingIcon = vipIcon;
        }
    }
    if (limited) {
        auto boostText = _rules->getDescendantAs<TextField>("boostText");
        setKey(boostText, "FREE_FOR_ALL", {}, false);
        if (boostText) boostText->setAutoSize(TextAutoSize::Left);
        auto speedster = _rules->getChildByName("speedsterIcon");
        // Only a strip with both parts needs fitting together: the requirement text and its icon
        // are moved up to the speedster icon, and then the whole strip is placed.
        if (requirements && leadingIcon && rulesText && speedster && boostText) {
            UIColor::setTextColor(*rulesText, 0xFFFFFF);
            rulesText->setAlpha(1);
            const double textEnd = rulesText->x() + rulesText->textWidth();
            // Puts the end of the text 20 before the speedster icon. Text at 100 and 180 wide ends
            // at 280; with the icon at 340, dx is 40. On a second run with the same text dx is 0,
            // so nothing drifts.
            const double dx = speedster->x() - 20 - textEnd;
            rulesText->setX(rulesText->x() + dx);
            leadingIcon->setX(leadingIcon->x() + dx);
            // The bounds are taken in the strip's own coordinates after the icon has moved, so the
            // strip's earlier x has no effect on the result.
            const double left = leadingIcon->getBounds(_rules.get()).x;
            const double w = boostText->x() + boostText->textWidth() - left;
            // Centres the visible line in 640 and then moves it 40 further left. With left at 90
            // and w at 440, x is 100 - 90 - 40 = -30, so the line starts at 60 instead of 100.
            _rules->setX((640 - w) / 2 - left - 40);
        }
    }
}

// --- Refreshing

void PartyDetailsScreen::updateEventDisplay() {
    // Without a party the top section is hidden and nothing else is touched, so the rest of this
    // method can rely on having one.
    if (!_party) {
        if (_topSection) _topSection->setVisible(false);
        return;
    }
    if (_topSection) _topSection->setVisible(true);
    // The name is cut clear of the bell beside it.
    if (auto name = _content ? _content->getDescendantAs<TextField>("nameText") : nullptr) {
        // The drawn box is stored once, because the code below may move and widen the field. Every
        // refresh starts again from it, so a long name does not affect the place of the next one.
        if (!_nameBox) _nameBox = Rectangle{name->x(), name->y(), name->width(), name->height()};
        name->setX(_nameBox->x);
        name->setWidth(_nameBox->width);
        const DisplayObjectPtr bell = _content->getChildByName("notificationToggle");
        const double centred = widthClearOf(*name, bell);
        double width = centred;
        // The full name is set first so that its real width can be compared with the centred room.
        FontManager::setFormatedText(name, _party->name());
        // A name longer than the room centred between the bell and its mirror takes the room
        // from the margin up to the bell, centred in it.
        if (name->textWidth() > centred && bell && bell->visible() && bell->parent() == name->parent()) {
            const double right = bell->getBounds(name->parent()).x - NAME_BELL_GAP;
            const double left = std::min(_nameBox->x, NAME_MARGIN);
            // The wider box is used only if it gains room after its own 4 is taken off. With a box
            // at 100, width 440 and a bell at 520, the centred room is 368; the box from 24 to 504
            // is 480 wide and allows 476.
            if (right - left > centred + 4) {
                name->setX(left);
                name->setWidth(right - left);
                width = right - left - 4;
            }
        }
        setCutText(name, _party->name(), width);
    }
    updateTimeDisplay();
    if (auto description = _content ? _content->getDescendantAs<TextField>("playlistText") : nullptr) {
        FontManager::setFormatedText(description, _party->description());
        // The line limit also bounds how far down the grand-winner button can go, since that
        // button is placed from the height of this text.
        UIUtils::limitTextFieldLineCount(description, 5);
    }
    updateNotify();

    static constexpr const char* ORDINALS[] = {"firstText", "secondText", "thirdText"};
    std::vector<MovieClipPtr> widgets;
    for (int rank = 1; rank <= 3; ++rank) {
        const std::string base = "scrollContent.rewardSection.";
        const PartyRewardResult result = _party->getRewardResultForRank(rank);
        widgets.push_back(_scrollContainer->getDescendantAs<MovieClip>(base + "reward_" + std::to_string(rank)));
        RewardView::showRewards(&result, widgets.back());
        if (auto field = _scrollContainer->getDescendantAs<TextField>(base + ORDINALS[rank - 1]))
            FontManager::setFormatedText(field, PartyViewTextUtils::getTranslatedOrdinal(rank));
    }
    // Runs after all three widgets are filled, because the shift depends on the widest amount
    // among them.
    keepAmountsClearOfPlus(widgets);

    const std::string state = _party->getState();
    auto rank = _scrollContainer->getDescendant("scrollContent.rankSprite");
    auto leaderboardButton = _scrollContainer->getDescendant("scrollContent.viewLeaderboardButton");
    auto rewardSection = _scrollContainer->getDescendant("scrollContent.rewardSection");
    // Only a running party in which the player has a rank shows the rank row; a running party
    // without a rank shows the top-three rewards.
    if (state == Party::STATE_CURRENT) {
        if (_footer) _footer->setVisible(true);
        if (_party->myRank() == -1) {
            if (rank) rank->setVisible(false);
            if (leaderboardButton) leaderboardButton->setVisible(false);
            if (rewardSection) rewardSection->setVisible(true);
            updateFooter();
        } else {
            updateFooter();
            updateRankRow();
        }
    } else {
        // In the other states the rewards stay up and the rank row and leaderboard button are
        // hidden. Whether the footer is visible is left to updateFooter, which hides it while
        // waiting or collecting.
        updateFooter();
        if (rewardSection) rewardSection->setVisible(true);
        if (leaderboardButton) leaderboardButton->setVisible(false);
        if (rank) rank->setVisible(false);
    }
    updateGrandWinnerButton();
    // Widening comes last, because it works on the footer frame that updateFooter has chosen and
    // centres fields by the width of their new texts.
    if (DeviceUtil::isTablet()) widenForTablet();
}

// Fills the player's own row and shows it in place of the rewards. It is called only for a running
// party with a rank, so the ordinal is not made from -1.
void PartyDetailsScreen::updateRankRow() {
    auto rank = _scrollContainer->getDescendantAs<MovieClip>("scrollContent.rankSprite");
    if (!rank || !_party) return;
    rank->setVisible(true);
    if (auto picture = rank->getChildByName("profilePicture"); picture && !picture->name().empty()) {
        if (const auto user = player()) {
            ProfilePicture::Clip replaced =
                ProfilePicture::replaceWithQuavixPicture(picture, user->getUserId(), std::nullopt, ProfilePicture::DEFAULT_FRAME);
            if (replaced) {
                // The new picture takes over the name so that the next refresh finds it again. The
                // old one is removed only when it is a different object; otherwise the picture
                // just set would be taken away.
                replaced->setName("profilePicture");
                if (replaced != picture) UIUtils::removeFromParent(picture);
            }
        }
    }
    auto score = rank->getDescendantAs<TextField>("scoreText");
    if (score) {
        FontManager::setFormatedText(score, UIUtils::getFormattedNumber(_party->myTotalScore()));
        // The font is reduced before the points label is placed, since a smaller font changes
        // where the score's text ends.
        UIUtils::reduceFontSizeIfWidthTooBig(score);
        if (auto points = rank->getChildByName("ptsText")) {
            // A right-aligned score ends at its box's edge, any other is taken to end after its
            // text. At x 200 with a box of 120 and text of 60, the label goes to 328 or 268.
            const bool right = score->defaultTextFormat().align == TextAlign::Right;
            const double end = right ? score->x() + score->width() : score->x() + score->textWidth();
            points->setX(end + 8);
        }
    }
    if (auto rankText = rank->getDescendantAs<TextField>("rankText")) {
        FontManager::setFormatedText(rankText, PartyViewTextUtils::getTranslatedOrdinal(_party->myRank()));
        UIUtils::autosize(rankText);
    }
    if (auto button = _scrollContainer->getDescendant("scrollContent.viewLeaderboardButton")) button->setVisible(true);
    if (auto rewards = _scrollContainer->getDescendant("scrollContent.rewardSection")) rewards->setVisible(false);
    setKey(rank->getDescendantAs<TextField>("nameText"), "ME");
    if (_rankRewards) {
        const PartyRewardResult mine = _party->getMyRewardResult();
        _rankRewards->setReward(&mine);
        _rankRewards->adjustXPositions();
    }
}

void PartyDetailsScreen::updateTimeDisplay() {
    auto timer = _content ? _content->getChildByName("shortTimer") : nullptr;
    if (!_party || !timer) return;
    // Before the start the content's timer is hidden; the footer shows the coming start instead.
    if (_party->getState() == Party::STATE_FUTURE) {
        timer->setVisible(false);
        return;
    }
    timer->setVisible(true);
    auto field = _content->getDescendantAs<TextField>("shortTimer.timeText");
    if (!field) return;
    // The field's layout is recorded once, before the first autosizing, and restored before each
    // new text. Otherwise every refresh would start from the size and place the last one left.
    if (_timeTextLayout)
        _timeTextLayout->resetTextField();
    else
        _timeTextLayout.emplace(field, true);
    FontManager::setFormatedText(field, PartyViewTextUtils::getTimeDescription(*_party));
    UIUtils::autosizeAndCenter(field);
}

void PartyDetailsScreen::updateGrandWinnerButton() {
    auto button = _content ? _content->getDescendantAs<MovieClip>("button") : nullptr;
    const PartyGrandWinnerData* data = _party && _party->grandWinnerData() ? &*_party->grandWinnerData() : nullptr;
    if (!button) return;
    // Without grand-winner data the button and its click go, and the scroll content is placed
    // again so that it gives up the button's room.
    if (!data) {
        button->setVisible(false);
        _grandWinnerClick.disconnect();
        placeScrollContent();
        return;
    }
    button->setVisible(true);
    if (auto label = button->getDescendantAs<TextField>("textfield")) {
        FontManager::setFormatedText(label, data->detailsButtonLabel());
        UIUtils::autosize(label);
        UIColor::setTextColor(*label, _party->color());
    }
    if (auto exit = button->getChildByName("exiticon")) UIUtils::applyTint(*exit, _party->color(), 1);
    // The button follows the real height of the description: text at 200 that is 60 high puts it
    // at 286. The description must therefore already hold its new text.
    if (auto description = _content->getDescendantAs<TextField>("playlistText"))
        button->setY(description->y() + description->textHeight() + 4 + 22);
    // The connection is held in a single member that each refresh assigns again. The handler reads
    // the party when clicked, not when connected, so it opens the terms of the party shown at that
    // moment.
    _grandWinnerClick = button->addEventListener(MouseEvent::CLICK, [this] {
        UIUtils::playClick();
        if (_party && _party->grandWinnerData()) PartyRoundsPopupViews::openTermsAddress(_party->grandWinnerData()->externalTermsUrl());
    }, _life);
    placeScrollContent();
}

// Adds up what stands above the scroll content, from 0 each time, so it can be called after any
// change. Grand-winner data adds 77 and a banner its height plus 20: with a banner 150 high, y is
// 247.
void PartyDetailsScreen::placeScrollContent() {
    if (!_scrollContent) return;
    double y = 0;
    if (_party && _party->grandWinnerData()) y += GRAND_WINNER_HEIGHT;
    if (_banner && _banner->clip()) {
        // The banner's background is preferred as the measure of its height; the whole clip counts
        // only when there is no such child.
        auto bg = _banner->clip()->getChildByName("bg");
        y += (bg ? bg->height() : _banner->clip()->height()) + 20;
    }
    _scrollContent->setY(y);
}

// --- Tablets

void PartyDetailsScreen::widenForTablet() {
    if (!_footer) return;
    const double ratio = UIUtils::widthScaleRatio;
    // The margin of 40 is taken off in stage pixels before the conversion to design units. A stage
    // 1536 wide at a ratio of 2 gives a button of 748.
    const double target = (UIUtils::stageWidth() - 40) / ratio;
    auto button = std::dynamic_pointer_cast<DisplayObjectContainer>(_footer->getChildByName("playButton"));
    // Rows without a visible play button widen the VIP button instead, if the frame has one.
    if (!button || !button->visible()) button = std::dynamic_pointer_cast<DisplayObjectContainer>(_footer->getChildByName("vipButton"));
    if (button && button->numChildren() > 0) {
        DisplayObjectPtr background = button->getChildAt(0);
        const double growth = target - background->width();
        // A button that already has the target width is left alone. Without this test, each
        // refresh could push its children further to the right.
        if (std::abs(growth) > 0.5) {
            background->setWidth(target);
            // Child 0 is the background that was just widened; the others move by half the growth,
            // so a growth of 100 moves them 50 and they keep their place around the middle.
            for (int i = 1; i < button->numChildren(); ++i) {
                DisplayObjectPtr child = button->getChildAt(i);
                child->setX(child->x() + growth / 2);
            }
            button->setX((stageWidthInDesign() - target) / 2);
        }
    }
    if (_footer->numChildren() > 0) _footer->getChildAt(0)->setWidth(stageWidthInDesign());
    if (auto shadow = _footer->getChildByName("shadow")) shadow->setWidth(stageWidthInDesign());
    // These fields are centred again because the footer is now wider than the 640 they were laid
    // out for. Names that the current frame lacks are skipped.
    for (const char* name : {"importantText", "roundsText", "textfield", "timeDisplay"})
        if (auto child = _footer->getChildByName(name)) child->setX((stageWidthInDesign() - child->width()) / 2);
}


}  // namespace qx
