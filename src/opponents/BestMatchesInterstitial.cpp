/*
 * Builds one panel per best match on a horizontally paged layer, with a row of dots that follows
 * the current page. Being added to the stage, an orientation change and a new list from outside
 * end in updateBestMatchesList, which discards the old pages, builds new ones through fillPanel
 * and attaches the layer to the pager again. Click handlers live in _pagesLife, which ends at each
 * rebuild. A press on a challenge button closes the screen and hands the player id to
 * QuizController.
 */
#include "opponents/BestMatchesInterstitial.h"

#include <algorithm>

#include "app/loading/CachedAssetType.h"
#include "core/native/MobileDeviceUtil.h"
#include "core/util/KoreanParticle.h"
#include "core/value/ClassName.h"
#include "opponents/BestMatchesScreen.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "pvp/PvPController.h"
#include "pvp/QuizController.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/scroll/ScrollController.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(BestMatchesInterstitial, "opponents", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::BestMatchesInterstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(BestMatchesInterstitial);

namespace qx {

namespace {

// A value that is not a list gives an empty result, and items of another type are skipped, so
// positions in the result can differ from those in the source.
std::vector<OpponentDetailsPtr> detailsOf(const Value& list) {
    std::vector<OpponentDetailsPtr> out;
    if (const Value::List* items = list.asList())
        for (const Value& item : *items)
            if (auto details = item.as<OpponentDetails>()) out.push_back(details);
    return out;
}

Value availableBestMatches() {
    PvPController* pvp = PvPController::instance();
    return pvp ? pvp->getAvailableBestMatches() : Value::list({});
}

// Replaces the first occurrence only, and returns the text unchanged when there is none. Particles
// are resolved from the end of the inserted text: with "Hi {username}!" and "Ann", the match is at
// 3, the result is "Hi Ann!" and resolving starts at 6.
std::string replaceFirst(std::string text, const std::string& find, const std::string& with) {
    const std::size_t at = text.find(find);
    if (at != std::string::npos) {
        text.replace(at, find.size(), with);
        KoreanParticle::resolveAfter(text, at + with.size());
    }
    return text;
}

}  // namespace

BestMatchesInterstitial::BestMatchesInterstitial(Value interstitialRecord) : InterstitialScreen(std::move(interstitialRecord)) {}

BestMatchesInterstitial::~BestMatchesInterstitial() {
    // Covers a screen that is destroyed without having been taken off the stage first.
    if (_pager) _pager->removeScrollControll();
}

std::string BestMatchesInterstitial::descriptionKey(bool hasPlaylists, bool hasCity) {
    if (!hasPlaylists) return hasCity ? "INTERSTITIAL_BEST_MATCH_NEW_PLAYER" : "INTERSTITIAL_BEST_MATCH_NEW_PLAYER_NO_CITY";
    return hasCity ? "INTERSTITIAL_BEST_MATCH_DESCRIPTION" : "INTERSTITIAL_BEST_MATCH_DESCRIPTION_NO_CITY";
}

void BestMatchesInterstitial::onAddedToStage() {
    InterstitialScreen::onAddedToStage();
    updateBestMatchesList(availableBestMatches());
}

void BestMatchesInterstitial::onOrientationChanged() {
    InterstitialScreen::onOrientationChanged();
    removeChildren();
    // The references go together with the children, so the rebuild below does not try to remove a
    // layer and dots that have already left the screen.
    _closeButton.reset();
    _pageLayer.reset();
    _dots.clear();
    displayTheCloseButton();
    updateBestMatchesList(availableBestMatches());
}

void BestMatchesInterstitial::removedFromStage() {
    _pageListener.disconnect();
    if (_pager) _pager->removeScrollControll();
    InterstitialScreen::removedFromStage();
}

void BestMatchesInterstitial::updateBestMatchesList(const Value& bestMatchesDetails) {
    // 1.
    _pagesLife.end();
    // The old handlers have been ended by now, so replacing the list and panels leaves no click
    // bound to a discarded page.
    _list = detailsOf(bestMatchesDetails);
    for (const auto& dot : _dots) UIUtils::removeFromParent(dot);
    _dots.clear();
    if (_pageLayer) UIUtils::removeFromParent(_pageLayer);
    _panels.clear();
    // 2.
    const double scale = UIUtils::scaleRatio;
    const double stageWidth = UIUtils::stageWidth();
    _pageLayer = std::make_shared<Sprite>();
    _pageLayer->setScaleX(scale);
    _pageLayer->setScaleY(scale);
    _pageLayer->setY(MobileDeviceUtil::getPossibleTopOffset() + LAYER_TOP * scale);
    // Index 0 puts the pages behind whatever the screen already holds, such as the close button.
    addChildAt(_pageLayer, 0);
    // 3.
    for (std::size_t i = 0; i < _list.size(); ++i) {
        // An invisible 1 by 1 shape marks the left edge of each page, so the layer has content
        // there even though the panel itself sits further in.
        auto spacer = std::make_shared<Shape>();
        spacer->graphics().beginFill(0, 0);
        spacer->graphics().drawRect(0, 0, 1, 1);
        spacer->graphics().endFill();
        spacer->setX(static_cast<double>(i) * stageWidth / scale);
        _pageLayer->addChild(spacer);
        auto panel = std::dynamic_pointer_cast<MovieClip>(ClipLibrary::instance().create(PANEL_LINKAGE));
        if (!panel) continue;
        // The layer is scaled, so stage positions are divided by the scale. With a stage 640 wide
        // and a scale of 2, page 1 has its middle at 960 on the stage, which is 480 inside the
        // layer.
        panel->setX((static_cast<double>(i) * stageWidth + stageWidth / 2) / scale);
        panel->setY(PANEL_TOP);
        _pageLayer->addChild(panel);
        fillPanel(panel, _list[i]);
        // A panel the library cannot create is skipped, so _panels may be shorter than _list. Dots
        // and scroll width are therefore counted from _panels.
        _panels.push_back(panel);
    }
    // 9.
    const double dotsY = (_pageLayer->y() + _pageLayer->height() + UIUtils::stageHeight()) / 2;
    for (std::size_t i = 0; i < _panels.size(); ++i) {
        auto dot = ClipLibrary::instance().create(DOT_LINKAGE);
        dot->setScaleX(scale);
        dot->setScaleY(scale);
        dot->setAlpha(0.5);
        dot->setX(BestMatchesScreen::dotX(stageWidth, _panels.size(), i, scale));
        dot->setY(dotsY);
        addChild(dot);
        _dots.push_back(dot);
    }
    if (!_dots.empty()) _dots.front()->setAlpha(1);
    // 10.
    if (!_pager) {
        // The pager is made once and reused by later rebuilds, so the page listener is connected
        // here and not on each rebuild.
        _pager = std::make_shared<ScrollController>();
        _pager->setVerticalScrollingEnabled(false);
        _pager->setDisplayHorizontalScrollbar(false);
        _pager->setPagingEnabled(true);
        _pageListener = _pager->addEventListener(ScrollController::PAGE_CHANGE,
                                                 [this] { showPage(static_cast<int>(_pager->currentPage().x)); });
    } else {
        // Lets go of the previous page layer, which has just been replaced, before the new one is
        // attached.
        _pager->removeScrollControll();
    }
    if (_panels.empty()) return;
    const Rectangle viewport{0, 0, stageWidth, static_cast<double>(UIUtils::stageHeight())};
    // The viewport is in stage units but the area is in the layer's own units. Three pages on a
    // 640 wide stage at scale 2 give a width of 960.
    const Rectangle area{0, 0, static_cast<double>(_panels.size()) * stageWidth / scale, _pageLayer->height() / scale};
    _pager->addScrollControll(_pageLayer, std::static_pointer_cast<DisplayObjectContainer>(shared_from_this()), viewport, area);
}

// Fills one panel from its entry. Parts are looked up by name and most are optional: a missing one
// is passed over and the rest of the panel is still filled.
void BestMatchesInterstitial::fillPanel(const MovieClipPtr& panel, const OpponentDetailsPtr& entry) {
    ITranslationManager* t = UIUtils::translationManager();
    const std::string playerId = entry->getOpponentId().value_or("");
    auto challenge = panel->getDescendantAs<MovieClip>("challengeButton");
    if (challenge) challenge->gotoAndStop(1);
    // 4.
    if (auto frame = panel->getDescendantAs<MovieClip>("pictureFrame")) {
        if (entry->getIsVip()) frame->gotoAndStop("vip");
        if (entry->getFacebookId()) {
            // Without a "picture" child the image goes into the frame itself. An entry with no
            // Facebook id keeps the frame as drawn.
            auto holder = frame->getChildByName("picture");
            UIUtils::loadProfilePictureInContainer(*entry->getFacebookId(), playerId, holder ? holder : DisplayObjectPtr(frame),
                                                   &CachedAssetType::PROFILE_MEDIUM);
        }
    }
    // 5.
    const auto playlists = entry->getBestPlaylists() ? *entry->getBestPlaylists() : std::vector<GenrePtr>{};
    const std::string city = entry->getCity().value_or("");
    const std::string key = descriptionKey(!playlists.empty(), !city.empty());
    // With no translation manager the key itself becomes the text, and the replacements below find
    // nothing to change.
    std::string description = t ? t->getText(key) : key;
    description = replaceFirst(description, "{username}", entry->getName().value_or(""));
    description = replaceFirst(description, "{city}", city);
    // 6.
    if (auto name = panel->getDescendantAs<TextField>("nameText")) {
        name->setText(entry->getName().value_or(""));
        UIUtils::reduceFontSizeIfWidthTooBig(name);
    }
    if (auto location = panel->getDescendantAs<TextField>("locationText")) {
        entry->registerLocationTextField(location);
        // The width is fitted only if registering the field has already put text in it.
        if (!location->text().empty()) UIUtils::reduceFontSizeIfWidthTooBig(location);
    }
    if (auto field = panel->getDescendantAs<TextField>("descriptionText")) field->setText(description);
    if (t) {
        t->setText(panel->getDescendantAs<TextField>("mostMasteredText"), "MOST_MASTERED_PLAYLISTS", {}, true, true, true);
        if (challenge) t->setText(challenge->getDescendantAs<TextField>("text"), "CHALLENGE_BTN");
    }
    // 7.
    auto newPlayer = panel->getDescendantAs<TextField>("newPlayerText");
    auto illustration = panel->getChildByName("illustration");
    // An entry without playlists gets the new-player text and illustration in place of the rows.
    // Otherwise both are hidden and the rows are filled by the same helper that BestMatchesScreen
    // uses.
    if (playlists.empty()) {
        if (newPlayer && t) t->setText(newPlayer, "NEW_QUAVIX_PLAYER");
        if (illustration) illustration->setVisible(true);
        for (std::size_t r = 0; r < BestMatchesScreen::PLAYLIST_ROWS; ++r)
            if (auto row = panel->getChildByName("playlist" + std::to_string(r))) row->setVisible(false);
    } else {
        if (newPlayer) newPlayer->setVisible(false);
        if (illustration) illustration->setVisible(false);
        BestMatchesScreen::fillPlaylistRows(*panel, playlists);
    }
    // 8.
    if (challenge) {
        ButtonHelper::setupButton(challenge);
        // The id is captured by value, so the handler does not depend on the entry staying in
        // _list.
        challenge->addEventListener(MouseEvent::CLICK, [this, playerId] { onChallenge(playerId); }, _pagesLife);
    }
}

// The dot of the given page is opaque and the others are at half alpha. A page without a dot
// leaves the whole row dimmed.
void BestMatchesInterstitial::showPage(int page) {
    for (std::size_t i = 0; i < _dots.size(); ++i) _dots[i]->setAlpha(static_cast<int>(i) == page ? 1 : 0.5);
}

void BestMatchesInterstitial::onChallenge(const std::string& playerId) {
    // 1.
    PvPController* pvp = PvPController::instance();
    if (pvp && !pvp->checkCanStartNewChallenge()) return;
    // 2. Home first: the call may destroy this screen.
    auto keep = shared_from_this();
    // The local shared pointer holds the screen through this call, because trackAction still runs
    // on it at the end. The check above comes first so that a refused challenge leaves the screen
    // open.
    closeAndGoToHomeScreen();
    // 3.
    if (QuizController* quiz = QuizController::instance()) quiz->playChallengeWithBestMatch(playerId, std::nullopt);
    // 4.
    trackAction();
}

}  // namespace qx
