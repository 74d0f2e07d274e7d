/*
 * Sorts a player's badges into special, collectible and rare sections and lays them out as tiles,
 * three to a row, down one container. setBadges drives it: the cells are first brought to the
 * number of placements, then the sections draw from one pool in turn while a running offset
 * carries the vertical position from one section to the next. Cells are kept between calls and
 * refilled, so a later setBadges creates or removes only the difference. Clicks on the tiles come
 * out through one signal until destroy ends them.
 */
#include "profile/BadgeListView.h"

#include <algorithm>
#include <utility>

#include "core/native/DeviceUtil.h"
#include "core/value/ClassName.h"
#include "party/logic/PartyManager.h"
#include "party/logic/PartyService.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/MouseEvent.h"
#include "ui/ITranslationManager.h"
#include "ui/UIUtils.h"

// A missing or non-reference first argument gives a null container, for which the constructor
// makes an empty one. A missing or non-boolean second argument counts as another player's list.
QX_REGISTER_CLASS_WITH_ARGUMENTS(BadgeListView, "profile", [](const std::vector<qx::Value>& a) {
    auto container = !a.empty() && a[0].isRef() ? a[0].as<qx::DisplayObjectContainer>() : nullptr;
    const bool isMe = a.size() > 1 && a[1].isBool() && a[1].toBool();
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::BadgeListView>(std::move(container), isMe));
});
QX_REGISTER_INTERFACE(BadgeListView, IBadgeListView);

namespace qx {

namespace {

constexpr double SPECIAL_TOP = 140;
constexpr double PLAIN_TOP = 30;
constexpr double STAR_GAP = 15;

using Filter = bool (*)(const PartyBadgePtr&, std::size_t, const std::vector<PartyBadgePtr>&);

// The filter also gets the index and the whole list, so it can judge a badge against the others.
// Sorting comes after filtering, so filters see the incoming order.
std::vector<PartyBadgePtr> section(const std::vector<PartyBadgePtr>& badges, Filter filter) {
    std::vector<PartyBadgePtr> out;
    for (std::size_t i = 0; i < badges.size(); ++i)
        if (filter(badges[i], i, badges)) out.push_back(badges[i]);
    return PartyBadge::sortByNameAndOwned(std::move(out));
}

int owned(const std::vector<PartyBadgePtr>& badges) {
    return static_cast<int>(std::count_if(badges.begin(), badges.end(), [](const PartyBadgePtr& b) { return b->isOwned(); }));
}

// Without a translation manager the raw key is shown and the values are dropped. A field the clip
// lacks is passed over.
void write(const std::shared_ptr<TextField>& field, const std::string& key, const Value& values = {}) {
    if (!field) return;
    if (ITranslationManager* translations = UIUtils::translationManager())
        translations->setText(field, key, values, true, true);
    else
        field->setText(key);
}

}  // namespace

// _container is never null after this, so the other methods use it unchecked.
BadgeListView::BadgeListView(std::shared_ptr<DisplayObjectContainer> container, bool isMe)
    : _container(container ? std::move(container) : std::make_shared<DisplayObjectContainer>()), _isMe(isMe) {}

BadgeListView::~BadgeListView() { destroy(); }

std::shared_ptr<TextField> BadgeListView::text(const char* name) const { return _container->getDescendantAs<TextField>(name); }

void BadgeListView::centreOnTablets(const DisplayObjectPtr& object) const {
    if (!object || !DeviceUtil::isTablet()) return;
    object->setX((UIUtils::stageWidth() / UIUtils::widthScaleRatio - object->width()) / 2);
}

// Shrinking drops cells from the end and growing appends, so the remaining cells keep their
// listeners. A dropped tile has to leave its parent as well, or it would stay on display without a
// cell.
void BadgeListView::resizeCells(std::size_t count) {
    while (_cells.size() > count) {
        UIUtils::removeFromParent(_cells.back()->sprite());
        _cells.pop_back();
    }
    while (_cells.size() < count) {
        auto clip = ClipLibrary::instance().create(TILE_LINKAGE);
        if (!clip) clip = std::make_shared<MovieClip>();
        auto cell = std::make_shared<PartyBadgeViewExtended>(clip);
        _container->addChild(clip);
        // A clip without a width, such as the empty fallback, leaves the last known tile width in
        // place, 150 at first.
        _cellWidth = clip->width() > 0 ? clip->width() : _cellWidth;
        // The listener is registered on the cell itself, so a strong pointer in it could keep the
        // cell alive after it has left _cells.
        std::weak_ptr<PartyBadgeViewExtended> weak = cell;
        cell->addEventListener(MouseEvent::CLICK, [this, weak](Event&) {
            if (auto tapped = weak.lock()) _badgeClicked.dispatch(tapped);
        }, _taps);
        _cells.push_back(std::move(cell));
    }
}

void BadgeListView::setBadges(const std::vector<PartyBadgePtr>& given) {
    std::vector<PartyBadgePtr> badges = given;
    if (PartyService* service = PartyService::installed()) badges = service->getBadgeList(given);
    // Nulls go before anything is counted or placed, since owned and layoutSection dereference
    // each badge.
    badges.erase(std::remove(badges.begin(), badges.end(), nullptr), badges.end());
    const auto special = section(badges, &PartyBadge::filterCustom);
    const auto collectible = section(badges, &PartyBadge::filterOriginalAndSubGenre);
    const auto rare = section(badges, &PartyBadge::filterRare);
    // A badge both collectible and rare sits in both sections: one cell per placement.
    resizeCells(special.size() + collectible.size() + rare.size());
    // Must follow resizeCells, which may just have read the tile width from a clip. Three tiles of
    // 150 and two gaps of 30 take 510, so a scaled stage width of 768 puts the columns at 129, 309
    // and 489.
    _leftX = (UIUtils::stageWidth() / UIUtils::widthScaleRatio - 3 * _cellWidth - 2 * COLUMN_GAP) / 2;
    // A copy of the pointers: the sections pop cells from it while _cells keeps them for the next
    // call.
    Cells pool = _cells;

    auto header = _container->getChildByName("specialHeader");
    auto specialDescription = _container->getChildByName("specialDescription");
    if (!special.empty()) {
        if (header) header->setVisible(true);
        if (specialDescription) specialDescription->setVisible(true);
        auto title = text("specialHeader.title");
        write(title, "SPECIAL_BADGES", Value::object({{"numCollected", owned(special)}}));
        write(text("specialDescription"), "SPECIAL_BADGE_DESC");
        if (title) {
            // The stars hug the text, taken as centred in its field. For a field at 100, 300 wide,
            // with text 200 wide, the text starts at 150: a left star 20 wide goes to 115 and the
            // right one to 365.
            const double w = title->textWidth(), fieldWidth = title->width();
            if (auto left = _container->getDescendant("specialHeader.starLeft"))
                left->setX(title->x() + (fieldWidth - w) / 2 - left->width() - STAR_GAP);
            if (auto right = _container->getDescendant("specialHeader.starRight"))
                right->setX(title->x() + (fieldWidth - w) / 2 + w + STAR_GAP);
        }
        centreOnTablets(header);
        centreOnTablets(specialDescription);
    } else {
        if (header) header->setVisible(false);
        if (specialDescription) specialDescription->setVisible(false);
    }

    const double top = special.empty() ? PLAIN_TOP : SPECIAL_TOP;
    double offset = 0;
    layoutSection(special, pool, top, offset);

    const auto placeTitled = [&](const char* titleName, const char* descriptionName, const char* titleKey,
                                 const char* descriptionKey, const std::vector<PartyBadgePtr>& badges) {
        auto title = text(titleName);
        auto description = text(descriptionName);
        write(title, titleKey, Value::object({{"numCollected", owned(badges)}, {"numTotal", static_cast<int>(badges.size())}}));
        write(description, descriptionKey);
        if (title) {
            title->setVisible(true);
            title->setY(top + offset);
            // With no special badges top is 30, so the title sits at 30. A title 40 high moves
            // offset to 55 and the description to 85.
            offset += title->height() + 15;
            centreOnTablets(title);
        }
        if (description) {
            description->setVisible(true);
            description->setY(top + offset);
            offset += description->textHeight() + 20;
            centreOnTablets(description);
        }
        layoutSection(badges, pool, top, offset);
    };
    placeTitled("normalTitle", "normalDescription", "COLLECTIBLE_BADGES", "COLLECTIBLE_BADGE_DESC", collectible);
    // The collectible titles are placed even for an empty section, the rare ones are not. They are
    // hidden here because an earlier call may have shown them.
    if (rare.empty()) {
        for (const char* name : {"rareTitle", "rareDescription"})
            if (auto part = _container->getChildByName(name)) part->setVisible(false);
        return;
    }
    placeTitled("rareTitle", "rareDescription", "RARE_BADGES", "RARE_BADGE_DESC", rare);
}

void BadgeListView::layoutSection(const std::vector<PartyBadgePtr>& badges, Cells& pool, double top, double& offset) {
    if (badges.empty()) return;
    PartyManager* manager = PartyManager::installed();
    double rowHeight = 0;
    for (std::size_t i = 0; i < badges.size() && !pool.empty(); ++i) {
        auto cell = pool.back();
        pool.pop_back();
        const PartyBadgePtr& badge = badges[i];
        cell->setBadge(badge);
        // A new badge is never also marked upgradable. Both marks are set for each badge, so a
        // reused cell loses those of its previous one.
        const bool isNew = _isMe && manager && manager->userHasNewlyObtainedBadge(badge->genreId());
        const bool upgradable = _isMe && !isNew && PartyManager::userCanUpgradeBadge(badge->genreId());
        cell->setIndicators(isNew, upgradable);
        cell->sprite()->setX(_leftX + static_cast<double>(i % 3) * (_cellWidth + COLUMN_GAP));
        cell->sprite()->setY(top + offset);
        // The tallest cell sets the row's height. With tiles 100 high, a row takes 155, or 170 as
        // soon as one badge in it is above level 6.
        rowHeight = std::max(rowHeight, cell->getHeight() + (badge->badgeLevel() > 6 ? 70 : 55));
        if (i % 3 == 2 || i + 1 == badges.size()) {
            offset += rowHeight;
            rowHeight = 0;
        }
    }
    // Taken off once per non-empty section: four such tiles at low levels fill two rows, 310, and
    // leave offset 300 further down.
    offset -= 10;
}

// May run twice, by an explicit call and again from the destructor; the second run finds no cells
// left.
void BadgeListView::destroy() {
    _taps.end();
    for (const auto& cell : _cells) UIUtils::removeFromParent(cell->sprite());
    _cells.clear();
    _badgeClicked.removeAll();
}

}  // namespace qx
