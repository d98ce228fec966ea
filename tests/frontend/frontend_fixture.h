#pragma once
// A headless world for the front end: a throwaway content folder whose build list is
// "Loading", "MainMenu", "Level" (each a one-object scene), scene loading and input, a fresh
// preference store and an advert service that records every call.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/services/advert_service.h"
#include "testkit/test_world.h"

namespace tf::test {

// Every call as "init", "banner 5", "banner 0 420x40", "hide banner", "interstitial 4",
// "load 0", "show 0"; rewarded videos are available while `videoReady` is set.
class RecordingAdverts final : public AdvertService {
public:
    std::vector<std::string> calls;
    bool videoReady = false;

    void Initialize(bool consent) override { calls.push_back(consent ? "init" : "init no"); }
    void ShowBanner(int p) override { calls.push_back("banner " + std::to_string(p)); }
    void ShowBanner(int p, int w, int h) override {
        calls.push_back("banner " + std::to_string(p) + " " + std::to_string(w) + "x" +
                        std::to_string(h));
    }
    void HideBanner() override { calls.push_back("hide banner"); }
    void ShowInterstitial(int p) override { calls.push_back("interstitial " + std::to_string(p)); }
    bool IsRewardedVideoAvailable(int) override { return videoReady; }
    void LoadRewardedVideo(int p) override { calls.push_back("load " + std::to_string(p)); }
    void ShowRewardedVideo(int p) override { calls.push_back("show " + std::to_string(p)); }
    std::vector<std::string> Only(const std::string& prefix) const;
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

struct FrontendTypes {
    FrontendTypes();
};

class FrontendTest : public ::testing::Test {
protected:
    FrontendTest();
    ~FrontendTest() override;

    SceneObject& Obj(const std::string& name, Transform* parent = nullptr, bool active = true);
    // Writes a scene file of the throwaway content folder (scenes/NAME.json).
    void WriteScene(const std::string& name, const std::string& text);
    // Completes a rewarded video the way the service does: queued, raised between frames.
    void FinishVideo();

    FrontendTypes types_;
    TempDir dir;
    TestWorld world;
    RecordingAdverts* adverts = nullptr;
};

}  // namespace tf::test
