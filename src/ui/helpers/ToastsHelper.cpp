/*
 * Chooses at most one shop banner per call from the player's status flags, the local weekday and
 * the cash balance, then builds it. The weekday picks a single candidate, and when that one is not
 * due the call ends with null instead of trying another. The matching flag is set just before the
 * banner is built, so a second call straight afterwards finds it no longer due. The builders share
 * one pattern: create the clip, name it, translate its fields, and on tablets stretch the
 * background and shift the contents. Covers for new releases are requested later, when that banner
 * reaches the stage.
 */
#include "ui/helpers/ToastsHelper.h"

#include <cmath>
#include <string>

#include "core/native/DeviceUtil.h"
#include "core/util/TimeUtil.h"
#include "platform/Loop.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "server/IMusicShopController.h"
#include "server/SessionProxy.h"
#include "server/User.h"
#include "server/UserStatusService.h"
#include "shop/Playlist.h"
#include "ui/ITranslationManager.h"
#include "ui/IToastStatus.h"
#include "ui/PictureManager.h"
#include "ui/UIUtils.h"

namespace qx {
namespace {

// Whole days from then to now; negative when the clock was set back before then.
std::int64_t wholeDays(std::int64_t now, std::int64_t then) { return (now - then) / ToastsHelper::SECONDS_PER_DAY; }

// A flag of 0 counts as due at once. Days are cut to whole ones, so 5 days 23 hours gives 5 and is
// still too early; a flag in the future gives zero or less and is not due either.
bool isDue(std::int64_t flag, std::int64_t now) {
    return flag == 0 || wholeDays(now, flag) >= ToastsHelper::DAYS_BETWEEN_SHOWINGS;
}

// The path may be dotted to reach a nested field, as in "button.textfield". Without a translation
// manager or a matching field the clip keeps its drawn text.
void setText(const std::shared_ptr<MovieClip>& banner, const char* path, const char* key) {
    auto* translations = UIUtils::translationManager();
    auto field = banner->getDescendantAs<TextField>(path);
    if (translations && field) translations->setText(field, key);
}

// Widens the first child to the stage in design units; the growth.
double widenBackground(MovieClip& banner) {
    // With no background there is no growth, so callers shift their children by 0.
    if (banner.numChildren() == 0) return 0;
    auto background = banner.getChildAt(0);
    const double before = background->width();
    background->setWidth(UIUtils::stageWidth() / UIUtils::scaleRatio);
    return background->width() - before;
}

// The player's status flags themselves, when no other source is installed.
class StatusServiceFlags : public IToastStatus {
public:
    std::int64_t thirdPvpQuizCompleteTimestamp() override { return UserStatusService::thirdPvpQuizCompleteTimestamp(); }
    std::int64_t getToastTryNewPlaylist() override { return UserStatusService::getToastTryNewPlaylist(); }
    std::int64_t getToastNewReleasesAvailable() override { return UserStatusService::getToastNewReleasesAvailable(); }
    std::int64_t getToastYouhaveEnoughCoins() override { return UserStatusService::getToastYouhaveEnoughCoins(); }
    void setToastTryNewPlaylist() override { UserStatusService::setToastTryNewPlaylist(); }
    void setToastNewReleasesAvailable() override { UserStatusService::setToastNewReleasesAvailable(); }
    void setToastYouhaveEnoughCoins() override { UserStatusService::setToastYouhaveEnoughCoins(); }
};

// A name the banner lacks is skipped.
void moveRight(MovieClip& banner, const char* name, double dx) {
    if (auto child = banner.getChildByName(name)) child->setX(child->x() + dx);
}

}  // namespace

int ToastsHelper::localWeekday(std::int64_t epochSeconds) {
    // The offset is added before the split into days, so the weekday turns at local midnight, not
    // at midnight UTC.
    const std::int64_t local = epochSeconds + std::int64_t{Loop::current().timezoneOffsetMinutes()} * 60;
    // Rounds down, not toward zero, so a time before 1970 falls in the day it belongs to: one
    // second before the epoch is day -1.
    const auto day = static_cast<std::int64_t>(std::floor(static_cast<double>(local) / SECONDS_PER_DAY));
    // Day 4 gives 8 % 7 = 1, Monday. Day -5 gives -1, which the added 7 turns into 6, Saturday;
    // without it a negative remainder would match no weekday.
    return static_cast<int>(((day + 4) % 7 + 7) % 7);  // the epoch began on a Thursday
}

std::shared_ptr<MovieClip> ToastsHelper::shouldShowToast() {
    static StatusServiceFlags statusService;
    // Looked up on each call, so a source installed later takes over from the fallback.
    IToastStatus* status = IToastStatus::installed();
    if (!status) status = &statusService;
    const std::int64_t now = TimeUtil::getCurrentTimestampInSeconds();
    if (wholeDays(now, status->thirdPvpQuizCompleteTimestamp()) < DAYS_AFTER_THIRD_QUIZ) return nullptr;
    switch (localWeekday(now)) {
        case MONDAY:
            if (!isDue(status->getToastTryNewPlaylist(), now)) return nullptr;
            status->setToastTryNewPlaylist();
            return buildTryNewPlaylistBanner();
        case THURSDAY:
            if (!isDue(status->getToastNewReleasesAvailable(), now)) return nullptr;
            status->setToastNewReleasesAvailable();
            return buildNewReleasesBanner();
        default: {
            const auto& user = SessionProxy::instance().currentUser();
            // Checked before the flag is touched: a player with 399 coins uses up no showing and
            // can still get the banner on a later day.
            if (!user || user->cash() < ENOUGH_COINS) return nullptr;
            if (!isDue(status->getToastYouhaveEnoughCoins(), now)) return nullptr;
            status->setToastYouhaveEnoughCoins();
            return buildEnoughCoinsBanner();
        }
    }
}

std::shared_ptr<MovieClip> ToastsHelper::buildTryNewPlaylistBanner() {
    auto banner = ClipLibrary::instance().create(TRY_NEW_PLAYLIST_BANNER);
    banner->setName(TRY_NEW_PLAYLIST_BANNER);
    setText(banner, "textfield", "YOU_CAN");
    setText(banner, "mainText", "TRY_A_NEW_PLAYLIST");
    setText(banner, "button.textfield", "EXPLORE_PLAYLISTS_BTN");
    if (DeviceUtil::isTablet()) {
        const double w = widenBackground(*banner);
        // Starts at 1 because the background stays at the left edge. Half the growth keeps the
        // rest centred: a background widened from 640 to 768 moves them by 64.
        for (int i = 1; i < banner->numChildren(); ++i) {
            auto child = banner->getChildAt(i);
            child->setX(child->x() + w / 2);
        }
    }
    return banner;
}

std::shared_ptr<MovieClip> ToastsHelper::buildNewReleasesBanner() {
    auto banner = ClipLibrary::instance().create(NEW_RELEASES_BANNER);
    banner->setName(NEW_RELEASES_BANNER);
    setText(banner, "textfield", "NEW_PLAYLISTS");
    setText(banner, "mainText", "AVAILABLE_NOW");
    setText(banner, "button.textfield", "CHECK_THEM_OUT_BTN");
    if (DeviceUtil::isTablet()) {
        const double w = widenBackground(*banner);
        if (banner->numChildren() > 1) {
            auto second = banner->getChildAt(1);
            auto close = banner->getChildByName("closeBtn");
            // The second child spans the stage as well, plus the close button's width when there
            // is one, so it is resized here and left out of the shift below.
            second->setWidth(UIUtils::stageWidth() / UIUtils::scaleRatio + (close ? close->width() : 0));
        }
        for (int i = 2; i < banner->numChildren(); ++i) {
            auto child = banner->getChildAt(i);
            child->setX(child->x() + w / 2);
        }
    }
    // The covers load once the banner is first shown.
    auto connection = std::make_shared<Connection>();
    // The listener belongs to the banner, so a strong pointer in it would make the banner keep
    // itself alive.
    std::weak_ptr<MovieClip> weak = banner;
    *connection = banner->addEventListener(DisplayEventType::ADDED_TO_STAGE, [weak, connection] {
        // Makes this a one-time load: adding the banner to the stage again requests no more
        // covers. The connection is shared because it is assigned only after the lambda has
        // captured it.
        connection->disconnect();
        if (auto b = weak.lock()) loadCovers(b);
    });
    return banner;
}

std::shared_ptr<MovieClip> ToastsHelper::buildEnoughCoinsBanner() {
    auto banner = ClipLibrary::instance().create(ENOUGH_COINS_BANNER);
    banner->setName(ENOUGH_COINS_BANNER);
    setText(banner, "textfield", "YOU_HAVE_ENOUGH_COINS_FOR_A_PLAYLIST");
    setText(banner, "button.textfield", "GET_A_NEW_PLAYLIST");
    if (DeviceUtil::isTablet()) {
        const double w = widenBackground(*banner);
        // Only these named children move; others keep their drawn place on the widened banner.
        for (const char* name : {"textfield", "button", "dude"}) moveRight(*banner, name, w / 2);
    }
    return banner;
}

void ToastsHelper::loadCovers(const std::shared_ptr<MovieClip>& banner) {
    auto* shop = IMusicShopController::installed();
    if (!shop) return;
    const auto releases = shop->newReleases();
    // Stops at the fourth cover or at the end of a shorter list.
    for (int i = 0; i < NEW_RELEASE_COVERS && i < static_cast<int>(releases.size()); ++i) {
        const auto& playlist = releases[static_cast<std::size_t>(i)];
        // A skipped release leaves its own slot as drawn; later ones do not move up, since release
        // i belongs to slot i + 1.
        if (!playlist || playlist->dynamicPicUrl().empty()) continue;
        auto slot = banner->getDescendant("albums.album" + std::to_string(i + 1) + ".album");
        if (!slot) continue;
        // The slot's unscaled width, as a whole number.
        const double side = std::trunc(slot->width() / (slot->scaleX() != 0 ? slot->scaleX() : 1));
        // The same side is passed twice, for a square. A slot 150 wide at scale 0.5 gives 300; a
        // zero scale is replaced by 1 to avoid dividing by it.
        auto placer = UIUtils::loadRectangularPicture(side, side);
        PictureManager::loadShopImage(playlist->dynamicPicUrl(),
                                      [placer](const BitmapDataPtr& bitmap, const std::shared_ptr<DisplayObject>& c) {
                                          placer(bitmap, c);
                                      },
                                      slot);
    }
}

}  // namespace qx
