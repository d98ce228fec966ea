/*
 * Keeps two sliders and their stored preferences in step. OnCreate moves stored values to the
 * sliders, and the two handlers move slider values back to the store.
 */
#include "frontend/sensitivity_script.h"

#include "core/preference_keys.h"
#include "core/setting_ranges.h"
#include "platform/ui/slider.h"

namespace tf {

void SensitivityScript::OnCreate() {
    // Zero means not yet stored. One zero resets both values, and the return leaves the sliders
    // and fields as they were authored.
    if (Read(pref::kAim) == 0 || Read(pref::kCam) == 0) {
        Write(pref::kAim, settings::kAimDefault);
        Write(pref::kCam, settings::kCamDefault);
        return;
    }
    // Shown as the readers see them: a damaged value appears clamped, never as NaN.
    Aim = settings::Aim();
    Cam = settings::Cam();
    // Set without notifying, so restoring a slider does not run its handler and write the value
    // back.
    if (AimObj) AimObj->SetValueWithoutNotify(Aim);
    if (CamObj) CamObj->SetValueWithoutNotify(Cam);
}

void SensitivityScript::Aim_Sensitivity() {
    if (!AimObj) return;
    Aim = AimObj->value;
    Write(pref::kAim, Aim);
}

void SensitivityScript::Cam_Sensitivity() {
    if (!CamObj) return;
    Cam = CamObj->value;
    Write(pref::kCam, Cam);
}

void SensitivityScript::Describe(TypeInfo<SensitivityScript>& t) {
    using S = SensitivityScript;
    t.Field("AimObj", &S::AimObj)
        .Field("CamObj", &S::CamObj)
        .Field("Aim", &S::Aim)
        .Field("Cam", &S::Cam)
        .Operation("Aim_Sensitivity", &S::Aim_Sensitivity)
        .Operation("Cam_Sensitivity", &S::Cam_Sensitivity);
}

}  // namespace tf
