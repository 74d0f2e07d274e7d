/*
 * Fills the card's cover slots with suggested playlists and sends the button to the playlist shop.
 * decorate() first collects the slots the clip really has, hidden, then asks the suggestion
 * service for playlists and reveals one slot for each it gets.
 */
#include "shop/vip/BenefitPlaylistSuggestionInterstitial.h"

#include <string>
#include <vector>

#include "core/value/ClassName.h"
#include "platform/display/TextField.h"
#include "server/IShopController.h"
#include "shop/ShopPlaylistSuggestionService.h"

QX_REGISTER_CLASS_WITH_ARGUMENTS(BenefitPlaylistSuggestionInterstitial, "shop.vip", [](const std::vector<qx::Value>& a) {
    return std::static_pointer_cast<qx::Object>(std::make_shared<qx::BenefitPlaylistSuggestionInterstitial>(a.empty() ? qx::Value() : a[0]));
});
QX_REGISTER_INTERSTITIAL(BenefitPlaylistSuggestionInterstitial);

namespace qx {

BenefitPlaylistSuggestionInterstitial::BenefitPlaylistSuggestionInterstitial(Value record)
    : BenefitInterstitial(std::move(record), {CLIP, "title", "PLAYLIST_SUGGESTION_TITLE", "description",
                                              "PLAYLIST_SUGGESTION_DESCRIPTION", "CHECK_IT_OUT_BTN"}) {}

BenefitPlaylistSuggestionInterstitial::~BenefitPlaylistSuggestionInterstitial() = default;

void BenefitPlaylistSuggestionInterstitial::decorate() {
    setKey("suggestion", "PLAYLIST_SUGGESTION_SUGGESTION");
    for (int i = 0; i < SUGGESTIONS; ++i) {
        auto cover = _content->getDescendantAs<DisplayObjectContainer>("cover" + std::to_string(i));
        auto name = _content->getDescendantAs<TextField>("playlistName" + std::to_string(i));
        // A cover lacking its holder or its name field gets no slot, so _covers can be shorter
        // than SUGGESTIONS.
        if (!cover || !name) continue;
        _covers.push_back(std::make_unique<InterstitialPlaylistCover>(cover, name));
        _covers.back()->setVisibility(false);
    }
    ShopPlaylistSuggestionService suggestions;
    std::size_t slot = 0;
    for (int i = 0; i < SUGGESTIONS; ++i) {
        const PlaylistPtr playlist = suggestions.getSuggestedPlaylist();
        // An empty suggestion uses up a turn but no slot: if only the second of three is null,
        // slots 0 and 1 are filled and slot 2 stays hidden.
        if (!playlist || slot >= _covers.size()) continue;
        InterstitialPlaylistCover& cover = *_covers[slot++];
        cover.setPlaylistText(playlist->getName());
        cover.setImageUrl(playlist->getDynamicPicUrl());
        cover.setVisibility(true);
    }
}

std::function<void()> BenefitPlaylistSuggestionInterstitial::target() const {
    // Captures nothing of the screen, so it can still run after closing has ended it.
    return [] {
        if (IShopController* shop = IShopController::installed()) shop->openPlaylistShop(SOURCE);
    };
}

}  // namespace qx
