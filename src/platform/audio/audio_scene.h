#pragma once
// Per-scene bookkeeping of the audio module (Scene::Extension): the emitters sounding now and
// the listeners, in creation order.
#include <algorithm>
#include <vector>

namespace tf {

class Scene;
class AudioSource;
class AudioListener;

class AudioScene {
public:
    explicit AudioScene(Scene&) {}
    std::vector<AudioSource*> sources;      // emitters with at least one voice
    std::vector<AudioListener*> listeners;  // every awake listener

    template <class T>
    static void Add(std::vector<T*>& v, T* p) {
        if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
    }
    template <class T>
    static void Remove(std::vector<T*>& v, T* p) {
        v.erase(std::remove(v.begin(), v.end(), p), v.end());
    }
};

}  // namespace tf
