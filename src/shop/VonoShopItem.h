#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/sdk/VonoModel.h"

namespace qx {

// An offer of the SDK's shop service, kept in the SDK's store under the offer's id: the store
// that sells it, its product id there, its texts, kind and price.
class VonoShopItem : public VonoModel {
public:
    // The store names.
    static constexpr std::string_view STORE_LOCAL = "Local";
    static constexpr std::string_view STORE_APPSTORE = "AppStore";
    static constexpr std::string_view STORE_GOOGLEPLAY = "GooglePlay";
    static constexpr std::string_view STORE_FACEBOOK = "Facebook";

    using VonoModel::VonoModel;

    // The store that sells it (one of the store names); empty when unknown.
    const std::string& store() const { return _store; }
    // Its product id in that store.
    const std::string& storeID() const { return _storeID; }
    const std::string& title() const { return _title; }
    const std::string& description() const { return _description; }
    // The kind of item ("vipOffer" for VIP offers).
    const std::string& type() const { return _type; }
    double price() const { return _price; }
    bool owned() const { return _owned; }

    // The base fields and "_store", "_storeID", "_title", "_description", "_type", "_price",
    // "_previewUrl", "_owned".
    const ModelFields& fields() const override;

private:
    std::string _store;
    std::string _storeID;
    std::string _title;
    std::string _description;
    std::string _type;
    double _price = 0;
    std::string _previewUrl;
    bool _owned = false;
};

using VonoShopItemPtr = std::shared_ptr<VonoShopItem>;

}  // namespace qx
