// The pick button, shuffles, the refill offer, the VIP interstitials and the tips of the pick
// screen.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "core/native/DeviceUtil.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "playlists/PickAPlaylistScreen.h"
#include "pvp/PvPController.h"
#include "pvp/QuizController.h"
#include "quiz/SoundBundler.h"
#include "quiz/screen/PowerUpHelper.h"
#include "server/IGameHost.h"
#include "server/IInterstitialController.h"
#include "server/IInterstitialManager.h"
#include "server/IPowerupPackController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserFlagsController.h"
#include "tracking/TrackerController.h"
#include "ui/ISoundManager.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonBounceHelper.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/navigation/ScreenManager.h"

namespace qx {

namespace {

// Without an installed sound manager the call does nothing, so callers need no test of their own.
void play(const std::string& sound) {
    if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(sound);
}

// Without a translation manager the key itself is returned, so a popup built from it still has
// some text.
std::string pickAPlaylistScreenOffersTranslate(const std::string& key) {
    ITranslationManager* t = UIUtils::translationManager();
    return t ? t->getText(key) : key;
}

void pickAPlaylistScreenOffersSetText(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values = {}) {
    if (!field) return;
    if (ITranslationManager* t = UIUtils::translationManager()) t->setText(field, key, values);
}

// Null when nothing is installed or when the installed manager is not a ScreenManager, so callers
// test the result before use.
ScreenManager* pickAPlaylistScreenOffersScreens() { return dynamic_cast<ScreenManager*>(IScreenManager::installed()); }

// Raises an integer user flag by 1 (1 when absent); the new value.
int raiseFlag(const std::string& flag) {
    // The count is read from the user but written through UserFlagsController. A value that is not
    // a number counts as 0, so a text value is replaced by 1 and a stored 4 becomes 5.
    Value count;
    if (auto user = SessionProxy::instance().getUser()) count = user->getFlagValue(flag);
    const int n = (count.isNumber() ? static_cast<int>(count.toInt()) : 0) + 1;
    UserFlagsController::instance().setFlag(flag, Value(n));
    return n;
}

// Gives 0 when there is no user, no such flag or a value that is not a number, which a threshold
// test then reads as not yet reached.
int flagNumber(const std::string& flag) {
    auto user = SessionProxy::instance().getUser();
    const Value value = user ? user->getFlagValue(flag) : Value();
    return value.isNumber() ? static_cast<int>(value.toInt()) : 0;
}

}  // namespace

int PickAPlaylistScreen::savingsPercent(double price, double oldPrice) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // prices, before the division.
    if (!(oldPrice > 0)) return 0;
    // Truncation never overstates the saving: 1.99 instead of 2.99 saves 33.4 percent and gives
    // 33. A price above the old one would come out negative and is clamped to 0.
    const double percent = std::trunc((1 - price / oldPrice) * 100);
    return static_cast<int>(std::clamp(percent, 0.0, 100.0));
}

// --- The pick button

void PickAPlaylistScreen::updatePickButton() {
    // Rebuilds the pick position from the offer valid at this moment, so it can be called again
    // whenever that offer may have changed. The old button's handlers, listener life and bounce
    // are ended before _pickButton is replaced, because afterwards nothing here would reach them.
    if (!_footer) return;
    // 1.
    if (_pickButton) ButtonHelper::removeExistingHandlers(_pickButton.get());
    _pickButtonLife.end();
    // All three variants are hidden first, since a button from an earlier call is still a child of
    // the footer. Step 5 shows the chosen one.
    for (const MovieClipPtr& button : {_footer->pickGenreButton(), _footer->pickGenreButtonFree(), _footer->pickGenreButtonSale()})
        if (button) button->setVisible(false);
    if (_buttonBounceHelper) _buttonBounceHelper->dispose();
    _buttonBounceHelper.reset();
    // 2.
    IPowerupPackController* packs = IPowerupPackController::installed();
    // The offer alone decides the variant: none gives the shuffle button, a price of 0 or less the
    // free button, and a higher price the sale button.
    const PowerupOfferPtr offer = packs ? packs->getPackToShow() : nullptr;
    TrackerController* tracker = TrackerController::instance();
    if (offer) {
        // 3.
        _shouldPingPowerupPack = true;
        const bool free = offer->price <= 0;
        if (free) {
            _footer->showOfferButton();
            _pickButton = _footer->pickGenreButtonFree();
        } else {
            _footer->showSaleButton();
            _pickButton = _footer->pickGenreButtonSale();
            pickAPlaylistScreenOffersSetText(_pickButton->getDescendantAs<TextField>("savings.medallion.percentage"), "PERCENT",
                    Value::object({{"num", savingsPercent(offer->price, offer->oldPrice)}}));
            pickAPlaylistScreenOffersSetText(_pickButton->getDescendantAs<TextField>("savings.medallion.off"), "OFF_DISCOUNT");
        }
        // The kind of offer is captured as it was drawn. The offer itself is not, because
        // showRefillPopup() asks for it again at the click.
        _pickButton->addEventListener(
            MouseEvent::CLICK, [this, free] { free ? onFreePowerUpsClicked() : onSaleClicked(); }, _pickButtonLife);
        if (tracker) tracker->promoDisplay(PromoTypeTracking::OFFER, offer->productId);
    } else {
        // 4.
        _shouldPingPowerupPack = false;
        _footer->showDefaultButton();
        _pickButton = _footer->pickGenreButton();
        _pickButton->addEventListener(MouseEvent::CLICK, [this] { onShuffleClicked(); }, _pickButtonLife);
        _buttonBounceHelper = std::make_shared<ButtonBounceHelper>(_pickButton);
        QuizController* quiz = QuizController::instance();
        // The button bounces only when the user has at least one power-up to spend on a shuffle.
        if (quiz && quiz->getUserPowerUpsCount() >= 1) _buttonBounceHelper->start();
    }
    // 5.
    _pickButton->setVisible(true);
    auto amount = _pickButton->getDescendantAs<TextField>("powerUpAmount");
    // The helper is tied to one amount field. The shuffle button is made once and keeps its helper
    // over repeated updates, while a newly made offer or sale button brings another field and
    // needs a new helper.
    if (!_powerUpHelper || _powerUpHelper->amountTextField() != amount)
        _powerUpHelper = std::make_unique<PowerUpHelper>(amount, _pickButton->getDescendant("powerUpBackground"));
    // 6.
    if (auto label = _pickButton->getDescendantAs<TextField>("text"); label && label->textWidth() > LABEL_MAX_WIDTH) {
        TextFormat format = label->defaultTextFormat();
        format.align = TextAlign::Right;
        // The default format governs text set later and setTextFormat() the text already there, so
        // both are needed for the alignment to hold.
        label->setDefaultTextFormat(format);
        label->setTextFormat(format);
        UIUtils::reduceFontSizeToFitSpecifiedWidth(label, label->width() - LABEL_INSET * label->scaleX());
    }
    // 7.
    ButtonHelper::setupButton(_pickButton);
}

// --- Shuffling

void PickAPlaylistScreen::onShuffleClicked() {
    // 1.
    const int n = raiseFlag(FLAG_NUM_SHUFFLES);
    // 2.
    IGameHost* game = IGameHost::installed();
    IInterstitialManager* history = IInterstitialManager::installed();
    QuizController* quiz = QuizController::instance();
    // The interstitial takes the place of the shuffle once one has been done on this screen, or on
    // press 2 and then every VIP_VS_SHUFFLE_EVERY presses. If that constant were 5, presses 2, 7
    // and 12 would qualify. The VIP promos and the time condition must allow it as well.
    if (game && game->shouldShowVipUpsellPromos() && (_didShuffle || (n >= 2 && (n - 2) % VIP_VS_SHUFFLE_EVERY == 0)) &&
        history && history->getSatisfiesTimeCondition(VIP_VS_SHUFFLE)) {
        // The listener is added before the interstitial is shown, so that closing it is heard. It
        // fires once and leaves the pick screen.
        if (quiz)
            quiz->userHasClosedInterstitial.addOnce(
                [] {
                    if (ScreenManager* manager = pickAPlaylistScreenOffersScreens()) manager->showPreviousScreen();
                },
                _lifetime);
        if (IInterstitialController* interstitials = IInterstitialController::installed())
            interstitials->showVipShuffleInterstitial();
        // No power-up is spent and the list stays as it is, though the press has already been
        // counted.
        return;
    }
    // 3.
    _didShuffle = true;
    std::string sound = ISoundManager::SOUND_BUTTON_CLICK;
    if (quiz && quiz->getUserPowerUpsCount() >= 1) {
        // usePowerUpAndTrack() reports the genres in _currentGenres, so keep it ahead of
        // createContent(), which redraws the choice.
        quiz->shuffleForBestOutcomeGenres();
        if (history) history->onShuffle();
        usePowerUpAndTrack();
        reportSlotPass();
        createContent(shouldHide4thSlot());
        sound = SoundBundler::QX2_BoostUse;
    } else if (!_comingFromBuyPowerups) {
        // Without a power-up the spending call comes first and the press is repeated when its
        // future ends, with success or error. The flag is still set during that repeat, so if
        // there is still no power-up the repeat falls through both branches instead of asking
        // again without end.
        _comingFromBuyPowerups = true;
        FuturePtr popup = usePowerUpAndTrack();
        // The screen may be gone by the time the popup ends. The guard is tested before any member
        // is touched.
        Guard guard = _lifetime.guard();
        popup->onResult([this, guard](const Either&) {
            if (guard.expired()) return;
            onShuffleClicked();
            _comingFromBuyPowerups = false;
        });
        // A future that is already complete here means the power-up was settled at once, so the
        // boost sound replaces the click.
        if (popup->isComplete()) sound = SoundBundler::QX2_BoostUse;
    }
    // 5.
    if (_buttonBounceHelper) _buttonBounceHelper->stop();
    play(sound);
}

// Ends a waiting tip, spends one power-up through the quiz and tracks it. The result is never
// null: a completed future stands in when there is no quiz or the quiz returns none, so the caller
// can attach to it directly.
FuturePtr PickAPlaylistScreen::usePowerUpAndTrack() {
    // 1.
    completeTipFuture();
    // 2.
    Value::List ids;
    // The ids are sent as numbers. An id that does not start with a number becomes 0.
    for (const GenrePtr& genre : _currentGenres) ids.emplace_back(static_cast<double>(std::strtoll(genre->getId().c_str(), nullptr, 10)));
    QuizController* quiz = QuizController::instance();
    if (!quiz) return Future::completed();
    // Read before usePowerUp(), which may change the count. Only a press that had a power-up to
    // spend is tracked as a shuffle.
    const bool hadPowerUp = quiz->getUserPowerUpsCount() >= 1;
    FuturePtr spent = quiz->usePowerUp(Value::object({{"suggestedGenres", Value::list(std::move(ids))}}));
    // 3.
    if (hadPowerUp)
        if (TrackerController* tracker = TrackerController::instance()) {
            PvPController* pvp = PvPController::instance();
            const PvPStatusPtr active = pvp ? pvp->getActivePvpStatus() : nullptr;
            // Outside an active PvP game the id is left unset rather than sent as an empty string.
            tracker->shufflePlaylistsTransaction(active ? std::optional<std::string>(active->getPvpId()) : std::nullopt);
        }
    return spent ? spent : Future::completed();
}

// --- The refill offer

void PickAPlaylistScreen::onFreePowerUpsClicked() { showRefillPopup(true); }

void PickAPlaylistScreen::onSaleClicked() { showRefillPopup(false); }

// Asks for the offer again instead of trusting the button, which may have been drawn while an
// offer since expired was still valid.
void PickAPlaylistScreen::showRefillPopup(bool free) {
    // 1.
    IPowerupPackController* packs = IPowerupPackController::installed();
    const PowerupOfferPtr offer = packs ? packs->getPackToShow() : nullptr;
    ScreenManager* manager = pickAPlaylistScreenOffersScreens();
    // 2.
    if (!offer) {
        // The button is redrawn even when no screen manager is there to show the expiry popup, so
        // the stale offer does not stay on it.
        updatePickButton();
        if (manager) manager->showOneButtonPopup(pickAPlaylistScreenOffersTranslate("OFFER_EXPIRED"), pickAPlaylistScreenOffersTranslate("OFFER_EXPIRED_DESC"), nullptr, pickAPlaylistScreenOffersTranslate("OK_BTN"));
        return;
    }
    // 3.
    if (!manager) return;
    const Value pack(std::static_pointer_cast<Object>(offer));
    FuturePtr popup = free ? manager->showFreePowerUpsPopup(pack) : manager->showPowerUpSalePopup(pack);
    if (!popup) return;
    Guard guard = _lifetime.guard();
    popup->onSuccess([this, guard] {
        if (!guard.expired()) _shouldPingPowerupPack = false;
    });
    popup->onResult([this, guard](const Either&) {
        // Runs after success and error alike, because the offer may have been used up or run out
        // while the popup was open.
        if (!guard.expired()) updatePickButton();
    });
}

// --- The VIP-versus-choose interstitial

void PickAPlaylistScreen::showVipVsChooseIfDue() {
    // The checks run from the user to the history: a host and a user who is not VIP, enough games
    // without a VIP interstitial, and fewer showings than the maximum. Without an interstitial
    // history the maximum is not applied.
    IGameHost* game = IGameHost::installed();
    if (!game || game->isCurrentUserVip()) return;
    if (flagNumber(FLAG_GAMES_WITH_NO_VIP_INTERSTITIAL) < VIP_VS_CHOOSE_GAMES) return;
    IInterstitialManager* history = IInterstitialManager::installed();
    if (history && history->getTimesDisplayed(VIP_VS_CHOOSE) >= VIP_VS_CHOOSE_MAX_SHOWS) return;
    IInterstitialController* interstitials = IInterstitialController::installed();
    FuturePtr choice = interstitials ? interstitials->showVipVsChooseInterstitial() : nullptr;
    if (!choice) return;
    // An interstitial that ends in an error takes the user back to the previous screen. Success
    // needs no action here.
    choice->onError([] {
        if (IGameHost* host = IGameHost::installed()) host->showPreviousScreen();
    });
}

// --- Tips

void PickAPlaylistScreen::completeTipFuture() {
    // The test lets the future complete once only, so later shuffles can call this freely.
    if (_tipCompletedFuture && !_tipCompletedFuture->isComplete()) _tipCompletedFuture->complete();
}

// The future is made on first request and the state is ignored, so both tips share it. A shuffle
// completes it through usePowerUpAndTrack().
FuturePtr PickAPlaylistScreen::getTipCompleted(const std::string&) {
    if (!_tipCompletedFuture) _tipCompletedFuture = std::make_shared<TriggerFuture>();
    return _tipCompletedFuture;
}

std::string PickAPlaylistScreen::getTipClass(const std::string& state) {
    if (state == FIRST_TIP_STATE) return FIRST_TIP_LINKAGE;
    if (state == SECOND_TIP_STATE) return SECOND_TIP_LINKAGE;
    return {};
}

double PickAPlaylistScreen::getTipScale(const std::string&) { return UIUtils::widthScaleRatio; }

// The first tip leaves a band free around the list rows: their joined bounds, widened to the whole
// stage and by CUTOUT_MARGIN above and below. Rows from y 200 to 500 with a margin of 10 give y
// 190 and height 320.
std::optional<Rectangle> PickAPlaylistScreen::getCutoutRectangle(const std::string& state) {
    if (state != FIRST_TIP_STATE || _listItems.empty()) return std::nullopt;
    std::optional<Rectangle> area;
    for (const auto& item : _listItems) {
        // Bounds are measured against the stage, so a row not on it is left out of the union.
        if (!item->stage()) continue;
        const Rectangle bounds = item->getBounds(item->stage());
        area = area ? area->unionWith(bounds) : bounds;
    }
    if (!area || area->width <= 0 || area->height <= 0) return std::nullopt;
    return Rectangle{0, area->y - CUTOUT_MARGIN, static_cast<double>(UIUtils::stageWidth()), area->height + 2 * CUTOUT_MARGIN};
}

// The first tip is anchored at the cutout's lower left corner, the second at the height of the
// pick button's lower edge on the right. On tablets both move in by the content's x, since the
// content is narrower than the stage there. No position is given while the anchor is off the
// stage.
std::optional<Point> PickAPlaylistScreen::getTipPositionGlobal(const std::string& state) {
    if (state == FIRST_TIP_STATE) {
        const std::optional<Rectangle> cutout = getCutoutRectangle(state);
        if (!cutout) return std::nullopt;
        const double left = DeviceUtil::isTablet() && _content ? _content->x() : cutout->x;
        return Point{left, cutout->y + cutout->height};
    }
    if (state == SECOND_TIP_STATE) {
        if (!_pickButton || !_pickButton->stage()) return std::nullopt;
        const Rectangle bounds = _pickButton->getBounds(_pickButton->stage());
        const double right = UIUtils::stageWidth() - (DeviceUtil::isTablet() && _content ? _content->x() : 0);
        return Point{right, bounds.y + bounds.height};
    }
    return std::nullopt;
}

void PickAPlaylistScreen::onShowTip(const std::string& state) {
    if (state == FIRST_TIP_STATE) {
        _showingFirstChallengeTip = true;
        if (_footer) _footer->setVisible(false);
    } else if (state == SECOND_TIP_STATE) {
        _showingSecondChallengeTip = true;
        if (_footer) {
            _footer->setVisible(true);
            // The footer comes back for the shuffle tip without its more-playlists button, which
            // leaves the pick button as the choice in it.
            _footer->moreGenreButton()->setVisible(false);
        }
        _didDisplayShuffleTip = true;
    }
}

// Only the two showing flags are cleared. _didDisplayShuffleTip stays set, as it records that the
// tip has been shown.
void PickAPlaylistScreen::onRemoveTip(const std::string&) {
    _showingFirstChallengeTip = false;
    _showingSecondChallengeTip = false;
}

}  // namespace qx
