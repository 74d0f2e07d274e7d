/*
 * Takes a playlist button from a browsing animation to a clickable offer, with frame scripts as
 * its steps: init starts the clip and obtains a recommendation, coverReady waits for the answer
 * and loads the picture, coverDone fills in the texts or swaps in a purchase card, and ready
 * accepts clicks. Outside the card, picture and animation may finish in either order, and the
 * later one reveals the record. _form tells which kind of clip _button holds, so clips found
 * inside it must be looked up again after a swap. Without a playlist the button asks to be
 * removed.
 */
#include "playlists/FourthSlotButton.h"

#include "core/native/NativeServiceRegistry.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "playlists/FourthSlotRecoController.h"
#include "playlists/ITrophyIconView.h"
#include "playlists/MasteryManager.h"
#include "server/IMusicShopController.h"
#include "server/IPackSaleController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "shop/UserPlaylistInfo.h"
#include "tracking/TrackerController.h"
#include "ui/FontManager.h"
#include "ui/IPictureCache.h"
#include "ui/ITranslationManager.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/ButtonHelper.h"
#include "ui/helpers/MasteryStarsHelper.h"

namespace qx {

namespace {

constexpr const char* PROMO_FEATURED_PLAYLIST = "featured_playlist";
// Share of its font size that a too wide name keeps on the card: 40 becomes 30.
constexpr double CARD_NAME_FONT_SHARE = 0.75;

// Falls back to an empty clip, so callers can use the result without a null check.
MovieClipPtr fourthSlotButtonCreateClip(const char* linkage) {
    MovieClipPtr clip = ClipLibrary::instance().create(linkage);
    return clip ? clip : std::make_shared<MovieClip>();
}

void fourthSlotButtonSetText(const std::shared_ptr<TextField>& field, const std::string& key) {
    if (!field) return;
    if (ITranslationManager* t = UIUtils::translationManager()) t->setText(field, key);
}

IVideoRewardManager* videoNetwork() {
    auto registry = NativeServiceRegistry::instance();
    auto service = registry ? registry->videoService() : nullptr;
    return service ? service->videoRewardManager() : nullptr;
}

// Without a user, or without a record for this playlist, the mastery is that of 0 xp.
MasteryItem masteryOf(const Playlist& playlist) {
    int xp = 0;
    if (auto user = SessionProxy::instance().getUser())
        if (auto info = user->getUserPlaylistInfo(playlist.getId())) xp = info->xp();
    return MasteryManager::getMasteryFromXp(xp);
}

}  // namespace

FourthSlotButton::FourthSlotButton() = default;

FourthSlotButton::~FourthSlotButton() {
    // An empty address means that loadPicture never registered an observer, so there is nothing to
    // withdraw.
    if (!_pictureAddress.empty())
        if (IPictureCache* cache = IPictureCache::installed()) cache->removeFileLoaderObserver(_pictureAddress, _pictureWait.guard());
}

MovieClipPtr FourthSlotButton::priceButton() const {
    // The form is tested first: it becomes Card only once _button holds the card clip, so the
    // lookup never meets a null _button.
    return _form == Form::Card ? _button->getDescendantAs<MovieClip>("priceButton") : nullptr;
}

MovieClipPtr FourthSlotButton::saleButton() const {
    return _form == Form::Card ? _button->getDescendantAs<MovieClip>("saleButton") : nullptr;
}

// Reads the controller's latest answer at each call instead of keeping a copy, so the result can
// change between two steps of the animation.
bool FourthSlotButton::isTryAgainSlot() const {
    FourthSlotRecoController* reco = FourthSlotRecoController::instance();
    return reco && reco->lastReturnedData()["slotType"].text() == FourthSlotRecoController::FOURTH_SLOT_TRY_AGAIN;
}

bool FourthSlotButton::hasVideo() const {
    IVideoRewardManager* videos = videoNetwork();
    return videos && videos->hasFill();
}

void FourthSlotButton::init(bool forcePurchase, ClickCallback clickCallback) {
    // Later calls change nothing; their arguments are dropped.
    if (_initialized) return;
    _initialized = true;
    _forcePurchase = forcePurchase;
    _clickCallback = std::move(clickCallback);
    // 1.
    _button = fourthSlotButtonCreateClip(FREE_TRIAL_LINKAGE);
    fourthSlotButtonSetText(_button->getDescendantAs<TextField>("browsing"), "BROWSING_ANIMATION_TEXT");
    addChild(_button);
    _button->gotoAndPlay(1);
    // 2.
    FourthSlotRecoController* reco = FourthSlotRecoController::instance();
    if (!reco) {
        _playlistFuture = Future::failed(Value("no recommender"));
    } else {
        const FuturePtr& held = reco->fetchFourthSlotFuture();
        const bool running = held && !held->isComplete();
        // A request still running is joined, even if older data is there. Otherwise the last
        // answer is reused, and a new one is asked for only when there is none.
        if (!reco->lastReturnedData().isNull() && !running)
            _playlistFuture = Future::completed(reco->lastReturnedData());
        else
            _playlistFuture = running ? held : reco->getNext();
    }
    // 4. (before 3, so that a recommendation known at once finds the step in place)
    _playlistCover = _button->getDescendantAs<MovieClip>("cover");
    // Script indices start at 0 while frames start at 1, hence the minus one here and in the other
    // frame scripts.
    _button->addFrameScript(COVER_READY_FRAME - 1, [this] { coverReady(); }, _lifetime.guard());
    // 3.
    Guard guard = _lifetime.guard();
    // The future can outlive the button, so the guard is tested before anything of this is
    // touched.
    _playlistFuture->onResult([this, guard](const Either& result) {
        if (!guard.expired()) onRecommendation(result);
    });
}

void FourthSlotButton::onRecommendation(const Either& result) {
    const Value reply = result.getRight();
    const std::string id = reply["playlistId"].text();
    // A failed request and an answer without an id are treated alike: the clips stop and the slot
    // is given up.
    if (!result.isRight() || id.empty()) {
        UIUtils::stopAllClips(*_button);
        askForRemoval();
        return;
    }
    IMusicShopController* catalogue = IMusicShopController::installed();
    // An id the catalogue does not know leaves _playlist null, which coverReady answers with a
    // removal request.
    _playlist = catalogue ? catalogue->getPlaylistById(id) : nullptr;
}

void FourthSlotButton::askForRemoval() {
    // One failure can lead here twice, from onRecommendation and then from a coverReady that was
    // waiting for the same future, but the signal goes out once.
    if (_removalAsked) return;
    _removalAsked = true;
    _requestRemove.dispatch();
    if (FourthSlotRecoController* reco = FourthSlotRecoController::instance()) reco->setDisplayedSlot();
}

// Puts next in the old clip's place and position. Frame scripts, listeners and _playlistCover
// still belong to the old clip, so the caller has to set up what it needs on the new one.
void FourthSlotButton::replaceClip(const MovieClipPtr& next) {
    next->setX(_button->x());
    next->setY(_button->y());
    UIUtils::removeFromParent(_button);
    _button = next;
    addChild(_button);
}

void FourthSlotButton::coverReady() {
    // 1.
    _button->addFrameScript(COVER_READY_FRAME - 1, nullptr);
    // 2.
    if (!_playlistFuture->isComplete()) {
        // With no answer yet, the animation freezes on this frame and the future calls coverReady
        // again. init registered onRecommendation on that future earlier, and the second pass
        // depends on the _playlist it sets.
        UIUtils::stopAllClips(*_button);
        Guard guard = _lifetime.guard();
        _playlistFuture->onResult([this, guard](const Either&) {
            if (!guard.expired()) coverReady();
        });
        return;
    }
    // 3.
    if (!_playlist) {
        askForRemoval();
        return;
    }
    // 4.
    if (isTryAgainSlot() && hasVideo()) {
        // The replay form needs both a try-again slot and a video ready to play; in other cases
        // the trial clip stays.
        replaceClip(fourthSlotButtonCreateClip(REPLAY_LINKAGE));
        _form = Form::Replay;
        fourthSlotButtonSetText(_button->getDescendantAs<TextField>("browsing"), "BROWSING_ANIMATION_TEXT");
        _button->setMouseChildren(false);
        _playlistCover = _button->getDescendantAs<MovieClip>("cover");
    }
    // 5.
    auto holder = _playlistCover ? _playlistCover->getDescendantAs<DisplayObjectContainer>("holder") : nullptr;
    // The scheduler gets the same holder as the picture load, so that onPicture can tell by it
    // whether a picture belongs to this animation.
    _trialAnimationScheduler = std::make_unique<TrialAnimationScheduler>(holder);
    loadPicture(_playlist->dynamicPicUrl(), holder);
    // 6.
    _button->addFrameScript(COVER_DONE_FRAME - 1, [this] { coverDone(); }, _lifetime.guard());
    // Resumes a frozen trial clip, and starts a fresh replay clip at the frame where the old one
    // stood. The script of this frame is already gone, so the step does not run again.
    _button->gotoAndPlay(COVER_READY_FRAME);
}

void FourthSlotButton::loadPicture(const std::string& dynamicPicUrl, const DisplayObjectContainerPtr& holder) {
    if (dynamicPicUrl.empty() || !holder) return;
    // The picture has a lifetime of its own, so buildPurchaseCard can drop a pending one without
    // ending the button's listeners.
    Guard guard = _pictureWait.guard();
    const std::optional<std::string> address = PictureManager::loadDynamicPlaylistImage(
        dynamicPicUrl,
        [this, guard](const BitmapDataPtr& picture, const DisplayObjectPtr& container) {
            if (!guard.expired()) onPicture(picture, container);
        },
        holder, PICTURE_SIZE);
    if (!address) return;
    if (IPictureCache* cache = IPictureCache::installed()) {
        // The previous address is given up before the next is observed. The new one is stored only
        // if the cache accepted the observer, because the destructor withdraws whatever is stored.
        if (!_pictureAddress.empty()) cache->removeFileLoaderObserver(_pictureAddress, _pictureWait.guard());
        if (cache->addFileLoaderObserver(*address, _pictureWait.guard())) _pictureAddress = *address;
    }
}

void FourthSlotButton::coverDone() {
    // 1.
    _button->addFrameScript(COVER_DONE_FRAME - 1, nullptr);
    // 2.
    if (_forcePurchase || (isTryAgainSlot() && !hasVideo())) {
        buildPurchaseCard();
        return;
    }
    FourthSlotRecoController* reco = FourthSlotRecoController::instance();
    // 3.
    if (_form == Form::Replay) {
        if (auto stars = _button->getDescendantAs<MovieClip>("stars")) _stars = MasteryStarsHelper::setup(stars, masteryOf(*_playlist));
        if (TrackerController* tracker = TrackerController::instance())
            tracker->promoAction(PromoTypeTracking::REWARDED_VIDEO, PROMO_FEATURED_PLAYLIST, "displayed");
    }
    // 4.
    setupTrophy(_playlistCover);
    // 5.
    const bool replay = _form == Form::Replay;
    if (reco)
        reco->setDisplayedSlot(replay ? FourthSlotRecoController::FOURTH_SLOT_TRY_AGAIN
                                      : FourthSlotRecoController::FOURTH_SLOT_TRY_FOR_FREE,
                               _playlist->getId());
    // 6.
    if (auto freeText = _button->getDescendantAs<TextField>("freeText.textfield"))
        fourthSlotButtonSetText(freeText, replay ? "PLAY_AGAIN_FREE" : "PICK_PLAYLIST_FREE_TRIAL");
    if (auto name = _button->getDescendantAs<TextField>("playlistName.textfield")) {
        FontManager::setFormatedText(name, _playlist->getName());
        UIUtils::autosize(name);
    }
    // 7.
    if (_trialAnimationScheduler) {
        // The animation is marked complete before the picture is checked. A picture that came
        // earlier found the animation unfinished and left the reveal to this line; one that comes
        // later reveals in onPicture.
        _trialAnimationScheduler->onAnimationComplete();
        if (_trialAnimationScheduler->isPictureLoaded()) revealRecord(_playlistCover);
    }
    // 8.
    _button->addFrameScript(_button->totalFrames() - 1, [this] { ready(); }, _lifetime.guard());
}

// Runs on the clip's last frame, so taps do nothing until the animation has played through.
void FourthSlotButton::ready() {
    _button->addFrameScript(_button->totalFrames() - 1, nullptr);
    ButtonHelper::setupTintHitState(_button);
    // Without the stop the clip would loop back to its first frame.
    _button->stop();
    // The listener sits on this same clip, so capturing it strongly would make the clip keep
    // itself alive.
    std::weak_ptr<MovieClip> clip = _button;
    _button->addEventListener(
        MouseEvent::CLICK,
        [this, clip] {
            if (auto tapped = clip.lock(); tapped && _clickCallback) _clickCallback(tapped);
        },
        _lifetime);
}

void FourthSlotButton::setupTrophy(const MovieClipPtr& cover) {
    if (!cover) return;
    if (auto trophy = cover->getDescendantAs<MovieClip>("trophy")) ITrophyIconView::setup(_playlist, trophy);
}

void FourthSlotButton::buildPurchaseCard() {
    // 1.
    if (FourthSlotRecoController* reco = FourthSlotRecoController::instance())
        reco->setDisplayedSlot(FourthSlotRecoController::FOURTH_SLOT_TRY_AGAIN, _playlist->getId());
    // 2.
    _pictureWait.end();
    replaceClip(fourthSlotButtonCreateClip(CARD_LINKAGE));
    _form = Form::Card;
    auto savings = _button->getDescendant("savings");
    auto sale = _button->getDescendantAs<MovieClip>("saleButton");
    auto price = _button->getDescendantAs<MovieClip>("priceButton");
    // Both sale parts start hidden and are shown again only if the playlist turns out to be on
    // sale.
    if (savings) savings->setVisible(false);
    if (sale) sale->setVisible(false);
    _button->gotoAndStop("normal");
    _playlistCover = _button->getDescendantAs<MovieClip>("cover");
    // 3.
    if (auto name = _button->getDescendantAs<TextField>("nameText")) {
        FontManager::setFormatedText(name, _playlist->getName());
        // A name too wide for its field is stretched to the right edge of the price button and set
        // smaller. With the price at x 200, 80 wide, and the name at x 20, the width becomes 260;
        // a font size of 25 becomes 18, as the fraction is cut off.
        if (name->textWidth() > name->width() && price) {
            name->setWidth(price->x() + price->width() - name->x());
            TextFormat format = name->defaultTextFormat();
            format.size = static_cast<int>(format.size.value_or(0) * CARD_NAME_FONT_SHARE);
            // The default format covers text set later, setTextFormat the name already in the
            // field.
            name->setDefaultTextFormat(format);
            name->setTextFormat(format);
        }
    }
    // 4.
    loadPicture(_playlist->dynamicPicUrl(), _playlistCover);
    // 5.
    if (auto stars = _button->getDescendantAs<MovieClip>("stars")) _stars = MasteryStarsHelper::setup(stars, masteryOf(*_playlist));
    // 6.
    IPackSaleController* sales = IPackSaleController::installed();
    // Without a sale controller the base price is shown.
    const int currentPrice = sales ? sales->getCurrentPlaylistPrice(*_playlist) : _playlist->basePrice();
    const auto tapTo = [this](const MovieClipPtr& target) {
        std::weak_ptr<MovieClip> weak = target;
        target->setMouseChildren(false);
        target->addEventListener(
            MouseEvent::CLICK,
            [this, weak] {
                // Once the card is a play control its own listener reports the taps, so the price
                // and sale buttons go quiet.
                if (auto tapped = weak.lock(); tapped && _clickCallback && !_playControl) _clickCallback(tapped);
            },
            _lifetime);
    };
    if (price) {
        ButtonHelper::setupButton(price);
        if (auto field = price->getDescendantAs<TextField>("text")) field->setText(std::to_string(currentPrice));
        tapTo(price);
    }
    // 7.
    setupTrophy(_playlistCover);
    // 8.
    if (sales && sales->isPlaylistOnSale(*_playlist) && sale) {
        if (savings) savings->setVisible(true);
        if (price) price->setVisible(false);
        sale->setVisible(true);
        const ColorTransform colour = sales->getSaleColor();
        for (const char* part : {"oldPrice", "bg", "stroke"})
            if (auto object = sale->getDescendant(part)) object->setColorTransform(colour);
        if (auto badge = _button->getDescendant("savings.bg")) badge->setColorTransform(colour);
        if (auto old = sale->getDescendantAs<TextField>("oldPrice")) old->setText(std::to_string(_playlist->basePrice()));
        if (auto now = sale->getDescendantAs<TextField>("newPrice")) now->setText(std::to_string(currentPrice));
        if (auto percent = _button->getDescendantAs<TextField>("savings.percentage"))
            percent->setText(UIUtils::formatPercent(sales->getPercentOffPlaylistPrice(*_playlist)));
        tapTo(sale);
    }
}

void FourthSlotButton::becomePlayControl(const DisplayObjectPtr& tappedButton) {
    // Works only on a purchase card and only once, so a second call cannot add a second click
    // listener.
    if (_form != Form::Card || _playControl) return;
    _playControl = true;
    if (tappedButton) tappedButton->setVisible(false);
    // With its children closed to the mouse, the whole card acts as one click target.
    _button->setMouseChildren(false);
    std::weak_ptr<MovieClip> clip = _button;
    _button->addEventListener(
        MouseEvent::CLICK,
        [this, clip] {
            if (auto tapped = clip.lock(); tapped && _clickCallback) _clickCallback(tapped);
        },
        _lifetime);
}

void FourthSlotButton::onPicture(const BitmapDataPtr& picture, const DisplayObjectPtr& container) {
    auto holder = std::dynamic_pointer_cast<DisplayObjectContainer>(container);
    if (!picture || !holder) return;
    // The art already in the holder is hidden, not removed, and the picture is laid over it.
    for (const auto& child : holder->children()) child->setVisible(false);
    auto bitmap = std::make_shared<Bitmap>(picture, true);
    bitmap->setWidth(PICTURE_SIZE);
    bitmap->setHeight(PICTURE_SIZE);
    holder->addChild(bitmap);
    // The card stands still, so there is no animation to wait for; here the card clip itself moves
    // on, not its cover.
    if (_form == Form::Card) {
        revealRecord(_button);
        return;
    }
    // A picture for a holder other than the scheduler's is drawn but does not count towards the
    // reveal.
    if (_trialAnimationScheduler && _trialAnimationScheduler->isSameTarget(holder.get())) {
        _trialAnimationScheduler->onPictureLoaded();
        if (_trialAnimationScheduler->isAnimationComplete()) revealRecord(_playlistCover);
    }
}

void FourthSlotButton::revealRecord(const MovieClipPtr& clip) {
    // A clip with a single frame has no second one to show and is left as it is.
    if (!clip || clip->totalFrames() <= 1) return;
    clip->gotoAndStop(2);
}

}  // namespace qx
