#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "home/HomeFixture.h"
#include "home/HomeScreen.h"
#include "home/NewPvpListElement.h"
#include "home/PvpDownStatus.h"
#include "home/PvpList.h"
#include "platform/display/Stage.h"
#include "pvp/PvPController.h"
#include "support/FakeProfileController.h"
#include "support/FakeTrackerGameAccess.h"
#include "tracking/TrackerController.h"
#include "tracking/sdk/TrackingService.h"
#include "ui/popups/BasePopup.h"

namespace qx::test {

// The home screen with its rows under a finger: the real challenge controller (its deletion and
// its confirmation popup) and tracking, the fakes of the session fixture for the rest. Points
// are given in a row's own coordinates and pressed on the stage.
class HomeRowsFixture : public HomeFixture {
protected:
    explicit HomeRowsFixture(const std::string& device = "iphone") : HomeFixture(device) {}

    // The realised row of that game, or null.
    NewPvpListElementPtr row(const std::string& pvpId) const {
        if (!home || !home->pvpList()) return nullptr;
        for (const auto& cell : home->pvpList()->listDefinitions())
            if (cell.pvpStatus && cell.pvpStatus->getPvpId() == pvpId) return cell.elementSprite;
        return nullptr;
    }
    static Point at(const DisplayObject& object, double x, double y = 0) { return object.localToGlobal({x, y}); }

    void press(const Point& p) { stage->pointerDown(p); }
    void move(const Point& p) { stage->pointerMove(p); }
    void release(const Point& p) { stage->pointerUp(p); }
    void tap(const Point& p) {
        press(p);
        release(p);
    }
    // A press at from, a move by each step (stage pixels, from the press), a release where it ends.
    void drag(const Point& from, const std::vector<Point>& steps) {
        press(from);
        Point last = from;
        for (const Point& d : steps) {
            last = {from.x + d.x, from.y + d.y};
            move(last);
        }
        release(last);
    }
    // Swipes the row dx stage pixels sideways and lets it settle.
    void swipe(const NewPvpListElementPtr& r, double dx) {
        drag(at(*r, 0), {{dx / 2, 0}, {dx, 0}});
        frames(30);
    }

    // The page actions tracked so far as "page/action/reference".
    std::vector<std::string> pageActions() {
        loop().advance(TrackingService::DEFAULT_BATCH_DELAY);
        std::vector<std::string> out;
        for (const auto& call : trackingServer->calls) {
            const Value records = call.events();
            for (std::size_t i = 0; i < records.size(); ++i)
                if (records[i]["eventName"].text() == "pageAction") {
                    const Value& r = records[i];
                    const Value& d = r.has("pageName") ? r : r["data"];
                    out.push_back(d["pageName"].text() + "/" + d["pageItemAction"].text() + "/" + d["pageItemRef"].text());
                }
        }
        return out;
    }
    std::shared_ptr<BasePopup> popup() const { return std::dynamic_pointer_cast<BasePopup>(manager->getCurrentPopUp()); }
    int clicks() const {
        int n = 0;
        for (const auto& s : sounds.played) n += s == ISoundManager::SOUND_BUTTON_CLICK ? 1 : 0;
        return n;
    }

    void show() {
        home = showHome();
        ASSERT_TRUE(home);
        frames(10);
    }

    TrackerController tracker{std::make_shared<FakeTrackerGameAccess>()};
    PvPController pvpController;
    FakeProfileController profiles;
    std::shared_ptr<HomeScreen> home;
};

}  // namespace qx::test
