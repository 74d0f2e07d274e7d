/*
 * Lays out the stats page from its top down and holds the static calculations behind the lists,
 * the pie and the graph. update() stores the history, setState() stores the tab, and both then
 * call build(), which discards the previous content and draws it anew. Each section takes the y
 * where it starts and returns the y where it ends, so a change in one height moves what follows. A
 * week in the history can be null: it adds nothing but keeps its position. Click listeners belong
 * to _buildLife, while the tooltip hangs on the stage and is removed separately.
 */
#include "profile/screens/StatsScreenContent.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

#include "platform/clips/ClipLibrary.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "profile/PvPWeeklyStats.h"
#include "profile/screens/ProfileTextFields.h"
#include "profile/screens/StatsTooltip.h"
#include "pvp/PvPStatus.h"
#include "ui/ISoundManager.h"
#include "ui/UIUtils.h"
#include "ui/generic/ProfilePicture.h"

namespace qx {

namespace {

constexpr double TITLE_TOP = 20;
constexpr double TITLE_HEIGHT = 40;
constexpr int TITLE_SIZE = 30;
constexpr double TABS_GAP = 40;
// Counted from the top of the tabs, not from their bottom.
constexpr double ROWS_BELOW_TABS = 80;
// Kept on both sides of the centre line, so the two columns of rows stand 20 units apart.
constexpr double CENTRE_GAP = 10;
constexpr double NO_CHALLENGE_WIDTH = 400;
constexpr double NO_CHALLENGE_HEIGHT = 100;
constexpr int NO_CHALLENGE_SIZE = 24;
constexpr double DIVIDER_GAP = 40;
constexpr int TAB_CURRENT_FRAME = 2;
constexpr int TAB_OTHER_FRAME = 1;

// When the library yields nothing, or something other than a MovieClip, an empty clip stands in,
// so callers can use the result without a null check.
MovieClipPtr statsScreenContentMakeClip(const char* linkage) {
    auto clip = std::dynamic_pointer_cast<MovieClip>(ClipLibrary::instance().create(linkage));
    if (!clip) clip = std::make_shared<MovieClip>();
    clip->stop();
    return clip;
}

std::shared_ptr<TextField> fieldOf(const DisplayObjectContainer& parent, const std::string& name) {
    return parent.getDescendantAs<TextField>(name);
}

// The text goes in first because the fitting works on what the field holds. A clip without the
// named field is simply skipped.
void writeFitted(const std::shared_ptr<TextField>& field, const std::string& text) {
    if (!field) return;
    ProfileTextFields::write(field, text);
    UIUtils::autosizeAndCenter(field);
}

// Narrows the field to its text, keeping its left or its right edge.
void narrowToText(const std::shared_ptr<TextField>& field, bool keepRight) {
    if (!field) return;
    const double before = field->width();
    // The width only shrinks. A field at x 100, 80 wide, with 24 units of text becomes 30 wide;
    // with keepRight it moves to x 150, so its right edge stays at 180.
    const double after = std::min(before, field->textWidth() + 6);
    field->setWidth(after);
    if (keepRight) field->setX(field->x() + before - after);
}

// Sums are kept in 64 bits and pinned to the 32-bit limits here, so a huge total stays at the
// limit instead of wrapping to a negative number.
std::int32_t clamp32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                             std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

StatsScreenContent::StatsScreenContent(std::shared_ptr<PvPStatus> pvpStatus) : _pvpStatus(std::move(pvpStatus)) {
    // The tooltip is a child of the stage, so it would stay visible after this page has left
    // unless it is taken down here.
    addEventListener(DisplayEventType::REMOVED_FROM_STAGE, [this] { cleanupTooltip(); }, _lifetime);
}

// Covers a page destroyed with its tooltip still open, since the stage would otherwise go on
// showing it.
StatsScreenContent::~StatsScreenContent() {
    if (_tooltip) UIUtils::removeFromParent(_tooltip);
}

// --- Rules

StatsScreenContent::GraphScale StatsScreenContent::graphScale(const History& history) {
    // The top is the next multiple of 5 above the highest score, and five equal steps lead down
    // from it. Scores from 3 to 12 give top 15, step (15 - 3) / 5 = 2, floor 5, 17.2 units per win
    // and offset 86. The step rounds down, so the floor can lie above the lowest score. A history
    // without weeks gives top 5, step 1 and floor 0.
    GraphScale s;
    std::int32_t max = 0;
    std::int32_t min = 0;
    bool any = false;
    for (const auto& week : history) {
        if (!week) continue;
        max = any ? std::max(max, week->getMaxScore()) : week->getMaxScore();
        min = any ? std::min(min, week->getMinScore()) : week->getMinScore();
        any = true;
    }
    if (!any) max = 0;
    s.top = max <= 4 ? 5 : clamp32((static_cast<std::int64_t>(max) / 5 + 1) * 5);
    s.step = any ? clamp32((static_cast<std::int64_t>(s.top) - min) / 5) : 1;
    // Scores close together round the step down to 0, as with top 15 and lowest score 12. A step
    // of 1 avoids dividing by zero in the scale below.
    if (s.step <= 0) s.step = 1;
    s.floor = clamp32(static_cast<std::int64_t>(s.top) - 5 * static_cast<std::int64_t>(s.step));
    s.scale = CANVAS_HEIGHT / (5.0 * s.step);
    s.offset = std::max(0.0, s.floor * s.scale);
    return s;
}

std::int32_t StatsScreenContent::pointY(const GraphScale& scale, std::int32_t score) {
    // With 17.2 units per win and offset 86, a score of 12 gives 120.4 and so y 51. A score under
    // the floor comes out negative and is placed 11 units above the plot's bottom, at y 161.
    double v = scale.scale * score - scale.offset;
    if (v < 0) v = 11;
    return static_cast<std::int32_t>(std::trunc(CANVAS_HEIGHT - v));
}

int StatsScreenContent::pieFrame(std::int32_t userWins, std::int32_t opponentWins, int totalFrames) {
    // Added as doubles, so two large win counts can't overflow. With 1 win against 2 and 50
    // frames, the share of a third gives 16.67, rounded up to frame 17. No wins on either side
    // gives frame 1.
    const double total = static_cast<double>(userWins) + static_cast<double>(opponentWins);
    const double share = total > 0 ? std::clamp(userWins / total, 0.0, 1.0) : 0;
    const int frame = static_cast<int>(std::ceil(share * totalFrames));
    // Frames count from 1. The inner max keeps the upper bound from falling below the lower one,
    // which std::clamp does not allow.
    return std::clamp(frame, 1, std::max(1, totalFrames));
}

int StatsScreenContent::barFrame(std::int32_t count, std::int32_t largest, int totalFrames) {
    // Guards the division below.
    if (largest <= 0) return 1;
    // The count is widened before the multiplication, because 100 times a count above 21,474,836
    // no longer fits 32 bits. A count of 3 against a largest of 8 gives 37.
    std::int64_t frame = static_cast<std::int64_t>(count) * 100 / largest;
    if (frame < largest) frame += 1;
    return static_cast<int>(std::clamp<std::int64_t>(frame, 1, std::max(1, totalFrames)));
}

std::string StatsScreenContent::countText(std::int32_t count) { return count > 999 ? "+999" : std::to_string(count); }

StatsScreenContent::SideLists StatsScreenContent::allTimeLists(const History& history) {
    struct Total {
        std::string name;
        std::int64_t user = 0;
        std::int64_t opponent = 0;
    };
    // The map sorts by key, so this list remembers the order in which keys first appear; the
    // stable sorts below then leave equal counts in that order.
    std::vector<std::string> order;
    std::map<std::string, Total, std::less<>> totals;
    for (const auto& week : history) {
        if (!week || !week->getRawPlaylists().isObject()) continue;
        const Value& raw = week->getRawPlaylists();
        for (const std::string& key : raw.keys()) {
            const Value& entry = raw.get(key);
            auto [it, fresh] = totals.try_emplace(key);
            if (fresh) {
                it->second.name = entry.get("name").toText();
                order.push_back(key);
            }
            it->second.user += PvPWeeklyStats::countOf(entry.get("user"));
            it->second.opponent += PvPWeeklyStats::countOf(entry.get("opponent"));
        }
    }
    SideLists lists;
    for (const std::string& key : order) {
        const Total& t = totals.at(key);
        // A side that never chose a playlist gets no entry for it, so a key with 3 for the player
        // and 0 for the opponent appears only in the player's list.
        if (t.user > 0) lists.user.emplace_back(t.name, clamp32(t.user));
        if (t.opponent > 0) lists.opponent.emplace_back(t.name, clamp32(t.opponent));
    }
    const auto byCount = [](const ChosenPlaylist& a, const ChosenPlaylist& b) { return a.count > b.count; };
    std::stable_sort(lists.user.begin(), lists.user.end(), byCount);
    std::stable_sort(lists.opponent.begin(), lists.opponent.end(), byCount);
    return lists;
}

std::pair<std::int32_t, std::int32_t> StatsScreenContent::lastFiveWeekSums(const History& history) {
    std::int64_t user = 0;
    std::int64_t opponent = 0;
    // The size is compared before subtracting because it is unsigned and would wrap for a short
    // history. Seven weeks start at index 2; a null week among the last five still uses up one of
    // the five places.
    const std::size_t first = history.size() > GRAPH_WEEKS ? history.size() - GRAPH_WEEKS : 0;
    for (std::size_t i = first; i < history.size(); ++i) {
        if (!history[i]) continue;
        user += history[i]->getUserScore();
        opponent += history[i]->getOpponentScore();
    }
    return {clamp32(user), clamp32(opponent)};
}

double StatsScreenContent::comingSunday(double nowMs, int timezoneOffsetMinutes) {
    constexpr double DAY = 86400000.0;
    // The offset is added to UTC, so it is positive east of Greenwich.
    const double local = nowMs + timezoneOffsetMinutes * 60000.0;
    const auto days = static_cast<std::int64_t>(std::floor(local / DAY));
    // 1 January 1970 was a Thursday (weekday 4, Sunday being 0).
    const std::int64_t weekday = ((days + 4) % 7 + 7) % 7;
    // Only whole days are added, so the time of day is kept. Day 0, a Thursday, gives (7 - 4) % 7
    // = 3 days; a Sunday gives 0.
    return nowMs + static_cast<double>((7 - weekday) % 7) * DAY;
}

// --- Building

void StatsScreenContent::update(History history) {
    _history = std::move(history);
    build();
}

void StatsScreenContent::setState(const std::string& state) {
    // An unknown state falls back to all time. The argument is read before build(), which ends the
    // lifetime of the tab listener that may be calling this.
    _state = state == CURRENT_WEEK_STATE ? CURRENT_WEEK_STATE : ALL_TIME_STATE;
    build();
}

void StatsScreenContent::cleanupTooltip() {
    if (_tooltip) UIUtils::removeFromParent(_tooltip);
    _tooltip.reset();
}

// The title starts at 20 and ends at 60, so the playlists block starts at 70. The last y returned
// sizes the padding shape that closes the page.
void StatsScreenContent::build() {
    // Ended first, so no listener of the old tabs or points stays active once they are dropped.
    _buildLife.end();
    removeChildren();
    _points.clear();
    _bandLabels.clear();
    _weekLabels.clear();
    _userRows.clear();
    _opponentRows.clear();
    // Only a build with two empty lists makes this text, so an earlier one has to be cleared. The
    // tabs, panels and graph are replaced in each build and need no reset.
    _noChallengeText.reset();
    // 1.
    double y = addTitle("STATS_MOST_SENT_PLAYLISTS", TITLE_TOP, 0x000000);
    // 2.
    y = buildPlaylistsBlock(y + VERTICAL_PADDING);
    // 3.
    y = buildGamesWon(y + DIVIDER_GAP);
    // 4.
    addChild(UIUtils::createPaddingShape(y));
}

double StatsScreenContent::addTitle(const std::string& key, double y, std::uint32_t colour) {
    auto title = ProfileTextFields::make(UIUtils::DEFAULT_WIDTH, TITLE_HEIGHT, TITLE_SIZE, colour);
    title->setY(y);
    ProfileTextFields::translate(title, key);
    addChild(title);
    return y + TITLE_HEIGHT;
}

// Returns the lower of the tabs' bottom and the bottom of the rows or the text that replaces them.
double StatsScreenContent::buildPlaylistsBlock(double y) {
    const double centre = UIUtils::DEFAULT_WIDTH / 2;
    // 1.
    auto header = statsScreenContentMakeClip(HEAD_TO_HEAD_LINKAGE);
    header->setX(centre - header->width() / 2);
    header->setY(y);
    addChild(header);
    writeFitted(fieldOf(*header, "opponentName"), _pvpStatus ? _pvpStatus->getOpponentName() : "Opponent");
    ProfileTextFields::translate(fieldOf(*header, "userName"), "ME");
    ProfilePicture::replaceMyPicture(header->getChildByName("userPicture"));
    if (_pvpStatus)
        ProfilePicture::replace(header->getChildByName("opponentPicture"), _pvpStatus->getOpponentId(),
                                _pvpStatus->getOpponentFacebookId(),
                                _pvpStatus->getIsOpponentVip() ? ProfilePicture::VIP_FRAME : ProfilePicture::DEFAULT_FRAME);
    double bottom = y + header->height();
    // 2.
    const double tabsY = bottom + TABS_GAP;
    addTab(_currentWeekTab, "STATS_CURRENT_WEEK_TAB", CURRENT_WEEK_STATE, centre, tabsY);
    // Both tabs are first placed at the centre. This one then moves left by its own width, known
    // only once addTab() has made it, so the two meet at the centre line.
    _currentWeekTab->setX(centre - _currentWeekTab->width());
    addTab(_allTimeTab, "STATS_ALL_TIME_TAB", ALL_TIME_STATE, centre, tabsY);
    bottom = tabsY + std::max(_currentWeekTab->height(), _allTimeTab->height());
    // 3.
    SideLists lists;
    if (_state == ALL_TIME_STATE) {
        if (!_allTimeComputed) {
            _allTime = allTimeLists(_history);
            _allTimeComputed = true;
        }
        lists = _allTime;
    } else if (!_history.empty() && _history.back()) {
        lists.user = _history.back()->getUserPlaylists();
        lists.opponent = _history.back()->getOpponentPlaylists();
    }
    // 4.
    const double rowsY = tabsY + ROWS_BELOW_TABS;
    // Also reached on the current-week tab when the history is empty or its last week is null.
    if (lists.user.empty() && lists.opponent.empty()) {
        _noChallengeText = ProfileTextFields::make(NO_CHALLENGE_WIDTH, NO_CHALLENGE_HEIGHT, NO_CHALLENGE_SIZE, 0x000000,
                                                   TextAlign::Center, true);
        _noChallengeText->setX(centre - NO_CHALLENGE_WIDTH / 2);
        _noChallengeText->setY(rowsY);
        ProfileTextFields::translate(_noChallengeText, "STAT_SCREEN_NO_CHALLENGE_SENT");
        addChild(_noChallengeText);
        return std::max(bottom, rowsY + NO_CHALLENGE_HEIGHT);
    }
    // The lists are sorted by count, so the first entry holds each side's maximum. One shared
    // maximum keeps the two columns comparable: with 8 and 4 on top, the opponent's first bar
    // stops at frame 50.
    const std::int32_t largest = std::max(lists.user.empty() ? 0 : lists.user.front().count,
                                          lists.opponent.empty() ? 0 : lists.opponent.front().count);
    addRows(lists.user, true, rowsY, largest);
    addRows(lists.opponent, false, rowsY, largest);
    double rowsBottom = rowsY;
    for (const auto* rows : {&_userRows, &_opponentRows})
        for (const auto& row : *rows) rowsBottom = std::max(rowsBottom, row->y() + row->height());
    return std::max(bottom, rowsBottom);
}

void StatsScreenContent::addTab(MovieClipPtr& tab, const char* key, const char* state, double x, double y) {
    tab = statsScreenContentMakeClip(TAB_LINKAGE);
    const bool current = _state == state;
    tab->gotoAndStop(current ? TAB_CURRENT_FRAME : TAB_OTHER_FRAME);
    tab->setX(x);
    tab->setY(y);
    ProfileTextFields::translate(fieldOf(*tab, "tabName"), key, true);
    // Clicks then land on the tab itself and not on its text field.
    tab->setMouseChildren(false);
    addChild(tab);
    // The tab already showing gets no listener, so tapping it causes no rebuild.
    if (current) return;
    tab->setButtonMode(true);
    tab->addEventListener(MouseEvent::CLICK, [this, next = std::string(state)] {
        if (ISoundManager* sounds = UIUtils::soundManager()) sounds->play(ISoundManager::SOUND_BUTTON_CLICK);
        setState(next);
    }, _buildLife);
}

void StatsScreenContent::addRows(const std::vector<ChosenPlaylist>& list, bool isUser, double y, std::int32_t largest) {
    const double centre = UIUtils::DEFAULT_WIDTH / 2;
    auto& rows = isUser ? _userRows : _opponentRows;
    for (std::size_t i = 0; i < list.size() && i < MAX_BARS; ++i) {
        auto row = statsScreenContentMakeClip(isUser ? USER_ROW_LINKAGE : OPPONENT_ROW_LINKAGE);
        row->gotoAndStop(barFrame(list[i].count, largest, row->totalFrames()));
        row->setMouseChildren(false);
        const auto track = row->getChildByName("track");
        // The track is measured in the row's own coordinates, so the row's scale converts it to
        // page units. The width matters for the opponent's rows, which must end 10 units left of
        // the centre.
        const double width = track ? track->width() * row->scaleX() : row->width();
        row->setX(isUser ? centre + CENTRE_GAP : centre - CENTRE_GAP - width);
        // At scale 1 the fourth row starts 235.5 units below the first.
        row->setY(y + static_cast<double>(i) * SENT_PLAYLIST_HEIGHT * row->scaleY());
        for (const char* name : {"playlistName", "underPlaylistName"}) writeFitted(fieldOf(*row, name), list[i].getName());
        for (const char* name : {"amountSent", "underAmountSent"}) {
            auto field = fieldOf(*row, name);
            ProfileTextFields::write(field, countText(list[i].count));
            // The player's count keeps its left edge and the opponent's its right one, mirroring
            // the two columns.
            narrowToText(field, !isUser);
        }
        addChild(row);
        rows.push_back(row);
    }
}

}  // namespace qx
