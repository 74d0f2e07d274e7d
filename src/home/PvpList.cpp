/*
 * Splits the session's games into cells by whose turn it is and gives a cell a row only while it
 * is on screen. Building a section only records positions in _listDefinitions; updateVisibleCell
 * must then run whenever the scroll position changes or the list stops, to create, redraw or
 * release rows. Released rows go without a challenge into a static pool shared by all lists, and
 * later cells take them from there. Sections append to the same cell list, so clean must come
 * before they are built again.
 */
#include "home/PvpList.h"

#include "platform/InstanceResets.h"
#include "platform/clips/ClipLibrary.h"
#include "platform/display/Sprite.h"
#include "pvp/PvPStatus.h"
#include "server/IBotService.h"
#include "server/SessionProxy.h"
#include "server/UserStatusService.h"
#include "ui/UIUtils.h"

namespace qx {

namespace {

// Registers the clearing of the pool with the game reset; the pool is static and outlives any
// single list.
const InstanceResets::Registration resetPool(InstanceResets::Game, &PvpList::resetInstance);

constexpr int BACKGROUND_WIDTH = 640;
constexpr int BACKGROUND_HEIGHT = 131;

bool isChallengeBot(const PvPStatus& status) {
    // Without an installed bot service no game counts as the bot's.
    const IBotService* bots = IBotService::installed();
    return bots && bots->isPvPBot({status.getOpponentId()});
}

}  // namespace

std::vector<NewPvpListElementPtr>& PvpList::elementPool() {
    static std::vector<NewPvpListElementPtr> pool;
    return pool;
}

void PvpList::resetInstance() { elementPool().clear(); }

PvpList::PvpList(ContainerFactory createElement) : _createElement(std::move(createElement)) {
    _backgroundBitmapData = std::make_shared<BitmapData>(BACKGROUND_WIDTH, BACKGROUND_HEIGHT, false, 0xFFFFFFFF);
    // Drawn over the opaque white fill. Without the art the rows stay plain white, like the
    // background made for the last row below.
    if (MovieClipPtr art = ClipLibrary::instance().create(BACKGROUND_LINKAGE_NAME)) _backgroundBitmapData->draw(*art);
    _pvpCellHeight = CELL_HEIGHT;
    _lastBackgroundBitmapData = std::make_shared<BitmapData>(BACKGROUND_WIDTH, BACKGROUND_HEIGHT, false, 0xFFFFFFFF);
}

PvpList::~PvpList() = default;

std::shared_ptr<DisplayObjectContainer> PvpList::createPvPListYourTurn() { return createPvPListByTurn(true); }

std::shared_ptr<DisplayObjectContainer> PvpList::createPvPListTheirTurn() { return createPvPListByTurn(false); }

// Records one cell per game and creates no row. With no games, or no section from the factory, it
// returns an empty sprite and adds no cells, so the result is never null for want of games.
std::shared_ptr<DisplayObjectContainer> PvpList::createPvPListByTurn(bool yours) {
    std::shared_ptr<IPvpListContainer> section = _createElement ? _createElement(yours) : nullptr;
    std::vector<PvPStatusPtr> taken;
    std::optional<std::size_t> lastBotGame;
    const Value games = SessionProxy::instance().getPvpStatusArray();
    if (const Value::List* list = games.asList()) {
        for (const Value& entry : *list) {
            auto status = entry.as<PvPStatus>();
            if (!status || status->getIsUserTurn() != yours) continue;
            // The index the game is about to take. For games A, bot, B it is 1, and erasing it
            // leaves A, B. With two bot games only the later one is dropped, and a bot game
            // standing alone stays.
            if (isChallengeBot(*status)) lastBotGame = taken.size();
            taken.push_back(std::move(status));
        }
    }
    // A new player meets the challenge bot's game through the home tip; it waits while other
    // games of the player's turn are listed.
    if (yours && lastBotGame && !UserStatusService::isHomeTipComplete() && taken.size() > 1)
        taken.erase(taken.begin() + static_cast<std::ptrdiff_t>(*lastBotGame));
    if (taken.empty() || !section) return std::make_shared<Sprite>();

    const std::shared_ptr<DisplayObjectContainer> sprite = section->sprite();
    // Cells touch, each bottom being the next top. With a header height of 40 the first top is 50,
    // and the suggested height ends up as 50 plus one cell height per game.
    double y = section->getHeaderHeight() + 10;
    for (std::size_t i = 0; i < taken.size(); ++i) {
        ListElementDefinition cell;
        cell.pvpStatus = taken[i];
        cell.top = y;
        cell.bottom = y + _pvpCellHeight;
        cell.container = sprite;
        cell.isLast = i + 1 == taken.size();
        _listDefinitions.push_back(std::move(cell));
        y += _pvpCellHeight;
    }
    section->setSuggestedHeight(y);
    section->localize(yours, static_cast<int>(taken.size()));
    return sprite;
}

void PvpList::updateVisibleCell(double base, bool hasStopped, const RowHook& createElement,
                                const RowHook& deleteElement) {
    // Cell and section positions are scaled by r, while base is already in screen pixels. With r
    // 0.5, top 200, section y 100 and base 120, the cell's top is at 100 + 50 - 120 = 30. A cell
    // that just touches either screen edge is still rendered.
    const double r = UIUtils::widthScaleRatio;
    const double stageHeight = UIUtils::stageHeight();
    for (ListElementDefinition& cell : _listDefinitions) {
        const double sectionY = cell.container ? cell.container->y() : 0;
        const double screenBottom = -base + r * cell.bottom + r * sectionY;
        const double screenTop = -base + r * cell.top + r * sectionY;
        if (screenBottom >= 0 && screenTop <= stageHeight)
            render(cell, hasStopped, createElement);
        else
            release(cell, deleteElement);
    }
}

void PvpList::render(ListElementDefinition& cell, bool hasStopped, const RowHook& createElement) {
    const bool snapshots = NewPvpListElement::USE_BITMAP_OPTIMIZATION;
    if (!cell.elementSprite) {
        NewPvpListElementPtr row = createNewPvpElement(cell.pvpStatus, cell.isLast);
        // The hook gets the row with its challenge set, but before it has a position or a parent.
        if (createElement) createElement(row);
        cell.elementSprite = row;
        cell.elementDisplayed = row;
        if (snapshots) {
            // A pooled row can still have the cache that showMoving switched on.
            row->setCacheAsBitmap(false);
            BitmapPtr snapshot = row->toBitmap();
            cell.elementDisplayed = snapshot;
            snapshot->setY(cell.top - SNAPSHOT_OFFSET);
            // Added before the row, so it lies beneath it; the replacement further down keeps that
            // order.
            if (cell.container) cell.container->addChild(snapshot);
        }
        row->setX(UIUtils::DEFAULT_WIDTH / 2);
        row->setY(cell.top + row->height() / 2);
        if (cell.container) cell.container->addChild(row);
        if (snapshots) showMoving(cell, hasStopped);
        return;
    }
    // Without snapshots the row itself is on show, so there is nothing to swap.
    if (!snapshots) return;
    if (cell.elementSprite->isDirty()) {
        const DisplayObjectPtr old = cell.elementDisplayed;
        BitmapPtr snapshot = cell.elementSprite->toBitmap();
        if (old != snapshot && cell.container) {
            // The new snapshot takes the old one's depth. If the old one is not in this container,
            // the new one goes in at the row's index, which pushes the row up by one and leaves
            // the snapshot beneath it.
            const int depth = old && old->parent() == cell.container.get() ? cell.container->getChildIndex(old) : -1;
            if (depth >= 0) {
                cell.container->removeChild(old);
                cell.container->addChildAt(snapshot, depth);
            } else {
                cell.container->addChildAt(snapshot, std::max(0, cell.container->getChildIndex(cell.elementSprite)));
            }
        }
        snapshot->setY(cell.top - SNAPSHOT_OFFSET);
        cell.elementDisplayed = snapshot;
    }
    showMoving(cell, hasStopped);
}

// Shows one of the two: the live row at rest, the snapshot while the list moves. Both stay in the
// container, so the switch needs no adding or removing.
void PvpList::showMoving(ListElementDefinition& cell, bool hasStopped) {
    if (cell.elementDisplayed && cell.elementDisplayed != cell.elementSprite) cell.elementDisplayed->setVisible(!hasStopped);
    cell.elementSprite->setVisible(hasStopped);
    cell.elementSprite->setCacheAsBitmap(hasStopped);
}

void PvpList::release(ListElementDefinition& cell, const RowHook& deleteElement) {
    if (!cell.elementSprite) return;
    // Moving the pointer out empties the cell, which stays in the list and gets a row again when
    // it comes back on screen.
    NewPvpListElementPtr row = std::move(cell.elementSprite);
    if (cell.elementDisplayed && cell.elementDisplayed != row) UIUtils::removeFromParent(cell.elementDisplayed);
    UIUtils::removeFromParent(row);
    pushListElement(row);
    // Runs after pooling, when setModel(nullptr) has already been called on the row; clean calls
    // its hook before that.
    if (deleteElement) deleteElement(row);
    cell.elementSprite.reset();
    cell.elementDisplayed.reset();
}

void PvpList::refreshPvpTimestamp() {
    for (ListElementDefinition& cell : _listDefinitions)
        if (cell.elementSprite) cell.elementSprite->refreshTimestamp();
}

void PvpList::clean(const RowHook& destroyElementListeners) {
    // The last row is pooled first: cells realised again in the same order take their own
    // rows back.
    for (auto it = _listDefinitions.rbegin(); it != _listDefinitions.rend(); ++it) {
        ListElementDefinition& cell = *it;
        if (!cell.elementSprite) continue;
        if (destroyElementListeners) destroyElementListeners(cell.elementSprite);
        if (cell.elementDisplayed && cell.elementDisplayed != cell.elementSprite)
            UIUtils::removeFromParent(cell.elementDisplayed);
        // Also takes the row itself off the display; above, only a separate snapshot was removed.
        pushListElement(cell.elementSprite);
    }
    _listDefinitions.clear();
}

void PvpList::destroy(const RowHook& destroyElementListeners) {
    clean(destroyElementListeners);
    // The pool is shared, so this also drops rows that other lists have put there.
    elementPool().clear();
    _listDefinitions.clear();
}

// The pointer leads into _listDefinitions, so it must not be kept across clean, destroy or the
// building of another section. Null while there are no cells.
const ListElementDefinition* PvpList::getFirstElement() const {
    return _listDefinitions.empty() ? nullptr : &_listDefinitions.front();
}

NewPvpListElementPtr PvpList::createNewPvpElement(const std::shared_ptr<PvPStatus>& pvpStatus, bool isLastItemOfList) {
    std::vector<NewPvpListElementPtr>& pool = elementPool();
    NewPvpListElementPtr row;
    if (!pool.empty()) {
        // The row pooled last comes out first. It may have been laid out for another orientation,
        // so the layout is adjusted before the challenge is rendered.
        row = std::move(pool.back());
        pool.pop_back();
        row->adjustLayout();
    } else {
        row = std::make_shared<NewPvpListElement>(_backgroundBitmapData);
    }
    row->setModel(pvpStatus);
    // Set for every row, because a pooled one can still carry the background of its earlier place
    // in a list.
    row->setBackgroundBitmapData(isLastItemOfList ? _lastBackgroundBitmapData : _backgroundBitmapData);
    return row;
}

void PvpList::pushListElement(const NewPvpListElementPtr& row) {
    if (!row) return;
    UIUtils::removeFromParent(row);
    // Ends the picture download, profile and chat the row holds while it waits. A row must be
    // pushed only once, or two cells would come to share it.
    row->setModel(nullptr);
    elementPool().push_back(row);
}

}  // namespace qx
