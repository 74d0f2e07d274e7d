#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "home/IPvpListContainer.h"
#include "home/ListElementDefinition.h"
#include "home/NewPvpListElement.h"
#include "platform/display/BitmapData.h"

namespace qx {

class PvPStatus;

// Builds the home screen's two game sections from the session's challenge list, in its order:
// each section holds only the positions of its fixed-height cells, and rows exist only for the
// cells on screen, taken from one pool that every list shares and given back when they leave.
class PvpList {
public:
    using ContainerFactory = std::function<std::shared_ptr<IPvpListContainer>(bool yours)>;
    using RowHook = std::function<void(const NewPvpListElementPtr& row)>;

    static constexpr double CELL_HEIGHT = 131;
    static constexpr const char* BACKGROUND_LINKAGE_NAME = "homeScreen_PvpElementBackground";
    // A snapshot stands this far above its cell's top.
    static constexpr double SNAPSHOT_OFFSET = 8;

    // Takes the section factory and draws the row backgrounds.
    explicit PvpList(ContainerFactory createElement);
    ~PvpList();
    PvpList(const PvpList&) = delete;
    PvpList& operator=(const PvpList&) = delete;

    // The row pool of every list: last in, first out.
    static std::vector<NewPvpListElementPtr>& elementPool();
    // Empties the pool (tests, and the app's reset).
    static void resetInstance();

    // Build one section each and return its display object (an empty one without games).
    std::shared_ptr<DisplayObjectContainer> createPvPListYourTurn();
    std::shared_ptr<DisplayObjectContainer> createPvPListTheirTurn();
    // Realises the cells on screen and releases the others. base is the scroll offset in stage
    // pixels; hasStopped tells that the list rests.
    void updateVisibleCell(double base, bool hasStopped, const RowHook& createElement, const RowHook& deleteElement);
    // Every realised row rewrites its time.
    void refreshPvpTimestamp();
    // Gives every realised row back to the pool, after the hook, and forgets the cells.
    void clean(const RowHook& destroyElementListeners);
    // clean, then empties the pool.
    void destroy(const RowHook& destroyElementListeners);
    // The first cell (your turn first), or null.
    const ListElementDefinition* getFirstElement() const;
    // A row from the pool (or a new one) showing the challenge on the matching background.
    NewPvpListElementPtr createNewPvpElement(const std::shared_ptr<PvPStatus>& pvpStatus, bool isLastItemOfList = false);
    // Takes the row off the display, releases its challenge and pools it.
    void pushListElement(const NewPvpListElementPtr& row);

    const std::vector<ListElementDefinition>& listDefinitions() const { return _listDefinitions; }
    const BitmapDataPtr& backgroundBitmapData() const { return _backgroundBitmapData; }
    const BitmapDataPtr& lastBackgroundBitmapData() const { return _lastBackgroundBitmapData; }

private:
    std::shared_ptr<DisplayObjectContainer> createPvPListByTurn(bool yours);
    void render(ListElementDefinition& cell, bool hasStopped, const RowHook& createElement);
    void release(ListElementDefinition& cell, const RowHook& deleteElement);
    static void showMoving(ListElementDefinition& cell, bool hasStopped);

    double _pvpCellHeight = CELL_HEIGHT;
    BitmapDataPtr _backgroundBitmapData;
    BitmapDataPtr _lastBackgroundBitmapData;
    ContainerFactory _createElement;
    std::vector<ListElementDefinition> _listDefinitions;
};

}  // namespace qx
