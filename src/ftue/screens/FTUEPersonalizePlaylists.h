#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "ftue/screens/FTUEScreenBase.h"
#include "shop/MusicShopCategory.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class PlaylistService;

// The onboarding screen on which the player states musical tastes: three genres (two while a
// welcome playlist campaign runs for a player offered three playlists), then one decade, or a
// skip. The choice goes to the playlist service, then the screen completes.
class FTUEPersonalizePlaylists : public FTUEScreenBase, public ITransitionScreen {
public:
    static constexpr const char* LINKAGE = "FTUE_Personalize";
    static constexpr const char* STRIP_LINKAGE = "FTUE_ButtonAnimations";
    static constexpr const char* GENRE_BUTTON_LINKAGE = "FTUE_CustomizeGenreButton";
    static constexpr const char* TRACKING_NAME = "ftue personalize playlists";
    // The genre buttons enter row by row, each row this many display frames after the one
    // above, rising past their place, dropping back and settling.
    static constexpr int ROW_DELAY_FRAMES = 7;
    static constexpr int RISE_FRAMES = 20;
    static constexpr int DROP_FRAMES = 20;
    static constexpr int SETTLE_FRAMES = 9;
    // The view ignores taps this long when the decade step begins.
    static constexpr double DECADE_STEP_TAP_BLOCK_S = 0.2;
    // The gaps between genre buttons, and the outline of a chosen one.
    static constexpr double GENRE_BUTTON_GAP = 20;
    static constexpr double CHOSEN_OUTLINE_WIDTH = 2;
    static constexpr std::uint32_t UNSELECTED_GREY = 0x7A737B;
    // The side controls' distance from the screen's edges on tablets.
    static constexpr double SIDE_MARGIN = 20;

    FTUEPersonalizePlaylists();
    ~FTUEPersonalizePlaylists() override;

    void setMachine(FTUEMachine& machine) override;
    std::string getTrackingName() const override { return TRACKING_NAME; }

    void prepareForTransitionIn() override;
    void prepareForTransitionAsComplete() override {}
    void prepareForTransitionOut() override;

    // The view, the genre buttons in genre order, the next-button strip; null before setMachine.
    const MovieClipPtr& view() const { return _view; }
    const std::vector<MovieClipPtr>& genreButtons() const { return _genreButtons; }
    const MovieClipPtr& nextStrip() const { return _strip; }
    // The decade button of a position; null past the art's buttons.
    MovieClipPtr decadeButton(std::size_t position) const;
    const std::vector<MusicShopCategoryPtr>& chosenGenres() const { return _chosenGenres; }
    const MusicShopCategoryPtr& chosenDecade() const { return _chosenDecade; }
    // The genres to choose: 3, or 2 under a campaign for a player offered 3 playlists.
    int genresToChoose() const { return _genresToChoose; }
    // Whether the next button is shown.
    bool isNextShown() const { return _nextShown; }

private:
    struct GenreButton;

    void setTexts();
    void buildGenreButtons();
    void buildDecadeButtons();
    void enterGenreButtons();
    void onGenreTapped(std::size_t index);
    void showGenreChosen(std::size_t index, bool chosen);
    void beginDecadeStep();
    void onDecadeTapped(std::size_t index);
    void showDecadeChosen(std::size_t index, bool chosen);
    void showNext();
    void hideNext();
    void onBack();
    void onSkip();
    void onNext();
    // Stops listening, forgets the service and the view, and completes.
    void finish();
    void layout();
    void placeSideControls();
    double stripRestY() const;
    static void playClick();

    PlaylistService* _playlistService = nullptr;
    std::shared_ptr<Sprite> _loading;
    MovieClipPtr _view;
    MovieClipPtr _title;
    MovieClipPtr _strip;
    std::vector<MusicShopCategoryPtr> _genres;
    std::vector<MusicShopCategoryPtr> _decades;
    std::vector<MovieClipPtr> _genreButtons;
    std::vector<MovieClipPtr> _decadeButtons;
    std::vector<MusicShopCategoryPtr> _chosenGenres;
    MusicShopCategoryPtr _chosenDecade;
    int _genresToChoose = 3;
    bool _genreTapsOn = false;
    bool _nextShown = false;
    bool _completed = false;
    Lifetime _orientation;
    Lifetime _life;
};

}  // namespace qx
