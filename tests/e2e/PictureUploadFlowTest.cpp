/*
 * Feeds a generated PNG through the app's picture picking and follows it into the local server's
 * state, once as a chat message and once as a profile picture. The fixture writes the file and
 * installs a file chooser that answers at once with its path. Both tests sign in, open the screen
 * concerned and wait for it to be ready before picking. They then search what the server stored
 * for an address under uploadsRoot(), which ties the result to an uploaded file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "app/Game.h"
#include "chat/ChatController.h"
#include "chat/media/MobileImagePicker.h"
#include "chat/services/VonoImageMessage.h"
#include "chat/ui/BigPictureScreen.h"
#include "chat/ui/ChatScreen.h"
#include "chat/ui/ChatScreenContent.h"
#include "chat/ui/commentBox/ChatScreenCommentBox.h"
#include "chat/ui/commentBox/SaveCancelState.h"
#include "core/native/NativeServiceRegistry.h"
#include "e2e/LocalServerFixture.h"
#include "platform/FileDialog.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MouseEvent.h"
#include "profile/ProfileController.h"
#include "profile/screens/EditProfileScreen.h"
#include "server/IPvPController.h"
#include "support/TempDirectory.h"
#include "ui/INativeText.h"

namespace qx::test {
namespace {

// Pictures chosen on the desktop (the file chooser answers with a PNG on disk) go up to the
// local game server: a chat picture through "chat/upload" and the multipart upload, a profile
// picture through "profile/upload" and "me/update".
class PictureUploadFlowTest : public LocalServerFixture {
protected:
    PictureUploadFlowTest() {
        const std::vector<std::uint8_t> png = BitmapData(300, 200, false, 0xFF2266AA).encodePng();
        picturePath = dir.path() + "/holiday.png";
        // The stream is a temporary, so the file is flushed and closed when this statement ends,
        // before the chooser can hand out its path. Binary mode keeps the PNG bytes from newline
        // translation.
        std::ofstream(picturePath, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
        FileDialog::setChooser([this](const std::string&, const std::string&, FileDialog::Done done) {
            ++choosersOpened;
            done(picturePath);
        });
    }
    // The installed chooser captures this fixture and is held outside it, so it must be removed
    // here; otherwise a later pick would call into a destroyed object.
    ~PictureUploadFlowTest() override { FileDialog::setChooser(nullptr); }

    std::string uploadsRoot() const { return serverUrl() + "content/uploads/"; }

    TempDirectory dir;
    std::string picturePath;
    int choosersOpened = 0;
};

TEST_F(PictureUploadFlowTest, AGalleryPictureIsConfirmedSentUploadedAndFiled) {
    const Player bob = createPlayer("bob@example.com", "bob");
    const std::string annId = createAccount();
    ASSERT_NO_FATAL_FAILURE(playRound(bob, {annId, ""}));

    ASSERT_TRUE(startApp());
    ASSERT_NO_FATAL_FAILURE(signInByEmail());
    ASSERT_TRUE(std::dynamic_pointer_cast<MobileImagePicker>(NativeServiceRegistry::instance()->imagePicker()))
        << "the app entry made the picker over the desktop bridge";
    const std::string bobId = bob.id;
    // showChat is handed this status, so the app has to have loaded it first.
    ASSERT_TRUE(until([&] { return IPvPController::installed() && IPvPController::installed()->getPvpStatus(bobId); }));
    ChatController::instance()->showChat(bobId, std::nullopt, false, IPvPController::installed()->getPvpStatus(bobId));
    ASSERT_TRUE(until([&] {
        auto screen = current<ChatScreen>();
        return screen && screen->contentBuilt() && !screen->loadingOverlay();
    })) << currentScreenName();
    // Kept so that the wait after the confirmation can tell a return to this same screen from a
    // newly opened chat.
    auto chat = current<ChatScreen>();

    chat->chatBox()->pickImageClicked();
    ASSERT_TRUE(until([&] { return current<BigPictureScreen>() != nullptr; })) << currentScreenName();
    EXPECT_EQ(choosersOpened, 1);
    auto viewer = current<BigPictureScreen>();
    ASSERT_TRUE(viewer->confirmButton()) << "the gallery pick asks for confirmation";
    viewer->confirmButton()->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    // Confirming does not send yet: the comment box goes into its save-or-cancel state, and the
    // send button below is a separate step.
    ASSERT_TRUE(until([&] {
        return current<ChatScreen>() == chat && dynamic_cast<SaveCancelState*>(chat->chatBox()->currentCommentBoxState());
    })) << currentScreenName();

    // Counted before the click, so that growth afterwards can only come from messages added since.
    const std::size_t before = chat->chatScreen()->messages().size();
    chat->chatBox()->chatBox()->getChildByName("sendButton")->dispatchEvent(std::make_shared<MouseEvent>(MouseEvent::CLICK));
    ASSERT_TRUE(until([&] {
        // Looks through every conversation, so the test need not know the chat's key. The address
        // is searched for inside the data, because there it may be surrounded by other content.
        for (const auto& [key, conversation] : serverState()["chats"].items())
            for (const auto& m : conversation["messages"])
                if (m.value("type", "") == "json/image" && m.value("data", "").find(uploadsRoot()) != std::string::npos)
                    return true;
        return false;
    })) << "filed with the address of the kept picture";
    EXPECT_FALSE(serverState()["uploadedPictures"].empty());
    // Waits one full refresh interval plus five seconds, enough for a message that shows up only
    // with the chat's next refresh.
    ASSERT_TRUE(until([&] { return chat->chatScreen()->messages().size() > before; }, ChatScreen::REFRESH_INTERVAL_MS + 5000));
}

TEST_F(PictureUploadFlowTest, ANewProfilePictureReachesThePlayersUpdate) {
    createAccount();
    ASSERT_TRUE(startApp());
    ASSERT_NO_FATAL_FAILURE(signInByEmail());
    ProfileController::instance()->editUserProfile();
    ASSERT_TRUE(until([&] {
        auto screen = current<EditProfileScreen>();
        return screen && screen->form() && screen->form()->visible();
    })) << currentScreenName();
    auto edit = current<EditProfileScreen>();
    edit->pickImage();
    // Saving before the picture has arrived in the screen would test an update without one.
    ASSERT_TRUE(until([&] { return edit->chosenPicture() != nullptr; }));
    edit->input(EditProfileScreen::DESCRIPTION_FIELD)->setText("  loves quizzes ");
    edit->save();
    ASSERT_TRUE(until([&] {
        const auto& accounts = serverState()["accounts"];
        // The search from position 0 matches only at the start, so the stored value must begin
        // with the uploads address; an account without a picture yields an empty text and is
        // passed over.
        for (const auto& [id, account] : accounts.items())
            if (account.value("pictureUrl", "").rfind(uploadsRoot(), 0) == 0) return true;
        return false;
    })) << "me/update carried the uploaded picture's address";
    ASSERT_TRUE(until([&] { return current<EditProfileScreen>() == nullptr; })) << "saved, the screen goes back";
}

}  // namespace
}  // namespace qx::test
