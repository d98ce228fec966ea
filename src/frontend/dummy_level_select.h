#pragma once
// A direct-launch panel for testing missions: one button per mission 1 to 8 starts it at once,
// without unlock checks, weapon screen or difficulty choice.
#include "platform/core/reflect.h"

namespace tf {

class DummyLevelSelect : public Behaviour {
public:
    void Level1() { Launch(1); }
    void Level2() { Launch(2); }
    void Level3() { Launch(3); }
    void Level4() { Launch(4); }
    void Level5() { Launch(5); }
    void Level6() { Launch(6); }
    void Level7() { Launch(7); }
    void Level8() { Launch(8); }
    void LoadLevel();

    static void Describe(TypeInfo<DummyLevelSelect>& t);

private:
    void Launch(int mission);
};

}  // namespace tf
