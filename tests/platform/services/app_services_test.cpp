// Store addresses, the share sheet, the configuration file and the small services.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <stb/stb_image.h>

#include "platform/core/log.h"
#include "platform/services/app_services.h"
#include "platform/services/register_types.h"
#include "platform/services/services_system.h"
#include "platform/services/share_sheet.h"
#include "testkit/test_world.h"

namespace tf {
namespace {

// Checks how requests leave the game: a store address has to match the configuration before
// AppServices hands it to the installed opener, and a picture is written to the cache folder
// before ShareSheet passes it to its platform. Tests put recorders at both ends, so nothing real
// is started; this opener appends each address to a list owned by the fixture. AppServices and
// ShareSheet keep process-wide state, so the fixture resets it before and after each test, and a
// test that needs other settings replaces them in its body.
class RecordingOpener final : public AddressOpener {
public:
    // The list is not owned and has to outlive the opener, which AppServices holds from SetOpener
    // on.
    explicit RecordingOpener(std::vector<std::string>* out) : out_(out) {}
    bool Open(const std::string& a) override {
        out_->push_back(a);
        return true;
    }

private:
    std::vector<std::string>* out_;
};

class Services : public ::testing::Test {
protected:
    Services() {
        RegisterServicesTypes();
        // Has to come before Configure, SetOpener and SetCacheFolder, or it would undo them.
        ResetProcessStatics();
        ServicesConfig c;
        // Only two links are set; PartnerSearch is left out on purpose so that a test can see it
        // refused.
        c.storeLinks[StoreLink::GamePage] = "https://store.example.com/app/operation-tenfold";
        c.storeLinks[StoreLink::MakerSearch] = "https://store.example.com/search?q=tenfold+studio";
        AppServices::Configure(c);
        AppServices::SetOpener(std::make_unique<RecordingOpener>(&opened));
        AppServices::SetCacheFolder(dir.path() + "/cache");
    }
    // A destructor body runs before the members are destroyed, so the statics are reset while the
    // list the opener points to still exists.
    ~Services() override { ResetProcessStatics(); }
    test::TempDir dir;
    std::vector<std::string> opened;
};

TEST_F(Services, OnlyConfiguredStoreAddressesAreOpened) {
    LogCapture log;
    EXPECT_TRUE(AppServices::OpenStoreLink(StoreLink::GamePage));
    EXPECT_TRUE(AppServices::OpenAddress("https://store.example.com/search?q=tenfold+studio"));
    EXPECT_FALSE(AppServices::OpenStoreLink(StoreLink::PartnerSearch));  // not configured
    // The match has to be exact: the second entry begins with a configured address, so comparing
    // only the beginning would let it through. An entry like --help could be taken by a desktop
    // opener as an option.
    for (const char* other :
         {"https://evil.example.com/", "https://store.example.com/app/operation-tenfold/../x",
          "file:///etc/passwd", "--help", ""})
        EXPECT_FALSE(AppServices::OpenAddress(other)) << other;
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://store.example.com/app/operation-tenfold",
                                        "https://store.example.com/search?q=tenfold+studio"}));
    EXPECT_TRUE(log.Contains(
        "refused to open an address that is not in the configuration: https://evil.example.com/"));
    // AppServices keeps its own record, which holds the opened addresses and not the refused ones.
    EXPECT_EQ(AppServices::openedAddresses(), opened);

    // Without an installed opener nothing is started, only logged.
    AppServices::SetOpener(nullptr);
    // Still reports success, although the address only reaches the log.
    EXPECT_TRUE(AppServices::OpenStoreLink(StoreLink::GamePage));
    EXPECT_TRUE(log.Contains("open address: https://store.example.com/app/operation-tenfold"));
}

TEST_F(Services, DesktopOpenerPassesTheAddressAsOneArgumentWithoutAShell) {
    // A stand-in opener that writes the arguments it got, one per line.
    std::string script = dir.File("opener.sh");
    std::string out = dir.File("args.txt");
    // The script writes to a .tmp name and renames it, so the file waited for below is complete as
    // soon as it exists. The temporary stream closes at the end of this statement, before the
    // script is run.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" << out << ".tmp' && mv '" << out
                          << ".tmp' '" << out << "'\n";
    chmod(script.c_str(), 0755);
    // A shell would expand the $(...) and the backticks and split at & and ;, and the touch would
    // leave a file behind. ${IFS} gives a shell its space without putting one in the address.
    const std::string address =
        "https://store.example.com/a?x=$(touch${IFS}" + dir.File("pwned") + ")&y=`id`;z";
    ServicesConfig c;
    c.storeLinks[StoreLink::DeveloperPage] = address;
    AppServices::Configure(c);
    AppServices::SetOpener(std::make_unique<DesktopAddressOpener>(script));
    ASSERT_TRUE(AppServices::OpenStoreLink(StoreLink::DeveloperPage));
    // The opener runs as a process of its own, so its result is polled for, at most 500 × 10 ms =
    // 5 s.
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(out);
    std::stringstream got;
    got << in.rdbuf();
    // The script prints one line per argument, so a single line equal to the address proves one
    // unchanged argument.
    EXPECT_EQ(got.str(), address + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.File("pwned")));
}

TEST_F(Services, ConfigurationFileReportsBadEntriesWithLinesAndKeepsTheRest) {
    std::string path = dir.File("services.json");
    std::ofstream(path) << "{\n"
                           "  \"storeLinks\": {\n"
                           "    \"gamePage\": \"https://store.example.com/app/x\",\n"
                           "    \"developerPage\": \"https://a b\",\n"
                           "    \"shopPage\": \"https://store.example.com/\"\n"
                           "  },\n"
                           "  \"adverts\": { \"fillRate\": 1.5, \"rewardedVideoSeconds\": 4, "
                           "\"enabled\": \"no\", \"autoClose\": true }\n"
                           "}\n";
    ServicesConfig c;
    std::vector<std::string> errors;
    // Bad entries are reported but do not fail the load; only the entries themselves are skipped.
    ASSERT_TRUE(ServicesConfig::Load(path, c, errors));
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_EQ(
        errors[0],
        path + ":4: store link 'developerPage' must be an http(s) or store address without spaces");
    // rfind with position 0 tests for a beginning, leaving the rest of the message free to change.
    EXPECT_EQ(errors[1].rfind(path + ":5: unknown store link 'shopPage'", 0), 0u) << errors[1];
    EXPECT_EQ(errors[2], path + ":7: 'fillRate' must be a number from 0 to 1");
    EXPECT_EQ(errors[3], path + ":7: 'enabled' must be true or false");
    EXPECT_EQ(c.Address(StoreLink::GamePage), "https://store.example.com/app/x");
    EXPECT_EQ(c.Address(StoreLink::DeveloperPage), "");
    EXPECT_EQ(c.adverts.fillRate, 1.0f);
    EXPECT_EQ(c.adverts.rewardedVideoSeconds, 4.0f);
    EXPECT_TRUE(c.adverts.autoClose);

    // Emptied so that whatever is in the list afterwards comes from the missing file.
    errors.clear();
    EXPECT_FALSE(ServicesConfig::Load(dir.File("missing.json"), c, errors));
    EXPECT_FALSE(errors.empty());
}

TEST_F(Services, ShippedConfigurationIsValid) {
    ServicesConfig c;
    std::vector<std::string> errors;
    ASSERT_TRUE(ServicesConfig::Load(ServicesConfig::DefaultPath(), c, errors));
    // The streamed message is evaluated only on failure, so front() is never called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    for (auto link : {StoreLink::GamePage, StoreLink::DeveloperPage, StoreLink::MakerSearch,
                      StoreLink::PartnerSearch})
        EXPECT_FALSE(c.Address(link).empty());
}

// Builds tightly packed RGB rows in one shade, for example 4 × 3 × 3 = 36 bytes. The red first
// pixel shows whether a saved picture kept its orientation. Both sizes must be above zero, since
// the first pixel is written unconditionally.
std::vector<std::uint8_t> Image(int w, int h, std::uint8_t shade) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(w * h * 3), shade);
    rgb[0] = 255;  // the top-left pixel is red
    rgb[1] = rgb[2] = 0;
    return rgb;
}

TEST_F(Services, ShareWritesThePngIntoTheCacheFolderAndReplacesTheLastOne) {
    struct Recorder final : SharePlatform {
        std::vector<ShareRequest>* out;
        void Share(const ShareRequest& r) override { out->push_back(r); }
    };
    std::vector<ShareRequest> shared;
    auto rec = std::make_unique<Recorder>();
    // Set before the move, because ShareSheet owns the recorder afterwards; the requests land in a
    // local list that the test can still read.
    rec->out = &shared;
    ShareSheet::SetPlatform(std::move(rec));

    std::string first = ShareSheet::SharePng(Image(4, 3, 10), 4, 3, "shared img.png", "Best Game",
                                             "https://x.example");
    std::string second = ShareSheet::SharePng(Image(6, 2, 200), 6, 2, "shared img.png", "Best Game",
                                              "https://x.example");
    EXPECT_EQ(first, dir.path() + "/cache/shared img.png");
    EXPECT_EQ(second, first);
    ASSERT_EQ(shared.size(), 2u);
    EXPECT_EQ(shared[1].file, first);
    EXPECT_EQ(shared[1].subject, "Best Game");
    EXPECT_EQ(shared[1].text, "https://x.example");

    int w = 0, h = 0, n = 0;
    // Asks for three channels whatever the file holds, so px[3] is the red byte of the second
    // pixel: 200 from the second picture, where the first would give 10.
    unsigned char* px = stbi_load(first.c_str(), &w, &h, &n, 3);
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(w, 6);  // the second picture
    EXPECT_EQ(h, 2);
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[3], 200);
    stbi_image_free(px);
    // Counts the folder's entries; a temporary file left by either share would make it more than
    // 1.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path() + "/cache"), {}),
              1);  // no leftovers

    // 36 bytes were passed, but 5 × 3 pixels need 45.
    EXPECT_EQ(ShareSheet::SharePng(Image(4, 3, 0), 5, 3, "x.png", "", ""), "");  // wrong size
    EXPECT_EQ(ShareSheet::SharePng(Image(4, 3, 0), 4, 3, "../x.png", "", ""),
              "");  // not a plain name
    // Refused pictures never reach the platform.
    EXPECT_EQ(shared.size(), 2u);
}

TEST_F(Services, ShareNeverWritesThroughAPlantedLink) {
    // Links planted where a temporary file could go, and at the file itself, point at a file
    // of the player's; sharing replaces the links' entries and leaves that file alone.
    std::filesystem::create_directories(dir.path() + "/cache");
    const std::string victim = dir.path() + "/victim.txt";
    std::ofstream(victim) << "keep me";
    // The first link sits at a likely temporary name, the later one at the final name, so both
    // steps of a save are covered.
    std::filesystem::create_symlink(victim, dir.path() + "/cache/shot.png.part");
    std::string saved = ShareSheet::SharePng(Image(4, 3, 10), 4, 3, "shot.png", "", "");
    ASSERT_EQ(saved, dir.path() + "/cache/shot.png");
    std::filesystem::create_symlink(victim, dir.path() + "/cache/again.png");
    ASSERT_NE(ShareSheet::SharePng(Image(4, 3, 10), 4, 3, "again.png", "", ""), "");
    std::ifstream in(victim);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "keep me");
    // The link was replaced by a real file; writing through it would have put PNG data into
    // victim.txt.
    EXPECT_FALSE(std::filesystem::is_symlink(dir.path() + "/cache/again.png"));
    // Still a link, so the save did not go through this name.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.path() + "/cache/shot.png.part"));
}

TEST_F(Services, DesktopShareShowsTheSavedPathForAWhile) {
    test::TestWorld world;
    world.engine().AddSystem(std::make_unique<ServicesSystem>());
    AppServices::SetCacheFolder(dir.path() + "/cache");
    std::string path = ShareSheet::SharePng(Image(2, 2, 0), 2, 2, "shot.png", "Best Game", "t");
    EXPECT_EQ(ShareSheet::notice(), "Screenshot saved to " + path);
    // Stops 0.5 s before the notice ends; the 1 s below then goes 0.5 s past it.
    world.Seconds(ShareSheet::kNoticeSeconds - 0.5f);
    EXPECT_FALSE(ShareSheet::notice().empty());
    world.Seconds(1.0f);
    EXPECT_TRUE(ShareSheet::notice().empty());
}

TEST_F(Services, QuitCursorAndDevice) {
    test::TestWorld world;
    AppServices::Quit();
    // Quit only leaves a request on the engine, so the test carries on.
    EXPECT_TRUE(world.engine().quitRequested());

    std::vector<std::pair<bool, bool>> applied;
    AppServices::SetCursorHandler([&](bool v, bool l) { applied.push_back({v, l}); });
    AppServices::SetCursorLocked(true);
    AppServices::SetCursorVisible(false);
    // Two changes give three calls, because installing the handler applies the current state at
    // once. Each call passes both values, visible first and then locked.
    EXPECT_EQ(applied,
              (std::vector<std::pair<bool, bool>>{{true, false}, {true, true}, {false, true}}));
    EXPECT_EQ(AppServices::deviceType(), DeviceType::Desktop);
}

}  // namespace
}  // namespace tf
