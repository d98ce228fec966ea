/*
 * Registers the input types, installs ResolveUiTap as the tap resolver, then registers each UI
 * component under a string name.
 */
#include "platform/ui/register_types.h"

#include "platform/core/reflect.h"
#include "platform/input/register_types.h"
#include "platform/runner/headless_runner.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/touch_button.h"
#include "platform/ui/touch_joystick.h"
#include "platform/ui/touch_look_pad.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_tap.h"
#include "platform/ui/ui_text.h"

namespace tf {

void RegisterUiTypes() {
    RegisterInputTypes();
    SetTapResolver(ResolveUiTap);
    RegisterType<Canvas>("Canvas");
    RegisterType<RectTransform>("RectTransform");
    // The registered names of the image and text components drop the Ui prefix of their classes,
    // so the string and the C++ name differ for these two.
    RegisterType<UiImage>("Image");
    RegisterType<UiText>("Text");
    RegisterType<Button>("Button");
    RegisterType<Slider>("Slider");
    RegisterType<Toggle>("Toggle");
    RegisterType<TouchJoystick>("TouchJoystick");
    RegisterType<TouchLookPad>("TouchLookPad");
    RegisterType<TouchButton>("TouchButton");
}

}  // namespace tf
