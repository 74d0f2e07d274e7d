/*
 * Picks the intro's variant and supplies its page names, texts, soundtrack steps and skip jumps. A
 * held playlist outranks everything else; without one, the player's category picks the page list,
 * and category and running campaign together pick the texts. setPlaylistSelected() therefore has
 * to run before setupPageViews() and the text setters, or they answer for another variant.
 * setupPageViews() fills a queue that nextPage() drains through getTrackingName(), and the name
 * taken last is the one a skip is reported under. Skip points form a second queue, consumed by
 * jumpToNextSection() against the caller's timeline.
 */
#include "ftue/screens/FTUEIntroPresenter.h"

#include <algorithm>

#include "ftue/FTUEMachine.h"
#include "ftue/IFTUESoundService.h"
#include "ftue/PlaylistService.h"
#include "ftue/WelcomePlaylistCampaign.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/TextField.h"
#include "platform/tween/Timeline.h"
#include "tracking/TrackerController.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"
#include "server/UserCategory.h"

namespace qx {
namespace {

// Subtracted from a skip point's label time in jumpToNextSection(), in the timeline's own time
// unit.
constexpr double SEEK_LEAD = 1e-6;

}  // namespace

FTUEIntroPresenter::FTUEIntroPresenter(FTUEMachine& machine) : _soundService(machine.soundService()) {}

FTUEIntroPresenter::~FTUEIntroPresenter() = default;

// A null selection is copied like any other and leaves isPlaylistSelectedVersion() false, so the
// category decides again.
void FTUEIntroPresenter::setPlaylistSelected(const PlaylistService& playlistService) {
    _selectedPlaylist = playlistService.selectedPlaylist;
    playlistArt = playlistService.selectedPlaylistDisplay;
}

// The reference points into this presenter's own optional, so it holds as long as the presenter
// does. Later changes to the player's category don't reach a presenter that has already read it,
// which keeps pages and texts on one variant.
const UserCategory& FTUEIntroPresenter::getUserCategory() {
    if (!_userCategory) _userCategory = UserCategory::getUserCategory();
    return *_userCategory;
}

bool FTUEIntroPresenter::isFullVersion() {
    const UserCategory& category = getUserCategory();
    return category == UserCategory::LAPSED_HIGH_ENGAGED || category == UserCategory::ACTIVE;
}

bool FTUEIntroPresenter::isNewVersion() {
    const UserCategory& category = getUserCategory();
    return category == UserCategory::NEW_USER || category == UserCategory::LAPSED_LOW_ENGAGED;
}

// Replaces whatever names are still queued, so a second call starts the page sequence over. The
// last branch takes every category that isFullVersion() turns down, not just those that
// isNewVersion() names.
void FTUEIntroPresenter::setupPageViews() {
    if (isPlaylistSelectedVersion())
        _pageNames = {PAGE_PLAYLIST_SELECTED};
    else if (isFullVersion())
        _pageNames = {PAGE_START, PAGE_PARTY, PAGE_SHOP, PAGE_FINAL};
    else
        _pageNames = {PAGE_START, PAGE_FINAL};
}

// Not a plain getter: each call outside the playlist-selected version uses up a name. With the
// queue {start, final}, the calls return start, final, final and so on, as an empty queue falls
// back to the final page.
std::string FTUEIntroPresenter::getTrackingName() {
    if (isPlaylistSelectedVersion()) return PAGE_PLAYLIST_SELECTED;
    if (_pageNames.empty()) {
        _currentPageName = PAGE_FINAL;
    } else {
        _currentPageName = _pageNames.front();
        _pageNames.pop_front();
    }
    return _currentPageName;
}

void FTUEIntroPresenter::nextPage() {
    // Copied before getTrackingName() overwrites _currentPageName. In the full version the first
    // call reports the start page with no source, the second the party page with the start page as
    // its source. The local string also backs the view handed to pageView().
    const std::string source = _currentPageName;
    const std::string page = getTrackingName();
    if (_soundService) _soundService->playNextBgMusic();
    if (TrackerController* tracker = TrackerController::instance())
        tracker->pageView(page, source.empty() ? std::optional<std::string_view>() : std::optional<std::string_view>(source));
}

void FTUEIntroPresenter::tapToSkipAction() {
    if (TrackerController* tracker = TrackerController::instance()) tracker->pageAction(_currentPageName, SKIP_ACTION);
}

void FTUEIntroPresenter::playNextWalkingSound() {
    if (_soundService) _soundService->playNextWalkingSound();
}

// A null field is skipped, so callers can pass the result of a failed lookup. Even wrapping comes
// after the translation because it works on the text the field then holds; without a translation
// manager it wraps the text already there.
void FTUEIntroPresenter::setText(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values,
                                 bool html) {
    if (!field) return;
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(field, key, values, true, false, false, html);
    UIUtils::wrapEvenly(*field);
}

void FTUEIntroPresenter::setupFirstTexts(const std::shared_ptr<TextField>& title, const std::shared_ptr<TextField>& subtext,
                                         const std::shared_ptr<TextField>& buttonText) {
    if (isPlaylistSelectedVersion()) {
        setText(title, "FTUE_INTRO_PLAYLIST_SELECTED_TITLE");
        setText(subtext, "FTUE_INTRO_PLAYLIST_SELECTED_SUBTEXT");
        setText(buttonText, "PLAY_BTN");
        return;
    }
    // The two returning categories leave the button's label untouched; the last branch sets it,
    // from the running campaign if there is one.
    const UserCategory& category = getUserCategory();
    if (category == UserCategory::LAPSED_HIGH_ENGAGED) {
        setText(title, "FTUE_INTRO_STEP1_TITLE_WELCOME_BACK");
        setText(subtext, "FTUE_INTRO_STEP1_SUBTEXT_RETURNING_USER");
    } else if (category == UserCategory::ACTIVE) {
        setText(title, "FTUE_INTRO_STEP1_TITLE_WELCOME");
        setText(subtext, "FTUE_INTRO_STEP1_SUBTEXT_RETURNING_USER");
    } else {
        setText(title, "FTUE_INTRO_STEP1_TITLE_WELCOME");
        setText(subtext, "FTUE_INTRO_STEP1_SUBTEXT_NEW_USER");
        const std::optional<Campaign> promo = campaign(category);
        setText(buttonText, promo ? promo->buttonKey : "FTUE_GET_STARTED");
    }
}

void FTUEIntroPresenter::setupSecondTexts(const std::shared_ptr<TextField>& title, const std::shared_ptr<TextField>& subtext,
                                          const std::shared_ptr<TextField>& buttonText) {
    // A running campaign replaces the closing texts for every category, but never in the
    // playlist-selected version, where the player has already made a pick.
    if (const std::optional<Campaign> promo = isPlaylistSelectedVersion() ? std::nullopt : campaign(getUserCategory())) {
        // An empty key means the campaign has no title for this player. The field is cleared
        // directly, as no key exists to translate and the clip's own text would otherwise stay.
        if (promo->secondTitleKey.empty()) {
            if (title) title->setText("");
        } else {
            setText(title, promo->secondTitleKey);
        }
        setText(subtext, promo->secondSubtextKey, promo->secondSubtextValues);
        setText(buttonText, promo->buttonKey);
        return;
    }
    setText(title, "FTUE_INTRO_STEP4_TITLE_ACTIVE");
    setText(subtext, "FTUE_INTRO_STEP4_SUBTEXT_ACTIVE", Value::object({{"numPlaylists", NUM_PLAYLISTS_ACTIVE}}), true);
    setText(buttonText, "CONTINUE_BTN");
}

void FTUEIntroPresenter::addJumpPoint(const std::string& label) { _jumpPoints.push_back(label); }

// Walks the queue from its front and drops every point it looks at, whether or not it jumps. With
// the playhead at 2.0 and points at 1.5 and 4.0, the first is discarded as passed and the playhead
// moves to 3.999999. While jumping is off or the timeline is invalid, no point is used up.
bool FTUEIntroPresenter::jumpToNextSection(Timeline& timeline) {
    if (!_jumpEnabled || !timeline.valid()) return false;
    const double playhead = timeline.time();
    while (!_jumpPoints.empty()) {
        const std::optional<double> at = timeline.labelTime(_jumpPoints.front());
        _jumpPoints.pop_front();
        // Labels the timeline doesn't know are dropped like passed ones, so a wrong label can't
        // block the points behind it.
        if (!at || *at < playhead) continue;
        // A point exactly at the playhead is used up without a seek or a recorded skip, since the
        // section it opens is being reached anyway.
        if (*at == playhead) return false;
        // Just before the point, so that its first steps run as the playhead passes them.
        timeline.seek(std::max(playhead, *at - SEEK_LEAD));
        timeline.play();
        tapToSkipAction();
        return true;
    }
    return false;
}

// Empty when no campaign runs, which callers take as the sign to use the ordinary texts. An active
// player gets a title key, others an empty one that setupSecondTexts() turns into a blank title. A
// campaign without a playlist name passes an empty string to the translation.
std::optional<FTUEIntroPresenter::Campaign> FTUEIntroPresenter::campaign(const UserCategory& category) {
    const WelcomePlaylistCampaign& running = WelcomePlaylistCampaign::instance();
    if (!running.active()) return std::nullopt;
    const bool active = category == UserCategory::ACTIVE;
    Campaign texts;
    texts.secondTitleKey = active ? "BONUS_POPUP_TITLE" : "";
    texts.secondSubtextKey = active ? "FTUE_INTRO_STEP2_SUBTEXT_PLAYLIST_PROMO_ACTIVE" : "FTUE_INTRO_STEP2_SUBTEXT_PLAYLIST_PROMO";
    texts.secondSubtextValues = Value::object({{"playlistName", running.playlistName().value_or("")}});
    texts.buttonKey = "CONTINUE_BTN";
    texts.artCentreShare = active ? 0.4 : 0.5;
    return texts;
}

// Without a running campaign the callback is dropped and never called, so a caller must not make
// its progress depend on it.
void FTUEIntroPresenter::getCampaignArtWhenReady(std::function<void(const BitmapDataPtr&)> callback) {
    WelcomePlaylistCampaign& running = WelcomePlaylistCampaign::instance();
    if (running.active()) running.getPlaylistArtWhenReady(std::move(callback));
}

}  // namespace qx
