#pragma once
// A headless world with the missions' types registered, a fresh in-memory preference store and
// an advert service that records what the game asked for.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/services/advert_service.h"
#include "testkit/recording_adverts.h"
#include "testkit/test_world.h"

namespace tf::test {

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
