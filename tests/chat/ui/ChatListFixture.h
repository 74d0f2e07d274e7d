#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include "app/loading/AssetCacheManager.h"
#include "chat/ISendChatMessageListener.h"
#include "chat/ISendingMessage.h"
#include "chat/services/VonoImageMessage.h"
#include "chat/services/VonoTextMessage.h"
#include "chat/ui/ChatElement.h"
#include "chat/ui/ChatScreenContent.h"
#include "chat/ui/commentBox/MockupBitmapStageTextfield.h"
#include "app/loading/CachedAssetType.h"
#include "core/async/TriggerFuture.h"
#include "core/log/LogLevel.h"
#include "core/log/Logger.h"
#include "core/util/TimeUtil.h"
#include "platform/display/Stage.h"
#include "pvp/PvPStatus.h"
#include "server/RegionController.h"
#include "support/ChatFixture.h"
#include "support/FakeChatController.h"
#include "support/FakeSettingsController.h"
#include "ui/FontManager.h"
#include "ui/UIUtils.h"
#include "ui/navigation/TranslationManager.h"

namespace qx::test {

// Picture loads wait for the test; the addresses it names are animated.
class HeldAssetCache : public AssetCacheManager {
public:
    // Profile pictures never arrive.
    FuturePtr loadImage(const std::string& url, const CachedAssetType& kind) override {
        // The kind is compared by address, so only the CHAT_IMAGE object itself counts as a chat
        // picture. Other kinds get a future that is not kept, so they neither finish nor show up
        // in loads.
        if (&kind != &CachedAssetType::CHAT_IMAGE) return std::make_shared<TriggerFuture>();
        loads.push_back(url);
        auto pending = std::make_shared<TriggerFuture>();
        // One address can have several futures waiting, for example when two bubbles show the same
        // picture; a single answer or fail settles them all.
        held[url].push_back(pending);
        return pending;
    }
    bool isGIFAnimationAvailable(const std::string& url) override { return animated.count(url) > 0; }
    // Reaches only the loads already waiting for this address, so call it after the load was
    // requested. An address without waiting loads is left as it is, and a later load needs its own
    // answer.
    void answer(const std::string& url, int width = 640, int height = 320) {
        for (auto& pending : held[url]) pending->complete(Value(std::make_shared<BitmapData>(width, height, false, 0xFF336699)));
        held[url].clear();
    }
    void fail(const std::string& url) {
        for (auto& pending : held[url]) pending->fail(Value("IO_ERROR"));
        held[url].clear();
    }
    // Requested chat picture addresses in order, repeats included. Answering does not remove them,
    // so a size of 2 for one address means that it was loaded twice.
    std::vector<std::string> loads;
    std::map<std::string, std::vector<TriggerFuturePtr>> held;
    std::set<std::string> animated;
};

// What the list asks of the chat screen.
class RecordingSendListener : public ISendChatMessageListener {
public:
    FuturePtr sendTextMessage(const std::string& text, const std::shared_ptr<ISendingMessage>& retrying) override {
        // The suffix marks a resend, which is told apart only by a non-null message being retried;
        // the message itself is kept in lastRetried.
        calls.push_back("sendText:" + text + (retrying ? " (retry)" : ""));
        lastRetried = retrying;
        return Future::completed();
    }
    FuturePtr sendImageMessage(const ImageDisplayAttachmentPtr&, const std::shared_ptr<ISendingMessage>& retrying) override {
        calls.push_back(std::string("sendImage") + (retrying ? " (retry)" : ""));
        lastRetried = retrying;
        return Future::completed();
    }
    // Not recorded, so that layout changes do not disturb tests that compare the whole call list.
    void repositionList(double) override {}
    void profileClicked(const std::string& userId) override { calls.push_back("profile:" + userId); }
    void showLinks(const std::vector<std::string>& links) override {
        std::string joined;
        // Links are joined by one space with none in front: "a" and "b" are recorded as "links:a
        // b".
        for (const auto& link : links) joined += (joined.empty() ? "" : " ") + link;
        calls.push_back("links:" + joined);
    }
    std::vector<std::string> calls;
    std::shared_ptr<ISendingMessage> lastRetried;
};

// A chat list of player "42" with "7" ("Bob") on a 640 x 1136 stage in English, the server clock at
// NOW in UTC, the region en-US.
class ChatListFixture : public ChatFixture {
protected:
    ChatListFixture() {
        Logger::init(LogLevel::INFO, LogLevel::ERROR);
        UIUtils::setStage(stage);
        UIUtils::setStageWidth(640);
        UIUtils::setStageHeight(1136);
        // The language is set and the settings are registered before fonts and translations are
        // prepared, so code that reads the settings there finds English.
        settings.languageSetting = "en";
        UIUtils::setSettingsController(&settings);
        FontManager::initFonts();
        TranslationManager::instance().init();
        loop().setTimezoneOffsetMinutes(0);
        TimeUtil::setServerTime(NOW);
        RegionController::instance().setSelectedRegion("en-US");
        ChatElement::resetFormatters();
        pvpStatus = makeStatus("Bob", "OK");
    }
    ~ChatListFixture() override {
        // A test that builds its slots directly has no list. An existing one is destroyed while
        // the settings and the listener it was given are still alive.
        if (list) list->destroy();
        ChatElement::resetFormatters();
        MockupBitmapStageTextfield::disposeDrawingSurface();
        // The settings object is a member of this fixture, so the global pointer to it must be
        // cleared before the members go away.
        UIUtils::setSettingsController(nullptr);
    }

    // Starts from a challenge created 100 seconds before NOW and overwrites the opponent and the
    // chat state in it. The online flag is not part of that data and is set after the status is
    // initialised.
    static PvPStatusPtr makeStatus(const std::string& name, const std::string& chatState, bool online = false) {
        Value data = challenge("p7", OPPONENT, NOW - 100);
        data.set("opponentName", name);
        data.set("opponentId", OPPONENT);
        data.set("chat", Value::object({{"chatStatus", Value::object({{"state", chatState}})}}));
        auto status = std::make_shared<PvPStatus>();
        status->initWithObject(data);
        status->setIsOpponentOnline(online);
        return status;
    }
    static VonoTextMessagePtr text(const std::string& sender, double sentAt, const std::string& body,
                                   const Value& appData = {}) {
        auto m = std::make_shared<VonoTextMessage>();
        m->setSenderId(vono_sdk, sender);
        // The time is in seconds. The cast drops any fraction, because std::to_string on a double
        // would add decimals such as ".000000".
        m->setSentAtString(vono_sdk, std::to_string(static_cast<long long>(sentAt)));
        m->setRawData(vono_sdk, Value(body));
        if (appData.isObject()) m->mergeAppData(vono_sdk, appData);
        return m;
    }
    // The width and height are what the message claims about the picture; the bitmap that a test
    // later answers with may have another size.
    static VonoImageMessagePtr image(const std::string& sender, double sentAt, const std::string& url, double width,
                                     double height) {
        auto m = std::make_shared<VonoImageMessage>();
        m->setSenderId(vono_sdk, sender);
        m->setSentAtString(vono_sdk, std::to_string(static_cast<long long>(sentAt)));
        m->setRawData(vono_sdk, Value::object({{"url", url}, {"width", width}, {"height", height}}));
        return m;
    }
    static Value quizContext(const std::string& state, int senderScore, int opponentScore) {
        return Value::object({{"quiz", Value::object({{"state", state},
                                                      {"genreName", "Pop"},
                                                      {"senderScore", senderScore},
                                                      {"opponentScore", opponentScore}})}});
    }
    static Value items(std::initializer_list<Value> values) { return Value::list(values); }

    // The list on the stage, with the first delivery.
    ChatScreenContent& show(const Value& delivery, bool hasMore = false) {
        // The list takes the current pvpStatus, so a test that wants another status must replace
        // it before this call. A test that shows a second list first destroys the old one and
        // takes it off the stage, since only the pointer is replaced here.
        list = std::make_shared<ChatScreenContent>(pvpStatus, Value(), &listener);
        stage->addChild(list);
        list->updateChatScreen(delivery, hasMore);
        return *list;
    }
    template <class T = ChatElement>
    std::shared_ptr<T> element(std::size_t index) const {
        // Null means either that there is no such slot or that the slot is of another type, so
        // tests check the result before using it. A list must have been shown.
        return index < list->chatSlots().size() ? std::dynamic_pointer_cast<T>(list->chatSlots()[index]) : nullptr;
    }
    bool logged(const std::string& part) const {
        return std::any_of(console.begin(), console.end(),
                           [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    std::shared_ptr<Stage> stage = std::make_shared<Stage>(640, 1136);
    FakeSettingsController settings;
    FakeChatController chatController;
    RecordingSendListener listener;
    PvPStatusPtr pvpStatus;
    // Declared last and therefore released first, while the listener whose address it was given
    // still exists.
    std::shared_ptr<ChatScreenContent> list;
};

}  // namespace qx::test
