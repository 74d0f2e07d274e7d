/*
 * Shows the rewards of a mastery race as a scrolling list with one row per band of ranks. The list
 * holds just the indexes of the bands; createRow looks the band up in _race and fills a row from
 * _pool, and releaseRow gives the row back for reuse. Because rows come back with their old
 * content, fillRow sets each changing part anew. takeDown clears the list and views on removal,
 * and also before a turned device builds them again.
 */
#include "playlists/PlaylistMasteryRewardScreen.h"

#include "core/native/DeviceUtil.h"
#include "core/native/OrientationChangeListener.h"
#include "core/value/ClassName.h"
#include "party/badges/PartyBadge.h"
#include "party/logic/PartyViewColorUtils.h"
#include "party/logic/PartyViewTextUtils.h"
#include "platform/TextCase.h"
#include "platform/display/DisplayEventType.h"
#include "platform/display/TextField.h"
#include "playlists/PlaylistInfoHelpers.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"
#include "ui/helpers/MoreHeader.h"

// Called without arguments, the screen gets a null race, which the constructor and createRow
// accept: the list is then empty.
QX_REGISTER_CLASS_WITH_ARGUMENTS(PlaylistMasteryRewardScreen, "playlists", [](const std::vector<qx::Value>& arguments) {
    qx::MasteryRaceInfoPtr race = arguments.empty() ? nullptr : arguments[0].as<qx::MasteryRaceInfo>();
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::PlaylistMasteryRewardScreen>(std::move(race)));
});
QX_REGISTER_INTERFACE(PlaylistMasteryRewardScreen, IPageTracking);

namespace qx {

using namespace playlist_info_helpers;

namespace {

MovieClipPtr makeRow() {
    MovieClipPtr row = clipOrEmpty(PlaylistMasteryRewardScreen::ROW_LINKAGE);
    row->setMouseChildren(false);
    return row;
}

void setFieldText(MovieClip& row, const char* name, const std::string& text) {
    if (auto field = row.getDescendantAs<TextField>(name)) FontManager::setFormatedText(field, text);
}

void showChild(MovieClip& row, const char* name, bool visible) {
    if (auto child = row.getDescendant(name)) child->setVisible(visible);
}

}  // namespace

PlaylistMasteryRewardScreen::PlaylistMasteryRewardScreen(MasteryRaceInfoPtr masteryRaceInfo)
    : _race(std::move(masteryRaceInfo)), _pool(&makeRow) {
    _headerText = TextCase::toUpper(translate("MASTERY_REWARDS"));
    _bands = Value::list();
    if (_race)
        for (std::size_t i = 0; i < _race->leaderboardReward().size(); ++i) _bands.push(Value(static_cast<std::int64_t>(i)));
    MovieClipPtr measure = clipOrEmpty(MEASURE_LINKAGE);
    // One measured clip gives the size for all rows, so no row has to be built to lay out the
    // list. The origin is zeroed because just width and height matter.
    _rowBounds = measure->getBounds(measure.get());
    _rowBounds.x = 0;
    _rowBounds.y = 0;
}

PlaylistMasteryRewardScreen::~PlaylistMasteryRewardScreen() {
    if (_list) _list->dispose();
}

void PlaylistMasteryRewardScreen::setup() {
    // Ending the old life first keeps a repeated setup from leaving two orientation listeners.
    _orientationLife.end();
    OrientationChangeListener::orientationChanged().add([this] { onOrientationChanged(); }, _orientationLife);
    const double scale = UIUtils::widthScaleRatio;
    const double top = _header->y() + _header->height();
    _screen = std::make_shared<MovieClip>();
    _screen->setY(top);
    _screen->setScaleX(scale);
    _screen->setScaleY(scale);
    const double viewHeight = std::max(0.0, UIUtils::stageHeight() - top);
    // The list lives inside the scaled _screen, so its view is given in unscaled units: a stage
    // width of 960 at scale 1.5 becomes 640.
    _list = ScrollList::create(
        ScrollList::SCROLL_LIST_ORIENTATION_VERTICAL, _bands, Rectangle{0, 0, UIUtils::stageWidth() / scale, viewHeight / scale},
        [this](const Value&) { return _rowBounds; }, [this](const Value& item) { return createRow(item); },
        [this](const DisplayObjectPtr& row) { releaseRow(row); });
    if (_list) _screen->addChild(_list);
}

DisplayObjectPtr PlaylistMasteryRewardScreen::createRow(const Value& item) {
    MovieClipPtr row = _pool.pop();
    const std::int64_t at = item.toInt(-1);
    if (at < 0) return row;
    const auto index = static_cast<std::size_t>(at);
    if (!_race || index >= _race->leaderboardReward().size()) return row;
    // The badge views are kept under the row's address, so a reused row finds its own old ones and
    // fillRow can replace them.
    fillRow(*row, _race->leaderboardReward()[index], _badgeViews[row.get()]);
    if (DeviceUtil::isTablet()) {
        // The background spans the stage; the badges keep their place at its right end.
        const double width = UIUtils::stageWidth() / UIUtils::widthScaleRatio;
        if (row->numChildren() > 1) {
            const DisplayObjectPtr background = row->getChildAt(1);
            // With a width of 800 and a background of 640, the background grows and the badges
            // move right by 160. A reused row already measures 800, so gained is 0 and the badges
            // are not moved a second time.
            const double gained = width - background->width();
            if (gained > 0) {
                background->setWidth(width);
                for (const char* name : {"badge1", "badge2"})
                    if (auto slot = row->getDescendant(name)) slot->setX(slot->x() + gained);
            }
        }
    }
    return row;
}

void PlaylistMasteryRewardScreen::fillRow(MovieClip& row, const PartyReward& band,
                                          std::vector<std::unique_ptr<IPartyBadgeView>>& views) {
    showChild(row, "lowRank", true);
    showChild(row, "highRank", false);
    auto colorBar = row.getDescendantAs<MovieClip>("colorBar");
    if (band.fromRank() == band.toRank()) {
        showChild(row, "lowRank", false);
        showChild(row, "highRank", true);
        setFieldText(row, "highRank", PartyViewTextUtils::getTranslatedOrdinal(band.fromRank()));
        // Ranks cycle through three colours: 1, 2 and 3 give 0, 1 and 2, and 4 gives 0 again.
        // Adding 3 before the second remainder keeps rank 0 in range: -1 becomes 2. Frames count
        // from 1, hence k + 1.
        const int k = ((band.fromRank() - 1) % 3 + 3) % 3;
        if (colorBar) colorBar->gotoAndStop(k + 1);
        if (auto field = row.getDescendantAs<TextField>("highRank")) field->setTextColor(PartyViewColorUtils::RANK_COLORS[k]);
    } else {
        const std::string from = PartyViewTextUtils::getTranslatedOrdinal(band.fromRank());
        // A toRank of 0 marks a band without an end: 11 to 0 reads like "11th+", while 4 to 10
        // reads like "4th - 10th".
        setFieldText(row, "lowRank",
                     band.toRank() == 0 ? from + "+" : from + " - " + PartyViewTextUtils::getTranslatedOrdinal(band.toRank()));
        if (colorBar && colorBar->currentLabel() != REST_FRAME) colorBar->gotoAndStop(REST_FRAME);
    }
    views.clear();
    showChild(row, "badge1", false);
    showChild(row, "badge2", false);
    const Value& badges = band.badges();
    auto show = [&](const char* slotName, const Value& badge) {
        auto slot = row.getDescendantAs<DisplayObjectContainer>(slotName);
        if (!slot) return;
        slot->setVisible(true);
        IPartyBadgeViewFactory* factory = IPartyBadgeViewFactory::installed();
        if (!factory) return;
        std::unique_ptr<IPartyBadgeView> view = factory->create(slot);
        if (!view) return;
        view->setBadge(badge.as<PartyBadge>());
        views.push_back(std::move(view));
    };
    // A single badge takes the second slot and leaves the first hidden. With more than two, just
    // the first two are shown.
    if (badges.size() > 1) {
        show("badge1", badges.at(0));
        show("badge2", badges.at(1));
    } else if (badges.size() == 1) {
        show("badge2", badges.at(0));
    }
}

void PlaylistMasteryRewardScreen::releaseRow(const DisplayObjectPtr& row) {
    if (auto clip = std::dynamic_pointer_cast<MovieClip>(row)) _pool.push(clip);
}

void PlaylistMasteryRewardScreen::takeDown() {
    _orientationLife.end();
    if (_list) _list->dispose();
    _list.reset();
    _badgeViews.clear();
    removeChildren();
    _screen.reset();
}

void PlaylistMasteryRewardScreen::onRemovedFromStage(Event& event) {
    // The event can also come from a child, such as a row leaving the list, and that must not tear
    // the screen down.
    if (event.target() != this) return;
    takeDown();
}

void PlaylistMasteryRewardScreen::onOrientationChanged() {
    if (!stage()) return;
    takeDown();
    // After takeDown the screen treats itself as newly added, so the layout is built from the
    // turned stage's sizes. Off the stage nothing is done.
    Event added(DisplayEventType::ADDED_TO_STAGE);
    onAddedToStage(added);
}

}  // namespace qx
