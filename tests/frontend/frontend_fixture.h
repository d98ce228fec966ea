#pragma once
// A headless world for the front end: a throwaway content folder whose build list is
// "Loading", "MainMenu", "Level" (each a one-object scene), scene loading and input, a fresh
// preference store and an advert service that records every call.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/services/advert_service.h"
#include "testkit/recording_adverts.h"
#include "testkit/test_world.h"

namespace tf::test {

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
