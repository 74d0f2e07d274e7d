#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Connection.h"
#include "platform/Signal.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "ui/navigation/IPartyHeaderView.h"

namespace qx {

class TextField;

// The party header bar over the first child of the "PartyHeaderContainer" clip: the background
// (repainted in the screen's colour), the back button, a title in text form and the counters of
// the other forms (coins, power-ups, inbox). The screen manager makes one, shared by the party
// screens; each screen adds the clip and places it.
class PartyHeaderView : public Sprite, public IPartyHeaderView {
public:
    static constexpr const char* CONTAINER_LINKAGE_NAME = "PartyHeaderContainer";
    // The title's fade-in, seconds.
    static constexpr double TEXT_FADE_TIME = 0.3;

    explicit PartyHeaderView(MovieClipPtr clip);
    ~PartyHeaderView() override;

    const MovieClipPtr& clip() const override { return _clip; }
    void setBgColor(std::uint32_t colour) override;
    std::uint32_t bgColor() const override { return _bgColor; }
    void setHeaderType(const std::string& type, const std::string& text = {}) override;
    void showText(const std::string& text) override;
    void setNumPowerups(int count) override;
    void setAutoUpdatePowerups(bool on) override { _autoUpdatePowerups = on; }
    void setBackButtonVisible(bool visible) override;
    Signal<>& onBackClicked() override { return _onBackClicked; }

    bool autoUpdatePowerups() const { return _autoUpdatePowerups; }
    const std::string& headerType() const { return _headerType; }
    // The title field.
    std::shared_ptr<TextField> titleText() const;

private:
    void showOnly(const char* childName);

    MovieClipPtr _clip;
    std::uint32_t _bgColor = 0x0060D1;
    std::string _headerType;
    bool _autoUpdatePowerups = true;
    Signal<> _onBackClicked;
    ScopedConnection _backClick;
};

}  // namespace qx
