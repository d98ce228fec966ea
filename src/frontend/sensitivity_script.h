#pragma once
// The aim and camera sensitivity sliders: restored from "Aim" and "Cam" (a fresh store gets
// the defaults), and each move written back at once for the look pads to read.
#include "platform/core/reflect.h"

namespace tf {

class Slider;

class SensitivityScript : public Behaviour {
public:
    Ref<Slider> AimObj, CamObj;
    float Aim = 0, Cam = 0;  // the last values stored

    void OnCreate() override;
    void Aim_Sensitivity();
    void Cam_Sensitivity();

    static void Describe(TypeInfo<SensitivityScript>& t);
};

}  // namespace tf
