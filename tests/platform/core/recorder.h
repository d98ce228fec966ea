/*
 * Records the order in which a component's hooks run, so that tests can compare it as a list of
 * strings. Each hook adds the component's tag and the hook's name to one journal shared by the
 * whole process, so tests clear it before the part they check. Ping also counts its calls, and
 * Describe exposes it by name for scheduling.
 */
#pragma once
// A behaviour that writes every hook it receives into a shared journal.
#include <string>
#include <vector>

#include "platform/core/reflect.h"

namespace tf::test {

inline std::vector<std::string>& Journal() {
    // A static inside an inline function is one object across all the files that include this
    // header.
    static std::vector<std::string> j;
    return j;
}

class Recorder : public Behaviour {
public:
    Recorder() = default;
    explicit Recorder(std::string n) : tagName(std::move(n)) {}
    std::string tagName = "r";
    int ticks = 0;
    void Note(const std::string& what) { Journal().push_back(tagName + "." + what); }

    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void OnStart() override { Note("start"); }
    void OnPhysicsStep() override { Note("step"); }
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }
    void OnDestroy() override { Note("destroy"); }
    void Ping() {
        Note("ping");
        ++ticks;
    }

    static void Describe(TypeInfo<Recorder>& t) {
        t.Field("tagName", &Recorder::tagName)
            .Field("ticks", &Recorder::ticks)
            .Operation("Ping", &Recorder::Ping);
    }
};

inline Recorder& AddRecorder(SceneObject& o, const std::string& name) {
    RegisterType<Recorder>("Recorder");
    return o.AddComponent<Recorder>(name);
}

}  // namespace tf::test
