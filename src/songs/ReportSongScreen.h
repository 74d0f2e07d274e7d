#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/value/Value.h"
#include "platform/Lifetime.h"
#include "platform/display/MovieClip.h"
#include "platform/text/TextFormat.h"
#include "ui/helpers/DropDownLabelLayout.h"
#include "ui/navigation/BasicScreen.h"

namespace qx {

class INativeText;
class LoadingOverlay;
class NativeTextInputHelper;
class Song;
class TextField;

// Tells the game server what is wrong with a song: a reason from a drop-down (the wrong-playlist
// reason only for a song heard in a playlist) and an optional comment. A screen sends at most
// one report; the answer shows the thanks.
class ReportSongScreen final : public BasicScreen {
public:
    static constexpr const char* PAGE_NAME = "report song";
    static constexpr const char* FORM_LINKAGE = "ReportSongMc";
    static constexpr const char* COMMENT_INPUT = "REPORT_SONG_COMMENT";
    static constexpr const char* PLACEHOLDER_KEY = "REPORT_SONG_COMMENTS";

    // The song (a Song or a song record) and the playlist id (none or empty: no playlist).
    ReportSongScreen(const Value& song, const Value& playlistId = {});
    ~ReportSongScreen() override;

    void destroy() override;

    // The reason keys offered, in order.
    const std::vector<std::string>& reasons() const { return _reasons; }
    std::size_t chosenReason() const { return _chosen; }
    // The fixed English text a reason key is sent as.
    static std::string reasonText(const std::string& key);
    bool isDropDownOpen() const;
    bool isSending() const { return _sending; }
    bool isSent() const { return _sent; }
    const MovieClipPtr& form() const { return _form; }
    const std::shared_ptr<LoadingOverlay>& loadingOverlay() const { return _overlay; }
    // The taps (tests and the view's listeners).
    void tapDropDown();
    void chooseOption(std::size_t reason);
    void tapSend();
    // The request fields the send would post now.
    Value reportFields() const;

protected:
    void onAddedToStage(Event& event) override;

private:
    void buildForm();
    void buildComment();
    void writeReason(const std::shared_ptr<TextField>& field, const std::string& key);
    void openDropDown();
    void closeDropDown();
    void onAnswer(const std::string& reply);
    void showThanks();
    std::shared_ptr<INativeText> input() const;
    std::shared_ptr<MovieClip> dropDown() const;
    std::shared_ptr<TextField> mainText() const;

    std::shared_ptr<Song> _song;
    std::optional<std::string> _playlistId;
    std::vector<std::string> _reasons;
    std::size_t _chosen = 0;
    bool _sending = false;
    bool _sent = false;
    bool _sendUsed = false;
    MovieClipPtr _form;
    std::unique_ptr<NativeTextInputHelper> _placeholder;
    std::shared_ptr<LoadingOverlay> _overlay;
    // The main text field as built, restored whenever the drop-down closes.
    DropDownLabelLayout _mainLayout;
    Lifetime _life;
    Lifetime _optionsLife;
    Lifetime _sendLife;
};

}  // namespace qx
