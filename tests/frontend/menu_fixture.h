#pragma once
// The real menu scene (content/scenes/MainMenu.json), played headless over a fresh preference
// store and an advert service that records what the menu asked for. Tests set keys, Open() the
// scene and press its buttons by path the way a finger would.
#include <string>

#include <gtest/gtest.h>

#include "frontend_fixture.h"
#include "testkit/played_world.h"

namespace tf::test {

class MenuScene : public ::testing::Test {
protected:
    MenuScene();
    ~MenuScene() override;

    // Builds and starts the menu scene with the store as it stands; fails on content problems.
    void Open();
    // An object by path from a root, shown or not (nullptr when there is none).
    SceneObject* At(const std::string& path);
    // Whether the object at `path` is shown (it and every parent active).
    bool Shown(const std::string& path);
    // A finger press and release on the centre of the element at `path`, then `settle` frames.
    // Fails the test when a press there would not reach the element.
    void Tap(const std::string& path, int settle = 2);
    template <class T>
    T* Get(const std::string& path) {
        SceneObject* o = At(path);
        return o ? o->GetComponent<T>() : nullptr;
    }

    PlayedWorld world{{.systems = kInputSystem | kUiSystem | kServicesSystem, .bindings = false}};
    RecordingAdverts* adverts = nullptr;
};

}  // namespace tf::test
