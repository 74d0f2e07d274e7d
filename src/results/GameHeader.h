#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/async/Future.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"

namespace qx {

class DisplayObjectContainer;
class Genre;
class PartyBadge;
class IPartyBadgeView;
class PvPStatus;
class QuizPresenter;
class QuizProfilePanel;
class SavePlaylistButtonHelper;
class TextField;

// The top of the round result screen (clip quizResult_GameResultHeader, 640 design units wide):
// both players with their pictures, badges, online lights, names, round scores and mastery
// stars, the winner's ring, the round's playlist with the action that fits the player's
// relation to it (switch it off, owned, buy at its price or sale price, not available, save),
// the opponent's profile on a tap and the unread chat messages. The fast result animation
// shows the pictures and badges in its own player panels instead.
class GameHeader : public Sprite {
public:
    static constexpr const char* LINKAGE_NAME = "quizResult_GameResultHeader";
    static constexpr const char* WINNER_BORDER = "quizResult_WinnerBorder";
    static constexpr double DESIGN_WIDTH = 640;
    // Between the share button and the new-high-score mark beside it.
    static constexpr double NEW_HIGH_SCORE_MARK_GAP = 4;
    // Between the new-high-score mark and the winner's ring or the player's picture below it: a
    // ribbon nearer than that reads as laid on the ring.
    static constexpr double NEW_HIGH_SCORE_RING_GAP = 8;
    // Between the new-high-score mark's tail and the header's right edge.
    static constexpr double NEW_HIGH_SCORE_EDGE_GAP = 10;
    // The header's height at the scale the phones check against a third of the stage.
    static constexpr double DESIGN_HEIGHT = 315;
    static constexpr double MAX_PHONE_HEIGHT_SHARE = 0.33;
    static constexpr double TABLET_SIDE_MARGIN = 500;
    static constexpr std::uint32_t BACKGROUND_COLOR = 0x20A7FC;
    static constexpr std::uint32_t PRACTICE_BACKGROUND_COLOR = 0x447EFC;
    static constexpr std::uint32_t SALE_TITLE_COLOR = 0xFEE93B;
    // More playlists than this switched on lets a mastered one be switched off here.
    static constexpr int MAX_ACTIVE_PLAYLISTS = 6;
    static constexpr double CHECKMARK_GAP = 10;
    static constexpr double PLAYLIST_LINE_MARGIN = 12;
    static constexpr double PICTURE_SIZE = 120;
    static constexpr double RING_SIZE = 130;
    static constexpr double PANEL_BADGE_WIDTH = 50;
    static constexpr double SWITCH_DURATION = 0.2;
    static constexpr const char* PAGE_NAME = "game results";
    static constexpr const char* PURCHASE_SCREEN = "quizResult";
    static constexpr const char* PURCHASE_SCENARIO = "DefaultPurchaseScenario";
    static constexpr const char* PURCHASE_SOURCE = "gameHeader";

    // The header of a round with its outcome (ResultScreenStates); afterPurchase runs once
    // after the playlist was bought here.
    GameHeader(int quizResultState, std::shared_ptr<QuizPresenter> quizPresenter, std::shared_ptr<PvPStatus> pvpStatus,
               std::function<void()> afterPurchaseCallback = {});
    ~GameHeader() override;

    // Fills the header. The fast flow leaves out the header's own pictures, online lights and
    // badges; with panels, the badges move into them and the opponent's panel opens the
    // profile.
    void setup(bool fasterFlow = false, const std::shared_ptr<QuizProfilePanel>& userPanel = nullptr,
               const std::shared_ptr<QuizProfilePanel>& opponentPanel = nullptr);
    // Chooses and fills the playlist actions.
    void setupTopElements();

    // The header's width after its scaling.
    double contentWidth() const { return DESIGN_WIDTH * scaleX(); }
    // Completes when both badges show their art (at once without badges).
    const FuturePtr& badgeFuture() const { return _badgeFuture; }
    // The round's playlist as the header shows it; null before setupTopElements.
    const std::shared_ptr<Genre>& genre() const { return _genre; }
    int quizResultState() const { return _quizResultState; }

    // --- Children of the art

    const MovieClipPtr& view() const { return _view; }
    std::shared_ptr<DisplayObject> child(std::string_view path) const;
    std::shared_ptr<TextField> field(std::string_view path) const;
    std::shared_ptr<MovieClip> clip(std::string_view path) const;
    // Widens the new-high-score ribbon's body (its right tail moving out with it) about its
    // centre (its tail kept a gap inside the header's edge), so that its label fits at its size;
    // outside a practice round it then goes left of the share button where it would lie over it.
    void fitNewHighScoreMark();
    // The ring on the winner's picture; null on a tie or a waiting round, or before setup.
    const std::shared_ptr<MovieClip>& winnerBorder() const { return _winnerBorder; }
    // The backdrop drawn behind the header on tablets; null on phones.
    const std::shared_ptr<Shape>& tabletBackground() const { return _tabletBackground; }

private:
    void setSize();
    void setupBadges();
    void setupOnlineStatus();
    void logFishyPlay();
    std::shared_ptr<IPartyBadgeView> bindBadge(std::string_view holderPath, const std::shared_ptr<PartyBadge>& badge,
                                               FuturePtr& shown);
    void setupPictures();
    void addWinnerBorder(const std::shared_ptr<DisplayObject>& picture, const std::string& placeholderPath,
                         const std::string& holderPath);
    void setupStars();
    void moveBadgesIntoPanels(const std::shared_ptr<QuizProfilePanel>& userPanel,
                              const std::shared_ptr<QuizProfilePanel>& opponentPanel);
    void setupOpponentTap(const std::shared_ptr<QuizProfilePanel>& opponentPanel);
    void setupChat();
    void stretchBlueDivider();
    void fillPlaylistLine();
    // Gives the playlist line's field the header's room up to the first control shown at its
    // right (the buy button, the switch, the save button), less the ownership mark.
    void widenPlaylistLine(TextField& name) const;
    void showSwitchOffHeader();
    void showOwnedHeader(bool isTryingPlaylist);
    void showPurchaseHeader(bool isShoppable);
    void onSwitchClick();
    void onBuyClick();
    void openOpponentProfile();
    void showChild(std::string_view path, bool visible);
    void translateInto(const std::shared_ptr<TextField>& field, const std::string& key, bool resize = true,
                       bool center = true, bool upperCase = false);

    MovieClipPtr _view;
    int _quizResultState = 0;
    std::shared_ptr<QuizPresenter> _presenter;
    std::shared_ptr<PvPStatus> _pvpStatus;
    std::function<void()> _afterPurchaseCallback;
    std::shared_ptr<IPartyBadgeView> _userBadgeView;
    std::shared_ptr<IPartyBadgeView> _opponentBadgeView;
    FuturePtr _badgeFuture;
    std::shared_ptr<Genre> _genre;
    std::unique_ptr<SavePlaylistButtonHelper> _saveButtonHelper;
    std::shared_ptr<MovieClip> _winnerBorder;
    std::shared_ptr<Shape> _tabletBackground;
    ScopedConnection _opponentTap;
    ScopedConnection _switchTap;
    ScopedConnection _buyTap;
    ScopedConnection _saleBuyTap;
    Lifetime _lifetime;
};

}  // namespace qx
