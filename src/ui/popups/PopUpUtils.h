/*
 * Names the frames at which popups such as TwoButtonPopup stop their top graphic. The values are
 * passed on as text to stopAtFrameLabel, so a frame's value must match the label in the clip. One
 * value is no such frame: TwoButtonPopup's constructor recognises it and puts NORMAL_TYPE in its
 * place.
 */
#pragma once

namespace qx {

// The frame labels of the standard popups' top graphic.
struct PopUpUtils {
    static constexpr const char* ERROR_TYPE = "brokenRecord";
    // TwoButtonPopup falls back to this when it gets no key frame; OneButtonPopup's default
    // argument spells out the same text.
    static constexpr const char* NORMAL_TYPE = "record";
    static constexpr const char* EMAIL_TYPE = "email";
    static constexpr const char* SHARE_TYPE = "share";
    static constexpr const char* SPEAKER_TYPE = "speaker";
    // topGraphicOf in StoreSandboxPurchasePopUp.cpp spells out this label itself, as it does those
    // of COIN_TYPE, TICKET_TYPE and VIP_TYPE, so a change here must be made there too.
    static constexpr const char* POWERUP_TYPE = "powerUp";
    static constexpr const char* POWERUP_SALE_TYPE = "powerUpSale";
    static constexpr const char* COIN_TYPE = "coins";
    static constexpr const char* FIND_FRIENDS_TYPE = "findFriends";
    static constexpr const char* TICKET_TYPE = "tickets";
    static constexpr const char* VIP_TYPE = "vip";
    static constexpr const char* TRASH_TYPE = "trash";
    static constexpr const char* LOG_OUT_TYPE = "logOut";
    static constexpr const char* NO_LIKES_TYPE = "noLikes";
    static constexpr const char* LOCATION_TYPE = "location";
    static constexpr const char* COMPATIBILITY = "compatibility";
    static constexpr const char* PARTY_BOOST_TYPE = "boostDescription";
    static constexpr const char* VIDEO_AD_TYPE = "videoAD";
    static constexpr const char* GIFT = "gift";
    static constexpr const char* VIP_PROFILE_TYPE = "vipProfile";
    static constexpr const char* FACEBOOK_SIGNIN_TYPE = "facebookSignIn";
    static constexpr const char* COINS_SALE_TYPE = "coinSale";
    static constexpr const char* TICKETS_SALE_TYPE = "ticketSale";
    static constexpr const char* MASTERED_TYPE = "mastered";
    // Not a top-graphic frame: a two-button popup's key frame for the non-destructive no button.
    static constexpr const char* TWO_BUTTON_NON_DESTRUCTIVE = "noElementOrange";
    static constexpr const char* BLOCK_USER_TYPE = "blockUser";
    static constexpr const char* REPORT_USER_TYPE = "reportUser";
    static constexpr const char* APPLE_MUSIC_TYPE = "appleMusicIcon";
    static constexpr const char* GDPR_TYPE = "protectPrivacy";
};

}  // namespace qx
