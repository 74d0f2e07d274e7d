/*
 * Takes the place of the party header bar and turns what is asked of it into log lines and
 * readable fields. Most setters store their value and pass a short text to write, which adds the
 * "bar:" prefix and picks the log; the show methods go through show first, which also keeps the
 * latest content. The background alpha is stored without a log line.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Signal.h"
#include "platform/display/Sprite.h"
#include "ui/navigation/IPartyHeaderView.h"

namespace qx::test {

// A party header bar that records each call as "bar:call" (into the log it is given) and shows
// a plain clip.
class FakePartyHeaderView : public Sprite, public IPartyHeaderView {
public:
    ~FakePartyHeaderView() override;
    FakePartyHeaderView() = default;
    explicit FakePartyHeaderView(std::vector<std::string>* log) : _log(log) {}

    DisplayObjectPtr clip() const override { return _clip; }
    std::uint32_t bgColor() const override { return colour; }
    void setBgColor(std::uint32_t value) override {
        colour = value;
        // The entry leaves out the colour; read it from the field.
        write("bgColor");
    }
    double bgAlpha() const override { return alpha; }
    void setBgAlpha(double value) override { alpha = value; }
    void setBackButtonVisible(bool visible) override {
        backVisible = visible;
        write(visible ? "backButton:on" : "backButton:off");
    }
    Signal<>& onBackClicked() override { return backClicked; }
    void setAutoUpdatePowerups(bool on) override { write(on ? "autoPowerups:on" : "autoPowerups:off"); }
    void showInboxAndTickets() override { show("tickets"); }
    void showStatsCoins() override { show("coins"); }
    void showStatsWithPowerups() override { show("powerups"); }
    void showText(const std::string& text) override { show("text:" + text); }
    void updateVideoButtonState() override { write("updateVideo"); }
    void dispose() override {
        disposed = true;
        write("dispose");
        // The parent is null when the clip was never added to a container, hence the check.
        if (auto* p = _clip->parent()) p->removeChild(_clip.get());
    }

    // The log of every bar made by name while a test points it somewhere.
    static inline std::vector<std::string>* sharedLog = nullptr;

    std::string content = "none";
    std::uint32_t colour = 0x0060D1;
    double alpha = 1;
    bool backVisible = false;
    bool disposed = false;
    Signal<> backClicked;

private:
    void show(const std::string& what) {
        content = what;
        // showText("Hi") leaves content as "text:Hi" and logs "bar:show:text:Hi".
        write("show:" + what);
    }
    void write(const std::string& call) {
        // The bar's own log wins over the shared one; with neither set, the call is not recorded.
        if (auto* log = _log ? _log : sharedLog) log->push_back("bar:" + call);
    }
    std::vector<std::string>* _log = nullptr;
    std::shared_ptr<Sprite> _clip = std::make_shared<Sprite>();
};

}  // namespace qx::test
