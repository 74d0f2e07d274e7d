#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/config/GameConfig.h"
#include "core/value/Json.h"
#include "platform/display/Bitmap.h"
#include "shop/vip/VipUpsellFixture.h"
#include "support/FakeHttpTransport.h"
#include "support/FakeInterstitialController.h"
#include "support/FakePictureCache.h"
#include "support/FakePlaylistPurchaseManager.h"

namespace qx::test {

// The playlist and explainer interstitials over the VIP upsell fixture: the interstitial
// controller, the playlist purchases and the picture caches as recording fakes, pictures by
// address caught by a fake transport.
class PlaylistOffersFixture : public VipUpsellFixture {
protected:
    explicit PlaylistOffersFixture(const std::string& device = "iphone") : VipUpsellFixture(device) {}

    // The screen of the class shown by the slot with the record, no time passing.
    template <class T>
    std::shared_ptr<T> arrive(const std::string& id, const std::string& className) {
        return std::dynamic_pointer_cast<T>(manager->showInterstitial(record(id, className)));
    }
    // The addresses of the shop pictures and of the other pictures asked for, in order.
    std::vector<std::string> shopPictures() const {
        std::vector<std::string> out;
        for (const auto& load : pictures.loads) out.push_back(load.address);
        return out;
    }
    std::vector<std::string> otherPictures() const {
        std::vector<std::string> out;
        for (const auto& c : transport.sent) out.push_back(c->request.url);
        return out;
    }
    // Answers every pending shop picture with a small picture.
    void answerShopPictures() {
        for (auto& load : pictures.loads)
            if (!load.future->isComplete()) load.future->complete(Value(std::make_shared<BitmapData>(8, 8, false, 0xFF3366AAu)));
        loop().flush();
    }
    // The promotion displays tracked so far, as "name/reference".
    std::vector<std::string> displays() {
        loop().flush();
        std::vector<std::string> out;
        for (const Value& r : records("promoDisplay")) out.push_back(r["promoName"].text() + "/" + r["promoRef"].text());
        return out;
    }
    static std::string storage(const std::string& path) { return GameConfig::IMAGE_STORAGE_URL() + path; }

    FakeInterstitialController controller{&calls};
    FakePlaylistPurchaseManager purchases;
    FakePictureCache pictures;
    FakeHttpTransport transport;
};

}  // namespace qx::test
