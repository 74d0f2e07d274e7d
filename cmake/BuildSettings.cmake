# The build's hosts, identities and keys at outside services, and the device-id salt: CMake
# cache settings read by src/app/config/BuildSettings.h.in. The defaults are placeholders of
# the right form; a release build sets the real values (-DQX_...=...).
set(QX_WEB_HOST "www.quavix.invalid" CACHE STRING "The host of the game's web site")
set(QX_SECOND_WEB_HOST "www.quavix2.invalid" CACHE STRING "The game's second web host, with the edition number")
set(QX_SECOND_WEB_HOST_PLAIN "app.quavix.invalid" CACHE STRING "The game's second web host, without the edition number")
set(QX_PUSH_SENDER_NUMBER "000000000000" CACHE STRING "The push service's sender number (12 digits)")
set(QX_PLATFORM_WEB_HOST "static.quavix.invalid" CACHE STRING "The server platform's web host (legal pages)")
set(QX_HELP_CENTER_HOST "help.quavix.invalid" CACHE STRING "The host of the help centre (support links)")
set(QX_MUSIC_LICENSING_URL "https://www.music-licensing.invalid/" CACHE STRING "The music-licensing organisation's web site (legal terms)")
set(QX_SAMPLE_DIR_URL "https://samples.quavix.invalid/" CACHE STRING "The root of the song-sample storage")
set(QX_PICTURE_STORAGE_URL "https://pictures.quavix.invalid/" CACHE STRING "The root of the picture storage")
set(QX_FB_APP_ID "000000000000000" CACHE STRING "The Facebook application id (15 digits)")
set(QX_FB_REQUESTS_OGTYPEID_CHALLENGE "000000000000000" CACHE STRING "The challenge request type (15 digits)")
set(QX_FB_REQUESTS_OGTYPEID_NUDGE "0000000000000000" CACHE STRING "The nudge request type (16 digits)")
set(QX_FACEBOOK_APP_PAGE_URL "https://apps.facebook.invalid/quavix/" CACHE STRING "The app's page on Facebook's application site")
set(QX_FB_PAGE_ID "000000000000000" CACHE STRING "The app's Facebook page id")
set(QX_FB_GRAPH_URL "https://graph.facebook.com/" CACHE STRING "The root of the social network's Graph API (ends with /)")
set(QX_TWITTER_ACCOUNT "quavix" CACHE STRING "The app's account on the short-message network")
set(QX_FLURRY_IOS_API_KEY "" CACHE STRING "Analytics key, iOS (20 upper-case letters and digits; empty: not started)")
set(QX_FLURRY_ANDROID_API_KEY "" CACHE STRING "Analytics key, Android")
set(QX_FLURRY_AMAZON_API_KEY "" CACHE STRING "Analytics key, Amazon")
foreach(zone
    IOS_PHONE_BANNER IOS_TABLET_BANNER ANDROID_PHONE_BANNER ANDROID_TABLET_BANNER
    IOS_PHONE_INTERSTITIAL IOS_TABLET_INTERSTITIAL ANDROID_PHONE_INTERSTITIAL ANDROID_TABLET_INTERSTITIAL
    IOS_PHONE_PARTY_INTERSTITIAL IOS_TABLET_PARTY_INTERSTITIAL ANDROID_PHONE_PARTY_INTERSTITIAL
    ANDROID_TABLET_PARTY_INTERSTITIAL IOS_PHONE_REWARDED_VIDEO IOS_TABLET_REWARDED_VIDEO
    ANDROID_PHONE_REWARDED_VIDEO ANDROID_TABLET_REWARDED_VIDEO)
  set(QX_MOPUB_${zone}_ZONE_ID "00000000000000000000000000000000" CACHE STRING "Ad unit (32 lower-case hexadecimal digits)")
endforeach()
foreach(app IPHONE IPAD ANDROID_PHONE ANDROID_TABLET)
  set(QX_INMOBI_${app}_INTERSTITIAL_APP_ID "00000000000000000000000000000000" CACHE STRING "Ad mediation application id")
endforeach()
set(QX_MUSIC_STORE_WEB_URL "https://music-store.invalid/" CACHE STRING "The music store's web base (ends with /)")
set(QX_AMAZON_MP3_REFERRER_NAME "quavix-00" CACHE STRING "The music store's affiliate tag")
set(QX_ITUNES_APP_ID "000000000" CACHE STRING "The app's numeric App Store id")
set(QX_ANDROID_APP_ID "invalid.quavix.app" CACHE STRING "The app's Android package id")
set(QX_FREE_ITUNES_APP_URL "https://apps.apple.invalid/app/id000000000" CACHE STRING "The app's App Store page")
set(QX_FREE_GOOGLE_PLAY_APP_URL "https://play.google.invalid/store/apps/details?id=invalid.quavix.app" CACHE STRING "The app's Google Play page")
set(QX_FREE_AMAZON_APP_URL "https://www.amazon.invalid/gp/mas/dl/android?p=invalid.quavix.app" CACHE STRING "The app's Amazon store page")
set(QX_STORE_LINK_IOS "itms-apps://itunes.apple.invalid/app/id000000000" CACHE STRING "The App Store page the update popup opens on iOS")
set(QX_STORE_LINK_ANDROID "market://details?id=invalid.quavix.app" CACHE STRING "The Google Play page the update popup opens on Android")
# The monthly VIP subscription products of the stores, with a free first month and without (the
# web build's are the path of the product's address).
set(QX_VIP_MONTHLY_WITH_TRIAL_ID_ANDROID "invalid.quavix.app.vip.monthly.trial" CACHE STRING "The monthly VIP product with a free trial on Google Play")
set(QX_VIP_MONTHLY_WITH_TRIAL_ID_IOS "invalid.quavix.ios.vip.monthly.trial" CACHE STRING "The monthly VIP product with a free trial on the App Store")
set(QX_VIP_MONTHLY_WITH_TRIAL_ID_FACEBOOK "/quavix/vip/monthly-trial.html" CACHE STRING "The path of the web build's monthly VIP product with a free trial")
set(QX_VIP_MONTHLY_WITHOUT_TRIAL_ID_ANDROID "invalid.quavix.app.vip.monthly" CACHE STRING "The monthly VIP product without a trial on Google Play")
set(QX_VIP_MONTHLY_WITHOUT_TRIAL_ID_IOS "invalid.quavix.ios.vip.monthly" CACHE STRING "The monthly VIP product without a trial on the App Store")
set(QX_VIP_MONTHLY_WITHOUT_TRIAL_ID_FACEBOOK "/quavix/vip/monthly.html" CACHE STRING "The path of the web build's monthly VIP product without a trial")
set(QX_APP_GROUP_ID_INHOUSE "group.invalid.quavix.inhouse" CACHE STRING "The app-group id of in-house builds")
set(QX_APP_GROUP_ID_STORE "group.invalid.quavix" CACHE STRING "The app-group id of store builds")
set(QX_SHARED_CREDENTIALS_SITE "quavix.invalid" CACHE STRING "The web domain under which the system keeps the saved login credentials")
set(QX_DEVICE_ID_SALT "000000000000000" CACHE STRING "The device-id salt (15 characters)")

# The source revision: ten lower-case hexadecimal digits of the checkout's commit.
execute_process(COMMAND git rev-parse HEAD WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
                OUTPUT_VARIABLE git_head OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE git_result)
if(git_result EQUAL 0 AND git_head MATCHES "^[0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f][0-9a-f]")
  string(SUBSTRING "${git_head}" 0 10 QX_GIT_SHA)
else()
  set(QX_GIT_SHA "0000000000")
endif()
set(QX_PASSWORD_SALT "Lark Hum rocks hard." CACHE STRING "The salt hashed after every password (the game server's own)")
set(QX_SOCIAL_PICTURE_HOST "https://graph.facebook.com" CACHE STRING "The social network's public picture host")
set(QX_APPSFLYER_DEV_KEY "" CACHE STRING "The install-attribution SDK's developer key (empty: the SDK is not started)")
set(QX_TAPJOY_SDK_KEY_IOS "" CACHE STRING "The offer-wall network's SDK key, iOS (60 letters and digits; empty by default)")
set(QX_TAPJOY_SDK_KEY_ANDROID "" CACHE STRING "The offer-wall network's SDK key, Android")
set(QX_OGURY_API_KEY_ANDROID "" CACHE STRING "The Android-only ad network's API key (6 digits; empty by default)")
