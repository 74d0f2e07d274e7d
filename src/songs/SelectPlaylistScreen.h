#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Lifetime.h"
#include "ui/navigation/GenericScreen.h"
#include "ui/transitions/ITransitionScreen.h"

namespace qx {

class LanguageListPanel;
class ScrollController;

// Picks a library playlist of the device's music service to add a catalogue song to: one row
// per playlist; a tap adds the song and goes back.
class SelectPlaylistScreen final : public GenericScreen, public ITransitionScreen {
public:
    explicit SelectPlaylistScreen(std::string songId);
    ~SelectPlaylistScreen() override;

    void prepareForTransitionIn() override {}
    void prepareForTransitionAsComplete() override;
    void prepareForTransitionOut() override {}

    const std::vector<std::shared_ptr<LanguageListPanel>>& rows() const { return _rows; }
    // The row's tap (tests).
    void choose(const std::string& playlistId);

protected:
    void setup() override;
    void onRemovedFromStage(Event& event) override;

private:
    std::string _songId;
    std::vector<std::shared_ptr<LanguageListPanel>> _rows;
    std::shared_ptr<ScrollController> _scroll;
    Lifetime _rowLife;
};

}  // namespace qx
