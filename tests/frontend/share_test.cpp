// Sharing a screenshot: the finished frame read back, saved under one name in the cache folder
// and handed to the share sheet with the subject and the game's store page.
#include <filesystem>

#include "frontend/share_button.h"
#include "frontend_fixture.h"
#include "platform/render/screen_capture.h"
#include "platform/services/app_services.h"
#include "platform/services/share_sheet.h"

namespace tf::test {
namespace {

// Follows a screenshot from the button to the share sheet with both ends replaced. A capture
// source supplies the picture, the button saves it, and this platform stores each request in a
// vector that belongs to the test. The sheet owns the platform, which holds only a pointer to that
// vector, so the tests take the platform out again before the vector goes away.
struct RecordingShare final : SharePlatform {
    std::vector<ShareRequest>* out;
    explicit RecordingShare(std::vector<ShareRequest>* o) : out(o) {}
    void Share(const ShareRequest& r) override { out->push_back(r); }
};

using Share = FrontendTest;

TEST_F(Share, TwoSharesWriteTheSameFileAndTheSecondPictureReplacesTheFirst) {
    ServicesConfig config;
    config.storeLinks[StoreLink::GamePage] = "https://store.example.com/game";
    AppServices::Configure(config);
    AppServices::SetCacheFolder(dir.path());
    std::vector<ShareRequest> shared;
    ShareSheet::SetPlatform(std::make_unique<RecordingShare>(&shared));
    // The source captures this by reference, so raising it to 64 makes the next picture wider. The
    // larger file then proves that the same path was written again.
    int width = 4;
    ScreenCapture::SetSource([&](Image& out) {
        out = Image(width, 2, 3);
        return true;
    });
    auto& button = Obj("Share").AddComponent<ShareButton>();
    button.ClickShare();
    EXPECT_TRUE(shared.empty());  // waits for the end of the frame
    world.Frames(1);
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0].file, dir.File("shared img.png"));
    EXPECT_EQ(shared[0].subject, "Best Game");
    EXPECT_EQ(shared[0].text, "https://store.example.com/game");
    const auto firstSize = std::filesystem::file_size(shared[0].file);
    width = 64;
    button.ClickShare();
    world.Frames(1);
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_EQ(shared[1].file, shared[0].file);
    EXPECT_GT(std::filesystem::file_size(shared[1].file), firstSize);
    // The source refers to the local `width`, so it must not stay installed after the test
    // returns.
    ScreenCapture::SetSource(nullptr);
    ShareSheet::SetPlatform(nullptr);
}

TEST_F(Share, WithoutAPictureNothingIsShared) {
    std::vector<ShareRequest> shared;
    ShareSheet::SetPlatform(std::make_unique<RecordingShare>(&shared));
    ScreenCapture::SetSource(nullptr);
    Obj("Share").AddComponent<ShareButton>().ClickShare();
    // A successful share needs one frame; the second would catch one that came late.
    world.Frames(2);
    EXPECT_TRUE(shared.empty());
    ShareSheet::SetPlatform(nullptr);
}

}  // namespace
}  // namespace tf::test
