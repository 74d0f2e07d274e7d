// The games-won section of the stats page: the all-time panel, the five-week sums and the
// five-week graph with its tooltip.
#include <algorithm>
#include <cmath>

#include "platform/Loop.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "profile/PvPWeeklyStats.h"
#include "profile/screens/GraphPoint.h"
#include "profile/screens/ProfileTextFields.h"
#include "profile/screens/StatsScreenContent.h"
#include "profile/screens/StatsTooltip.h"
#include "pvp/PvPStatus.h"
#include "ui/UIUtils.h"
#include "ui/generic/ProfilePicture.h"
#include "platform/clips/ClipLibrary.h"

namespace qx {

namespace {

constexpr double TITLE_BELOW_DIVIDER = 15;
constexpr double STATS_SCREEN_CONTENT_GRAPH_TITLE_HEIGHT = 40;
constexpr int STATS_SCREEN_CONTENT_GRAPH_TITLE_SIZE = 30;
constexpr std::uint32_t TITLE_COLOR = 0x212121;
constexpr double PANEL_GAP = 10;
constexpr double GRAPH_GAP = 20;
constexpr double BAND_HEIGHT = 32;
// Leaves 3 units between bands. The fifth band ends at 4 * 35 + 32 = 172, which equals
// CANVAS_HEIGHT, so a change here has to keep the bands in line with pointY().
constexpr double BAND_PITCH = 35;
constexpr double BAND_CORNER = 5;
constexpr std::uint32_t BAND_COLOR = 0xF1EFEF;
constexpr double LABEL_ABOVE_BAND = 10;
constexpr double LABEL_HEIGHT = 26;
constexpr double LABEL_RIGHT_MARGIN = 10;
constexpr int LABEL_SIZE = 18;
constexpr std::uint32_t LABEL_COLOR = 0x7A737B;
// Puts the week labels 8 units below the 172-unit plot.
constexpr double WEEK_LABEL_Y = 180;
// Equal to WEEK_SPACING, so neighbouring labels touch without overlapping.
constexpr double WEEK_LABEL_WIDTH = 90;
constexpr double LINE_WIDTH = 3;

// Never returns null, which the fill methods rely on when they dereference the panels.
MovieClipPtr makePanel(const char* linkage) {
    auto clip = std::dynamic_pointer_cast<MovieClip>(ClipLibrary::instance().create(linkage));
    if (!clip) clip = std::make_shared<MovieClip>();
    clip->stop();
    return clip;
}

void statsScreenContentGraphWriteFitted(const std::shared_ptr<TextField>& field, const std::string& text) {
    if (!field) return;
    ProfileTextFields::write(field, text);
    UIUtils::autosize(field);
}

void drawLine(Shape& lines, const Point& from, const Point& to, std::uint32_t colour) {
    Graphics& g = lines.graphics();
    // Set for each segment, because the lines of both players share one shape and differ in
    // colour.
    g.lineStyle(LINE_WIDTH, colour);
    g.moveTo(from.x, from.y);
    g.lineTo(to.x, to.y);
}

// The end of a line into the current week's ring: moved back along the line to the ring.
Point shortenedEnd(const Point& from, const Point& to) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    // Points this close leave no visible line, so the end falls back to the start. This also rules
    // out dividing by a zero length, and a negative k that would put the end behind the start.
    if (length <= GraphPoint::RADIUS) return from;
    // The fraction of the line that remains. If the radius were 9, a line from (0, 0) to (90, 0)
    // would get k = 0.9 and end at (81, 0).
    const double k = 1 - GraphPoint::RADIUS / length;
    return Point{std::trunc(from.x + k * dx), std::trunc(from.y + k * dy)};
}

}  // namespace

// The panels and the graph share one group and are placed relative to it, so centring the group
// moves them together. The value returned is back in page coordinates.
double StatsScreenContent::buildGamesWon(double y) {
    const double width = UIUtils::DEFAULT_WIDTH;
    // 1.
    auto divider = makePanel(DIVIDER_LINKAGE);
    divider->setY(y);
    // A clip without width has nothing to stretch.
    if (divider->width() > 0) divider->setWidth(width);
    addChild(divider);
    // 2.
    auto title = ProfileTextFields::make(width, STATS_SCREEN_CONTENT_GRAPH_TITLE_HEIGHT, STATS_SCREEN_CONTENT_GRAPH_TITLE_SIZE, TITLE_COLOR);
    title->setY(y + divider->height() + TITLE_BELOW_DIVIDER);
    ProfileTextFields::translate(title, "STATS_GAMES_WON");
    addChild(title);
    // 3.
    auto group = std::make_shared<Sprite>();
    group->setY(title->y() + STATS_SCREEN_CONTENT_GRAPH_TITLE_HEIGHT + VERTICAL_PADDING);
    addChild(group);
    _allTimePanel = makePanel(ALL_TIME_PANEL_LINKAGE);
    group->addChild(_allTimePanel);
    fillAllTimePanel();
    _fiveWeekPanel = makePanel(FIVE_WEEK_PANEL_LINKAGE);
    _fiveWeekPanel->setY(_allTimePanel->height() + PANEL_GAP);
    group->addChild(_fiveWeekPanel);
    // Has to run before the graph is placed: it switches the panel to another frame, and the
    // graph's y comes from the panel's height.
    fillFiveWeekPanel();
    _graph = std::make_shared<Sprite>();
    _graph->setY(_fiveWeekPanel->y() + _fiveWeekPanel->height() + GRAPH_GAP);
    group->addChild(_graph);
    buildGraph();
    // At least 60 + 480 = 540 for the labels and the plot, which puts the group at x 50 on a
    // 640-unit page unless a panel is wider.
    const double groupWidth = std::max({_allTimePanel->width(), _fiveWeekPanel->width(), PLOT_LEFT + PLOT_WIDTH});
    group->setX((width - groupWidth) / 2);
    // Ends at the bottom of the week labels, 180 + 26 = 206 units below the graph's top, even when
    // no week was drawn.
    return group->y() + _graph->y() + WEEK_LABEL_Y + LABEL_HEIGHT;
}

void StatsScreenContent::fillAllTimePanel() {
    MovieClip& panel = *_allTimePanel;
    ProfileTextFields::translate(panel.getDescendantAs<TextField>("allTimeLabelTextfield"), "STATS_ALL_TIME_TAB", true);
    statsScreenContentGraphWriteFitted(panel.getDescendantAs<TextField>("opponentName"), _pvpStatus ? _pvpStatus->getOpponentName() : "Opponent");
    ProfileTextFields::translate(panel.getDescendantAs<TextField>("userName"), "ME");
    ProfilePicture::replaceMyPicture(panel.getChildByName("userPicture"));
    if (_pvpStatus)
        ProfilePicture::replace(panel.getChildByName("opponentPicture"), _pvpStatus->getOpponentId(),
                                _pvpStatus->getOpponentFacebookId(),
                                _pvpStatus->getIsOpponentVip() ? ProfilePicture::VIP_FRAME : ProfilePicture::DEFAULT_FRAME);
    // These totals come from the status object and not from the weekly history, so they need not
    // equal any sum of the weeks. Without a status both are 0 and the pie rests on frame 1.
    const std::int32_t userWins = _pvpStatus ? _pvpStatus->getGlobalUserScore() : 0;
    const std::int32_t opponentWins = _pvpStatus ? _pvpStatus->getGlobalOpponentScore() : 0;
    statsScreenContentGraphWriteFitted(panel.getDescendantAs<TextField>("userScore"), UIUtils::getFormattedNumber(userWins));
    statsScreenContentGraphWriteFitted(panel.getDescendantAs<TextField>("opponentScore"), UIUtils::getFormattedNumber(opponentWins));
    if (auto pie = panel.getDescendantAs<MovieClip>("pie")) pie->gotoAndStop(pieFrame(userWins, opponentWins, pie->totalFrames()));
}

void StatsScreenContent::fillFiveWeekPanel() {
    MovieClip& panel = *_fiveWeekPanel;
    panel.gotoAndStop("1line");
    ProfileTextFields::translate(panel.getDescendantAs<TextField>("last5WeekLabelTextfield"), "STATS_LAST_5_WEEK_LABEL", true);
    // The pair holds the player first and the opponent second. The sums are also kept in the
    // fields that userScore() and opponentScore() return.
    std::tie(_userScore, _opponentScore) = lastFiveWeekSums(_history);
    ProfileTextFields::write(panel.getDescendantAs<TextField>("oppWeekScore.score"), UIUtils::getFormattedNumber(_opponentScore));
    ProfileTextFields::write(panel.getDescendantAs<TextField>("meWeekScore.score"), UIUtils::getFormattedNumber(_userScore));
}

void StatsScreenContent::buildGraph() {
    Sprite& graph = *_graph;
    // The scale covers the whole history although at most five weeks are drawn, so an old record
    // can push the drawn points down.
    const GraphScale scale = graphScale(_history);
    // The grid.
    auto bands = std::make_shared<Shape>();
    bands->setX(PLOT_LEFT);
    for (int i = 0; i < 5; ++i) {
        bands->graphics().beginFill(BAND_COLOR);
        bands->graphics().drawRoundRect(0, BAND_PITCH * i, PLOT_WIDTH, BAND_HEIGHT, 2 * BAND_CORNER);
        bands->graphics().endFill();
        auto label = ProfileTextFields::make(PLOT_LEFT - LABEL_RIGHT_MARGIN, LABEL_HEIGHT, LABEL_SIZE, LABEL_COLOR,
                                             TextAlign::Right);
        label->setY(BAND_PITCH * i - LABEL_ABOVE_BAND);
        // Top 15 with step 2 labels the bands 15, 13, 11, 9 and 7; the floor, 5, has no label. The
        // 64-bit arithmetic keeps large values from overflowing.
        ProfileTextFields::write(label, UIUtils::getFormattedNumber(static_cast<double>(static_cast<std::int64_t>(scale.top) - static_cast<std::int64_t>(i) * scale.step)));
        graph.addChild(label);
        _bandLabels.push_back(label);
    }
    // The labels were added during the loop, so the bands are inserted at index 0 to lie beneath
    // them.
    graph.addChildAt(bands, 0);
    // Added before the point layer, so the points cover the line ends that run to their centres.
    // Both layers start at PLOT_LEFT, which makes point coordinates relative to the plot.
    auto lines = std::make_shared<Shape>();
    lines->setX(PLOT_LEFT);
    graph.addChild(lines);
    auto pointLayer = std::make_shared<Sprite>();
    pointLayer->setX(PLOT_LEFT);
    graph.addChild(pointLayer);
    // The points and lines of the last five weeks.
    const std::size_t count = _history.size();
    const std::size_t first = count > GRAPH_WEEKS ? count - GRAPH_WEEKS : 0;
    const double sunday = comingSunday(Loop::current().epochMs(), Loop::current().timezoneOffsetMinutes());
    std::shared_ptr<GraphPoint> previousUser;
    std::shared_ptr<GraphPoint> previousOpponent;
    for (std::size_t i = first; i < count; ++i) {
        const auto& week = _history[i];
        // A null week leaves its column empty. The previous points stay as they were, so the next
        // line bridges the gap.
        if (!week) continue;
        // Only the last entry of the history counts as current; if it is null, no point is drawn
        // as current.
        const bool current = i + 1 == count;
        // Five weeks stand at 50, 140, 230, 320 and 410. The position comes from the index, so a
        // skipped week doesn't shift the others.
        const double x = FIRST_WEEK_X + WEEK_SPACING * static_cast<double>(i - first);
        const std::int32_t opponentY = pointY(scale, week->getOpponentScore());
        const std::int32_t userY = pointY(scale, week->getUserScore());
        auto opponent = std::make_shared<GraphPoint>(week->getOpponentScore(), Point{x, static_cast<double>(opponentY)}, false, !current);
        auto user = std::make_shared<GraphPoint>(week->getUserScore(), Point{x, static_cast<double>(userY)}, true, !current);
        // Compares drawn positions, not scores, so the result depends on the scale. At 17.2 units
        // per win, scores 12 and 11 lie at 51 and 68 and collide, while 12 and 10 lie 35 apart and
        // do not. Each point then learns the other's score, so tapping either one can show both.
        if (std::abs(userY - opponentY) < COLLISION_DISTANCE) {
            opponent->setOtherScore(week->getUserScore());
            opponent->setCollides(true);
            user->setOtherScore(week->getOpponentScore());
            user->setCollides(true);
        }
        const auto link = [&](const std::shared_ptr<GraphPoint>& from, const std::shared_ptr<GraphPoint>& to, std::uint32_t colour) {
            if (!from) return;
            // The current week's point is a ring, and a line drawn to its centre would show inside
            // it.
            const Point end = current ? shortenedEnd(from->graphCenter(), to->graphCenter()) : to->graphCenter();
            drawLine(*lines, from->graphCenter(), end, colour);
        };
        pointLayer->addChild(opponent);
        link(previousOpponent, opponent, GraphPoint::OPPONENT_COLOR);
        // Added after the opponent's point, so the player's lies on top where they overlap.
        pointLayer->addChild(user);
        link(previousUser, user, GraphPoint::USER_COLOR);
        for (const auto& point : {opponent, user}) {
            // The point holds this listener, so capturing it strongly would make it keep itself
            // alive.
            std::weak_ptr<GraphPoint> weak = point;
            point->addEventListener(MouseEvent::CLICK, [this, weak] {
                if (auto tapped = weak.lock()) onPointTapped(tapped);
            }, _buildLife);
            _points.push_back(point);
        }
        previousOpponent = opponent;
        previousUser = user;
        auto label = ProfileTextFields::make(WEEK_LABEL_WIDTH, LABEL_HEIGHT, LABEL_SIZE, LABEL_COLOR);
        // The label sits on the graph and not in the plot's layers, so PLOT_LEFT is added here;
        // half its width centres it under the points.
        label->setX(PLOT_LEFT + x - WEEK_LABEL_WIDTH / 2);
        label->setY(WEEK_LABEL_Y);
        // The number of weeks back from the coming Sunday's week: 0 for the last entry, 4 for the
        // first of five.
        UIUtils::displayMonthAndWeekFromNextSundayTimestamp(label, static_cast<int>(count - 1 - i), sunday);
        graph.addChild(label);
        _weekLabels.push_back(label);
    }
}

void StatsScreenContent::onPointTapped(const std::shared_ptr<GraphPoint>& point) {
    // 1.
    cleanupTooltip();
    // 2.
    Stage* top = stage();
    // Off the stage there is nowhere to show a tooltip; the previous one is already gone by then.
    if (!top) return;
    _tooltip = std::make_shared<StatsTooltip>(point->getScore(), point->getIsUser(),
                                              point->collides() ? point->getOtherScore() : -1);
    const Point at = point->getCenter();
    // As a child of the stage the tooltip inherits no scaling from the page, so it takes over the
    // point's overall scale to match it in size.
    const double scale = UIUtils::getGlobalScale(point.get());
    _tooltip->setScaleX(scale);
    _tooltip->setScaleY(scale);
    _tooltip->setX(at.x);
    _tooltip->setY(at.y);
    top->addChild(_tooltip);
}

}  // namespace qx
