/*
 * Registers the front end's component classes with the reflection system, each under a string
 * equal to its class name. The work is one flat list of RegisterType calls in a single function,
 * with no state kept here. A new component needs both its include and its line in the list.
 */
#include "frontend/register_types.h"

#include "frontend/button_script.h"
#include "frontend/button_which_show_weapon_one_by_one.h"
#include "frontend/canvas_panel_handler.h"
#include "frontend/card_slide.h"
#include "frontend/controls_display_script.h"
#include "frontend/dummy_level_select.h"
#include "frontend/enableads_on_loading.h"
#include "frontend/helmet_and_armor_selection_script.h"
#include "frontend/level_button_handler.h"
#include "frontend/load_menu.h"
#include "frontend/loading_bar.h"
#include "frontend/random_text_at_loading.h"
#include "frontend/reward_video_ads.h"
#include "frontend/select_difficulty.h"
#include "frontend/sensitivity_script.h"
#include "frontend/setting_script.h"
#include "frontend/share_button.h"
#include "frontend/stages_selection_with_animation.h"
#include "frontend/turntable.h"
#include "frontend/weapon_info.h"
#include "platform/core/reflect.h"

namespace tf {

// The string is a separate literal, so renaming a class does not rename its registration; change
// the two together or data that uses the old name will no longer match.
void RegisterFrontendTypes() {
    RegisterType<CanvasPanelHandler>("CanvasPanelHandler");
    RegisterType<StagesSelectionWithAnimation>("StagesSelectionWithAnimation");
    RegisterType<LevelButtonHandler>("LevelButtonHandler");
    RegisterType<CardSlide>("CardSlide");
    RegisterType<DummyLevelSelect>("DummyLevelSelect");
    RegisterType<Button_Which_Show_Weapon_OneByOne>("Button_Which_Show_Weapon_OneByOne");
    RegisterType<WeaponInfo>("WeaponInfo");
    RegisterType<HelmetAndArmorSelectionScript>("HelmetAndArmorSelectionScript");
    RegisterType<Turntable>("Turntable");
    RegisterType<ButtonScript>("ButtonScript");
    RegisterType<SettingScript>("SettingScript");
    RegisterType<ControlsDisplayScript>("ControlsDisplayScript");
    RegisterType<SensitivityScript>("SensitivityScript");
    RegisterType<SelectDifficulty>("SelectDifficulty");
    RegisterType<LoadMenu>("LoadMenu");
    // This class and DisableLoadingPanel share one header but are registered separately, since
    // LoadingBar looks the other up as a component in its own right.
    RegisterType<LoadingBar>("LoadingBar");
    RegisterType<DisableLoadingPanel>("DisableLoadingPanel");
    RegisterType<EnableadsOnLoading>("EnableadsOnLoading");
    RegisterType<RandomTextAtLoading>("RandomTextAtLoading");
    RegisterType<ShareButton>("ShareButton");
    RegisterType<RewardVideoAds>("RewardVideoAds");
}

}  // namespace tf
