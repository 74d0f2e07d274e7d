#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "server/OpponentDetails.h"
#include "tracking/IPageTracking.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class MoreHeader;
class ScrollController;

// Where the player picks how to find an opponent: the best matches as a row of slots that open
// the best-matches screen, and under them five list buttons (Facebook friends, search, random,
// previous opponents, practice). It reads the best-match list and the Facebook connection when
// it is built (on arrival and on every orientation change; a searching slot also when a list
// comes, and it asks for one again when the network comes back) and hands every choice on.
class CreateGameScreen : public Sprite, public ITransitionScreen, public IPageTracking {
public:
    static constexpr double SLOT_SPACING = 200;
    static constexpr double SLOT_GAP = 4;
    static constexpr double DIVIDER_GAP = 11;
    static constexpr double COIN_LIFT = 5;
    static constexpr double SUBTEXT_MAX_HEIGHT = 60;
    static constexpr double SUBTEXT_LIFT = 5;
    // The room kept between the coin icon and the words on each side of it.
    static constexpr double COIN_GAP = 6;
    // Where a list button's row ends (its divider) and the least room kept above its main text.
    static constexpr double ROW_DIVIDER_Y = 119;
    static constexpr double ROW_TOP_MARGIN = 6;
    static constexpr std::uint32_t BACKGROUND_COLOR = 0xFFFFFF;
    static constexpr std::uint32_t TOKEN_COLOR = 0xFFFF00;
    static constexpr const char* COIN_TOKEN = "{xx}";
    static constexpr const char* SLOT_LINKAGE = "creategame_CreateGameElement";
    static constexpr const char* DIVIDER_LINKAGE = "creategame_ShadowDivider";

    CreateGameScreen();
    ~CreateGameScreen() override;

    std::string getTrackingName() const override { return "create game"; }

    void prepareForTransitionIn() override {}
    void prepareForTransitionAsComplete() override {}
    void prepareForTransitionOut() override {}

    // The practice sub-text: the key's text with its coinAmount filled with the price.
    static std::string practiceSubText(const std::string& translated, int price);
    // The text with the spaces after the coin's token made one no-break space: the price after
    // the coin stays on the coin's line.
    static std::string keepPriceWithCoin(const std::string& text);

    const std::shared_ptr<MoreHeader>& header() const { return _header; }
    const std::shared_ptr<Sprite>& content() const { return _content; }
    const std::shared_ptr<Sprite>& slotRow() const { return _slotRow; }
    // The slots in list order, each with the entry it shows (none for the searching slot).
    const std::vector<std::pair<MovieClipPtr, OpponentDetailsPtr>>& slots() const { return _slots; }
    // The list buttons, top to bottom.
    const std::vector<MovieClipPtr>& listButtons() const { return _buttons; }
    const std::shared_ptr<ScrollController>& scrollController() const { return _scroll; }

private:
    void onAdded();
    void onRemoved();
    // Whether the row is the one searching slot of an empty list.
    bool searching() const;
    // The network is back: a searching slot asks for the best matches again.
    void onNetworkReturn();
    void build();
    void buildHeader();
    void buildSlots();
    void buildButtons();
    void removeButtons();
    void setupScroller();
    MovieClipPtr makeListButton(const std::string& linkage, const std::string& mainKey, const std::string& subText);
    void fitSubText(const MovieClipPtr& button);
    // Widens the coin's token to the coin, and the spaces on each side of it by a gap.
    void makeRoomForCoin(const MovieClipPtr& button);
    void placeCoinIcon(const MovieClipPtr& button);

    void onSlotTap(const OpponentDetailsPtr& entry);
    void onFacebookTap();
    void onSearchTap();
    void onRandomTap();
    void onPreviousOpponentsTap();
    void onPracticeTap();
    void back();

    std::shared_ptr<MoreHeader> _header;
    std::shared_ptr<Sprite> _content;
    std::shared_ptr<Sprite> _slotRow;
    DisplayObjectPtr _divider;
    std::shared_ptr<TextField> _subtitle;
    std::vector<std::pair<MovieClipPtr, OpponentDetailsPtr>> _slots;
    std::vector<MovieClipPtr> _buttons;
    std::map<DisplayObject*, ScopedConnection> _buttonHandlers;
    std::shared_ptr<ScrollController> _scroll;
    NativeApplicationBackButtonUtil::Callback _backCallback;
    ScopedConnection _orientationListener;
    // The content's listeners, ended at every rebuild.
    Lifetime _buildLife;
    Lifetime _lifetime;
};

}  // namespace qx
