#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "platform/Connection.h"
#include "platform/Lifetime.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/tween/Tween.h"
#include "server/ProfileId.h"
#include "tracking/IPageTracking.h"
#include "ui/IDestroyable.h"
#include "ui/IPartyBadgeView.h"
#include "ui/NativeApplicationBackButtonUtil.h"
#include "ui/UnstackableScreen.h"
#include "ui/generic/SafeEventDispatcher.h"
#include "ui/navigation/IProfileScreen.h"
#include "ui/transitions/IBackgroundColor.h"

namespace qx {

class OpponentDetails;
class PartyBadge;
class ProfileBackground;
class ProfileBlockReportOptions;
class ProfileDescription;
class ProfileDetails;
class ProfileSummary;
class PvPStatus;
class ScrollController;
class TextField;

// One player's profile: the signed-in player's own, a game's opponent, a previous opponent,
// the practice bot or anybody else. A fixed header (back, title, settings or more options), a
// background band behind it that turns into the VIP panel on VIP profiles, and a vertically
// scrolled content of three panels: information (picture, names, status, description,
// mastered playlists, badge), interaction (share, challenge, play, chat, stats) and game data
// (the profile's numbers, each opening a list). It draws what it knows at once and again when
// the profile's details arrive. The history keeps it as class and data ("ProfileScreen") and
// builds it again on return.
class ProfileScreen : public SafeEventDispatcher,
                      public IProfileScreen,
                      public UnstackableScreen,
                      public IDestroyable,
                      public IPageTracking,
                      public IBackgroundColor {
public:
    static constexpr const char* CLASS_NAME = "ProfileScreen";
    static constexpr const char* HEADER_LINKAGE = "ProfileHeader";
    static constexpr const char* INFORMATION_LINKAGE = "ProfileInformation";
    static constexpr const char* INTERACTION_LINKAGE = "ProfileUserInteraction";
    static constexpr const char* GAME_DATA_LINKAGE = "ProfileQuavixData";
    static constexpr const char* TOOLTIP_LINKAGE = "profileNotVIPTooltip";
    static constexpr const char* GENERIC_LOADING_LINKAGE = "ProfileGenericLoading";
    static constexpr const char* MASTERED_LOADING_LINKAGE = "ProfileMasteredLoading";
    static constexpr const char* CHAT_BUBBLE_LINKAGE = "ChatBubbleContainer";
    static constexpr const char* INLINE_BUTTON_LINKAGE = "buttons_InlineButton";

    // Frames of the interaction panel.
    static constexpr const char* OWN_PROFILE_FRAME = "ownProfile";
    static constexpr const char* PREVIOUS_OPPONENT_FRAME = "previousOpponent";
    static constexpr const char* PVP_PLAY_FRAME = "pvpPlay";
    static constexpr const char* PVP_NO_PLAY_FRAME = "pvpNoPlay";
    static constexpr const char* CHALLENGE_FRAME = "challenge";

    static constexpr double PANEL_X = 30;
    static constexpr double PANEL_GAP = 30;
    static constexpr double PANEL_WIDTH = 580;
    static constexpr double PICTURE_SIZE = 220;
    static constexpr double BACKGROUND_HEIGHT = 180;
    // How far the content of a VIP profile can be pulled down.
    static constexpr double VIP_PULL = 560;
    static constexpr double SCROLL_PADDING = 90;
    static constexpr double MASTERED_TEXT_MAX_WIDTH = 360;
    // Seconds after the last update of a previous opponent's game during which it is over.
    static constexpr double REMATCH_WAIT_SECONDS = 604800;
    static constexpr int VIP_LOG_ERROR_NUMBER = 50002;
    static constexpr std::uint32_t ONLINE_COLOR = 0x34DC96;
    static constexpr std::uint32_t VIP_LABEL_COLOR = 0xED3A4F;

    ProfileScreen(std::shared_ptr<PvPStatus> pvpStatus = nullptr, const Value& extraUserData = {},
                  bool useVonoId = false);
    ~ProfileScreen() override;
    ProfileScreen(const ProfileScreen&) = delete;
    ProfileScreen& operator=(const ProfileScreen&) = delete;

    // IProfileScreen: the ProfileId object ({profileId, profileFbId}) or a bare user id.
    void setProfileId(const Value& profileId) override;
    void setProfileId(const ProfileId& profileId);

    // UnstackableScreen: {profile, _profileId, pvpStatus}.
    Value getData() const override;
    std::string getClass() const override { return CLASS_NAME; }
    void renderWithData(const Value& data) override;

    std::string getTrackingName() const override;
    std::uint32_t bgColor() const override { return 0xFFFFFF; }
    void destroy() override;

    // Identity from the session, the game, the cache and the details.
    void initParams();
    // Fetches the details and draws what is known meanwhile.
    void refreshProfile();
    // Draws every panel from what is known now.
    void renderFromExistingData();
    // Keeps the details of this profile and draws everything; ignores other players' details.
    void renderFullUpdate(const std::shared_ptr<ProfileDetails>& details);
    // After an unblock: a player without a game becomes a previous opponent; then a refresh.
    void setPvpAndRefreshProfile();
    // Places the interaction panel, the tooltip and the game-data panel below each other.
    void updateLayout();

    // --- Derived conditions
    bool hasReachedMaxPvpsForChallenges() const;
    bool hasOpponentReachedMaxPvpsForChallenges() const;
    bool hasOpponentReachedMaxPvpsButCanBeChallengeIfVip() const;
    bool isProfileBlockedByUser() const;
    int numBadges() const;
    std::shared_ptr<PartyBadge> userBadge() const;
    // The id that every navigation uses.
    std::string profileId() const;

    // --- Observation
    const ProfileId& profileIdentity() const { return _profileId; }
    const std::shared_ptr<PvPStatus>& pvpStatus() const { return _pvpStatus; }
    const std::shared_ptr<ProfileDetails>& profileDetails() const { return _profileDetails; }
    const std::shared_ptr<ProfileSummary>& profileSummary() const { return _profileSummary; }
    bool isOwnProfile() const { return _isOwnProfile; }
    bool isBot() const { return _isBot; }
    bool isPreviousOpponent() const { return _isPreviousOpponent; }
    bool isLoading() const { return _isLoading; }
    bool isAlreadyDrawn() const { return _isAlreadyDrawn; }
    bool isVipProfile() const { return _isVipProfile; }
    const MovieClipPtr& header() const { return _header; }
    const std::shared_ptr<ProfileBackground>& background() const { return _background; }
    const std::shared_ptr<Sprite>& content() const { return _content; }
    const MovieClipPtr& informationPanel() const { return _information; }
    const MovieClipPtr& interactionPanel() const { return _interaction; }
    const MovieClipPtr& gameDataPanel() const { return _gameData; }
    const MovieClipPtr& tooltip() const { return _tooltip; }
    const std::shared_ptr<ProfileDescription>& description() const { return _description; }
    const std::shared_ptr<ProfileBlockReportOptions>& moreOptions() const { return _moreOptions; }
    const std::shared_ptr<ScrollController>& scrollController() const { return _scroll; }
    const BitmapDataPtr& loadedPicture() const { return _picture; }
    const std::set<std::string>& observedPictureUrls() const { return _observedUrls; }
    std::size_t loadingTweenCount() const { return _loadingTweens.size(); }
    // The loading placeholders standing now (username, status line, mastered playlists).
    std::vector<DisplayObjectPtr> loadingPlaceholders() const;
    // The unread bubble of the interaction panel; null when none.
    const MovieClipPtr& unreadBubble() const { return _unreadBubble; }
    const MovieClipPtr& botStatsButton() const { return _botStatsButton; }

    // The scroll effects for a scroll position y.
    void applyScrollEffects(double y);

private:
    // --- Life on the display (ProfileScreen.cpp)
    void onAdded();
    void onRemoved();
    void onOrientationChanged();
    void showHeaderMarks();
    void onBack();
    void onSettings();
    void onMoreOptions();
    void openVipShop();
    void fetchProfileData();
    void onFetchProfileDetails(const std::shared_ptr<ProfileDetails>& details);
    // The details could not be fetched: the server-error popup, then back where the player came
    // from, rather than a page loading for good.
    void onFetchProfileDetailsFailed();
    void onProfileLoaded();
    void stopObservingDownloads();

    // --- Views, VIP status, layout and scrolling (ProfileScreenLayout.cpp)
    void draw();
    void layoutForTablet();
    void setupVipStatus();
    void setupScrollController();
    void onScrollChange();
    double headerBottom() const;

    // --- Information panel (ProfileScreenInformation.cpp)
    void setupUserInfo();
    void setupPicture();
    void showPicture(const BitmapDataPtr& picture);
    void onPictureTap();
    void setupProfileInfo();
    void renderMasteredPlaylists();
    void setupProfileBadge();
    void onMasteredPlaylists();

    // --- Interaction panel and tooltip (ProfileScreenInteraction.cpp)
    void setupActionButtons();
    void renderGameOverState();
    void renderNotAvailableState();
    void renderTurnToPlayState(bool asChallenge);
    void renderChallengeUserState();
    void renderChatState();
    void insertTooltip();
    void onChallenge();
    void startTurn();

    // --- Game-data panel (ProfileScreenGameData.cpp)
    void setupQuavixData();
    void killLoadingTweens();
    void updateBadgeIndicator(const MovieClipPtr& badgeSlot, bool isNew, bool canUpgrade);
    void onBadges();
    void onAchievements();

    // Stands a placeholder clip of that linkage at (x, y) of the parent, once.
    void placePlaceholder(MovieClipPtr& slot, const char* linkage, const std::shared_ptr<DisplayObjectContainer>& parent,
                          double x, double y);
    static void removePlaceholder(MovieClipPtr& slot);
    // Follows a tap on a child (through the screen's recorded listeners).
    void onTap(const DisplayObjectPtr& target, std::function<void()> handler);

    ProfileId _profileId;
    std::shared_ptr<PvPStatus> _pvpStatus;
    std::shared_ptr<ProfileDetails> _profileDetails;
    std::shared_ptr<ProfileSummary> _profileSummary;
    Value _extraUserData;
    std::shared_ptr<OpponentDetails> _extraOpponent;
    bool _useVonoId = false;
    bool _isOwnProfile = false;
    bool _isBot = false;
    bool _isPreviousOpponent = false;
    std::string _userId;
    std::string _opponentId;
    std::string _fbId;
    bool _isLoading = true;
    bool _isAlreadyDrawn = false;
    bool _isVipProfile = false;
    bool _scrollEffectsApplied = false;
    bool _destroyed = false;
    // The interaction panel's button challenges (else it plays a turn).
    bool _buttonChallenges = false;

    BitmapDataPtr _picture;
    std::set<std::string> _observedUrls;
    std::vector<Tween> _loadingTweens;

    MovieClipPtr _header;
    std::shared_ptr<ProfileBackground> _background;
    std::shared_ptr<Sprite> _content;
    std::shared_ptr<Sprite> _panels;
    MovieClipPtr _information;
    MovieClipPtr _interaction;
    MovieClipPtr _gameData;
    MovieClipPtr _tooltip;
    std::shared_ptr<ProfileDescription> _description;
    std::shared_ptr<ProfileBlockReportOptions> _moreOptions;
    std::shared_ptr<ScrollController> _scroll;
    MovieClipPtr _usernameLoading;
    MovieClipPtr _statusLoading;
    MovieClipPtr _masteredLoading;
    MovieClipPtr _unreadBubble;
    MovieClipPtr _botStatsButton;
    // The bot's picture, standing in for the picture group.
    MovieClipPtr _botPicture;
    std::unique_ptr<IPartyBadgeView> _badgeView;

    NativeApplicationBackButtonUtil::Callback _backCallback;
    // Listeners of one stay on the display.
    Lifetime _stageLife;
    // The details' profile-update listener.
    Lifetime _dataLife;
    // The own picture's change listener.
    Lifetime _ownPictureLife;
    Lifetime _scrollLife;
    // The observer of the picture downloads.
    Lifetime _downloadLife;
    Lifetime _life;
};

}  // namespace qx
