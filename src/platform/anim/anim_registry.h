#pragma once
// Per-scene list of the animated components that are switched on, in the order they were
// switched on (Scene::Extension<AnimRegistry>()).
#include <algorithm>
#include <vector>

namespace tf {

class Scene;
class AnimationController;
class ClipPlayer;

class AnimRegistry {
public:
    explicit AnimRegistry(Scene&) {}

    template <class T>
    static void Add(std::vector<T*>& list, T* c) {
        if (std::find(list.begin(), list.end(), c) == list.end()) list.push_back(c);
    }
    template <class T>
    static void Remove(std::vector<T*>& list, T* c) {
        auto it = std::find(list.begin(), list.end(), c);
        if (it != list.end()) list.erase(it);
    }

    std::vector<AnimationController*> controllers;
    std::vector<ClipPlayer*> players;
};

}  // namespace tf
