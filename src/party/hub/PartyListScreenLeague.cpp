// The party list's top section: the profile header, the league background at rest and the
// arrival of a league that has not been introduced yet.
#include <algorithm>

#include "core/native/DeviceUtil.h"
#include "core/value/ClassName.h"
#include "party/hub/PartyListScreen.h"
#include "party/logic/PartyManager.h"
#include "party/logic/PartyService.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/tween/Tween.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

MyPartyDataPtr partyListScreenLeaguePartyData() {
    PartyService* service = PartyService::installed();
    return service ? service->getMyPartyData() : nullptr;
}

// Null stands both for missing party data and for a player without a league; callers treat the two
// alike.
const PartyLeague* currentLeague() {
    const MyPartyDataPtr data = partyListScreenLeaguePartyData();
    return data ? data->league() : nullptr;
}

// Without a manager the league counts as seen, so the background is shown at rest and no arrival
// is played.
bool currentLeagueSeen() {
    PartyManager* manager = PartyManager::installed();
    return !manager || manager->hasSeenCurrentLeague();
}

bool isOfClass(const MovieClipPtr& clip, const char* linkage) {
    return clip && linkage && clip->linkageName() == linkage;
}

// The frame a background rests on: the one labelled "goOut", else its last.
int restFrame(const MovieClip& clip) { return clip.frameOfLabel("goOut").value_or(clip.totalFrames()); }

// The frame before "goOut", else the last.
int frameBeforeExit(const MovieClip& clip) {
    const auto goOut = clip.frameOfLabel("goOut");
    // With "goOut" at frame 61 this gives 60; the lower bound keeps the result at 1 when the label
    // sits on the first frame.
    return goOut ? std::max(1, *goOut - 1) : clip.totalFrames();
}

// Plays the clip's frames from where it stands to frame `to` at 60 frames a second.
TimelineItem playFrames(const MovieClipPtr& clip, int to) {
    // The length is measured when the item is built, not when it plays, so the clip must already
    // stand on its starting frame. From frame 31 to 91 takes one second.
    const double seconds = std::max(0, to - clip->currentFrame()) / 60.0;
    return Tween::to(clip, seconds, {{"frame", static_cast<double>(to)}}, {.ease = "linear"});
}

}  // namespace

const char* PartyListScreen::leagueBackgroundClass(const PartyLeague* league) {
    // Leagues are compared by address, so only the shared PartyLeague constants match; a copy of
    // one would get no background.
    if (league == &PartyLeague::BRONZE) return "PartyBronzeLeagueBackground";
    if (league == &PartyLeague::SILVER) return "PartySilverLeagueBackground";
    if (league == &PartyLeague::GOLD) return "PartyGoldLeagueBackground";
    if (league == &PartyLeague::DIAMOND) return "PartyDiamondLeagueBackground";
    return nullptr;
}

DisplayObjectPtr PartyListScreen::topChild(const char* name) const {
    return _topSection ? _topSection->getChildByName(name) : nullptr;
}

void PartyListScreen::buildProfileView() {
    if (!_topSection) return;
    const auto level = _topSection->getDescendantAs<MovieClip>("levelInfo");
    const auto profile = _topSection->getDescendantAs<MovieClip>("profilePicture");
    _profileView = std::dynamic_pointer_cast<IPartyProfileView>(
        ClassName::create(IPartyProfileView::CLASS_NAME, {Value(level), Value(profile)}));
    // Records where the art places the picture and its scale, before any transition moves it.
    if (profile) {
        _pictureRestX = profile->x();
        _pictureRestY = profile->y();
        _pictureRestScale = profile->scaleX();
    }
    if (const auto background = topChild("background")) _topBackgroundRestHeight = background->height();
    if (_profileView) _profileView->onProfilePictureClicked().add([this] { onProfilePictureClicked(); }, _life);
}

MovieClipPtr PartyListScreen::makeLeagueBackground(const char* linkage) {
    if (!_topSection || !linkage) return nullptr;
    auto clip = ClipLibrary::instance().create(linkage);
    if (!clip) return nullptr;
    // Stopped at once, so that its frame changes only through the gotoAndStop calls and timeline
    // tweens below.
    clip->stop();
    if (const auto background = topChild("background")) {
        const double width = background->width();
        // On a tablet the sheet reaches one background width either side of the origin.
        const double left = DeviceUtil::isTablet() ? -width : background->x();
        // For a background 800 wide, the tablet mask is 1600 wide and starts at -800, covering
        // -800 to 800; otherwise it matches the background exactly.
        clip->setMask(UIUtils::getSprite(DeviceUtil::isTablet() ? width * 2 : width, background->height(), 0xFFFFFF, 1));
        clip->mask()->setX(left);
        clip->mask()->setY(background->y());
    }
    // Index 1 is just above the lowest child; the minimum keeps the index valid when the section
    // has no children.
    _topSection->addChildAt(clip, std::min(1, _topSection->numChildren()));
    return clip;
}

void PartyListScreen::removeLeagueBackground() {
    if (_leagueBackground) UIUtils::removeFromParent(_leagueBackground);
    _leagueBackground.reset();
}

void PartyListScreen::setInitialPartyLeague() {
    if (!isActive()) return;
    // Drops the steps of an arrival still under way, which would otherwise change the background
    // after it has been set here.
    _leagueTimeline.clear();
    const PartyLeague* league = currentLeague();
    // A player who has just reached gold still sees silver here, until updatePartyLeague has
    // played the arrival.
    if (!currentLeagueSeen()) league = PartyLeague::getPrevious(league);
    const char* linkage = leagueBackgroundClass(league);
    if (!linkage) {
        // A background of the right class is left untouched, frame included; only a missing or
        // different one is rebuilt and put on its rest frame.
        removeLeagueBackground();
    } else if (!isOfClass(_leagueBackground, linkage)) {
        removeLeagueBackground();
        _leagueBackground = makeLeagueBackground(linkage);
        if (_leagueBackground) _leagueBackground->gotoAndStop(restFrame(*_leagueBackground));
    }
    if (_profileView) _profileView->setPartyLeague(league, false);
}

void PartyListScreen::updatePartyLeague() {
    if (!isActive()) return;
    // The first-time league popup, when due, replaces the filter tip on this showing.
    PartyManager* manager = PartyManager::installed();
    // The tip waits for the first list with a party in it, which may come long after this call,
    // hence the guard.
    if (!manager || !manager->showFirstTimeLeaguePopupIfNecessary())
        _firstDataSet->onSuccess([this, guard = _life.guard()] {
            if (!guard.expired()) showFilteringTooltipifNecessary();
        });
    _leagueTimeline.clear();

    const PartyLeague* league = currentLeague();
    if (!league) {
        if (_profileView) _profileView->setPartyLeague(nullptr);
        // The earlier retry is dropped before a new one is added, so repeated calls without a
        // league leave a single one waiting. It runs this method again on the service's next
        // update.
        _leagueRetry.disconnect();
        if (PartyService* service = PartyService::installed())
            _leagueRetry = service->partiesUpdated.addOnce([this] { updatePartyLeague(); }, _life);
        removeLeagueBackground();
        return;
    }
    if (currentLeagueSeen()) {
        setInitialPartyLeague();
        return;
    }

    // A league above bronze arrives: the one below leaves, the ribbon turns, the new one comes in.
    const PartyLeague* previous = PartyLeague::getPrevious(league);
    if (_profileView) _profileView->setPartyLeague(previous, false);
    const char* previousClass = leagueBackgroundClass(previous);
    // A background already showing the league below is reused, so the arrival starts without a
    // visible swap.
    if (!isOfClass(_leagueBackground, previousClass)) {
        removeLeagueBackground();
        _leagueBackground = makeLeagueBackground(previousClass);
    }
    _leagueTimeline.appendPause(1);
    const MovieClipPtr old = _leagueBackground;
    if (old) {
        // The clip must be placed before playFrames measures the distance. With 90 frames and
        // "goOut" at 61 it starts at 60 and plays 30 frames, half a second.
        old->gotoAndStop(frameBeforeExit(*old));
        _leagueTimeline.append(playFrames(old, old->totalFrames()));
        _leagueTimeline.appendCall([old] { UIUtils::removeFromParent(old); });
    }
    _leagueTimeline.appendCall([this, league] {
        if (_profileView) _profileView->setPartyLeague(league, true);
    });
    // The new background is added now, not when its turn comes. It is inserted at index 1, which
    // pushes the old one up, so the old one covers it until it has left.
    MovieClipPtr arriving = makeLeagueBackground(leagueBackgroundClass(league));
    if (arriving) {
        const auto comeIn = arriving->frameOfLabel("comeIn");
        if (comeIn) {
            const auto goOut = arriving->frameOfLabel("goOut");
            // Stops just short of the exit animation: with "comeIn" at 10 and "goOut" at 70 it
            // plays to 69. Without a later "goOut" it plays to the last frame.
            const int to = goOut && *goOut > *comeIn ? *goOut - 1 : arriving->totalFrames();
            arriving->gotoAndStop(*comeIn);
            const double seconds = std::max(0, to - *comeIn) / 60.0;
            _leagueTimeline.append(Tween::to(arriving, seconds, {{"frame", static_cast<double>(to)}}, {.ease = "linear"}));
        } else {
            arriving->gotoAndStop(frameBeforeExit(*arriving));
        }
    }
    // The member keeps pointing at the old background until this step; the new one is held by the
    // captured pointer meanwhile.
    _leagueTimeline.appendCall([this, arriving] {
        if (_leagueBackground && _leagueBackground != arriving) UIUtils::removeFromParent(_leagueBackground);
        _leagueBackground = arriving;
    });
    // Marked as seen only as the last step, so an arrival cleared before its end leaves the league
    // unseen and is played again by the next update.
    _leagueTimeline.appendCall([] {
        if (PartyManager* m = PartyManager::installed()) m->setCurrentLeagueSeen();
    });
}

}  // namespace qx
