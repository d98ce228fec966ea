#include "frontend/register_types.h"

#include "frontend/button_script.h"
#include "frontend/enableads_on_loading.h"
#include "frontend/load_menu.h"
#include "frontend/loading_bar.h"
#include "frontend/random_text_at_loading.h"
#include "frontend/reward_video_ads.h"
#include "frontend/select_difficulty.h"
#include "frontend/sensitivity_script.h"
#include "frontend/setting_script.h"
#include "frontend/share_button.h"
#include "platform/core/reflect.h"

namespace tf {

void RegisterFrontendTypes() {
    RegisterType<ButtonScript>("ButtonScript");
    RegisterType<SettingScript>("SettingScript");
    RegisterType<SensitivityScript>("SensitivityScript");
    RegisterType<SelectDifficulty>("SelectDifficulty");
    RegisterType<LoadMenu>("LoadMenu");
    RegisterType<LoadingBar>("LoadingBar");
    RegisterType<DisableLoadingPanel>("DisableLoadingPanel");
    RegisterType<EnableadsOnLoading>("EnableadsOnLoading");
    RegisterType<RandomTextAtLoading>("RandomTextAtLoading");
    RegisterType<ShareButton>("ShareButton");
    RegisterType<RewardVideoAds>("RewardVideoAds");
}

}  // namespace tf
