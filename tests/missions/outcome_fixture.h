#pragma once
// A headless world with the missions' types registered, a fresh in-memory preference store and
// an advert service that records what the game asked for.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/services/advert_service.h"
#include "testkit/test_world.h"

namespace tf::test {

// Records every call as "banner 2", "hide banner", "interstitial 4", "load 0", "show 0"...;
// rewarded videos are available when `videoReady` is set.
class RecordingAdverts final : public AdvertService {
public:
    std::vector<std::string> calls;
    bool videoReady = false;

    void Initialize(bool) override { calls.push_back("init"); }
    void ShowBanner(int p) override { calls.push_back("banner " + std::to_string(p)); }
    void ShowBanner(int p, int, int) override { calls.push_back("banner " + std::to_string(p)); }
    void HideBanner() override { calls.push_back("hide banner"); }
    void ShowInterstitial(int p) override { calls.push_back("interstitial " + std::to_string(p)); }
    bool IsRewardedVideoAvailable(int) override { return videoReady; }
    void LoadRewardedVideo(int p) override { calls.push_back("load " + std::to_string(p)); }
    void ShowRewardedVideo(int p) override { calls.push_back("show " + std::to_string(p)); }
    // The calls whose text starts with `prefix`.
    std::vector<std::string> Only(const std::string& prefix) const;
};

struct OutcomeTypes {
    OutcomeTypes();
};

class OutcomeTest : public ::testing::Test {
protected:
    OutcomeTest();

    SceneObject& Obj(const std::string& name, Transform* parent = nullptr, bool active = true);
    // An objective line under `panel` (hidden) with its tick (hidden): returns the line.
    SceneObject& Line(SceneObject& panel, const std::string& name);
    static SceneObject& Tick(SceneObject& line) { return line.transform().GetChild(0)->object(); }

    OutcomeTypes types_;
    TestWorld world;
    RecordingAdverts* adverts = nullptr;
};

}  // namespace tf::test
