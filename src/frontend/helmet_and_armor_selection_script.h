#pragma once
// Helmet and body armour: two free on/off switches stored in "Helmet" and "Armor". The
// character it dresses shows a helmet or a cap, and armoured or plain body textures; wherever
// the component sits (the menu's panel, the player in a mission) it dresses its character from
// the stored choice at start. Soldiers' shots read the same keys when they hurt the player.
#include <string>
#include <vector>

#include "platform/core/reflect.h"
#include "platform/render/asset_name.h"

namespace tf {

class HelmetAndArmorSelectionScript : public Behaviour {
public:
    // Interstitials shown through AD_Weapon_Close, for the every-third cadence.
    static inline int ad_close_Weapon_Armor = 0;
    static constexpr int kClosePlacement = 0;
    static constexpr int kCloseEveryThirdPlacement = 4;

    Ref<SceneObject> HelmetObj, CapObj;                          // exactly one is shown
    std::vector<Ref<SceneObject>> BodyArmor;                     // parts whose main texture changes
    std::vector<TextureName> ArmorTexture, DefaultArmorTexture;  // one per BodyArmor entry
    Ref<SceneObject> HelemetButtonObj, ArmorButtonObj;  // the switches (each with an Image)
    // Button images for worn (click) and not worn (default); empty leaves the image as it is.
    std::string HelmetClickTexture, HelmetDefaultTexture, ArmorClickTexture, ArmorDefaultTexture;
    bool HelmetButtonCheck = true;  // the next press puts the helmet on
    bool ArmorButtonCheck = true;   // the next press puts the armour on

    void HelmetButton();
    void ArmorButton();
    void BackButton();
    void SelectButton_BuyButton();
    void AD_Weapon_Close();

    void OnStart() override;

    static void ResetStatics() { ad_close_Weapon_Armor = 0; }
    static void Describe(TypeInfo<HelmetAndArmorSelectionScript>& t);

private:
    void WearHelmet(bool on);
    void WearArmor(bool on);
    void ClosePanel();
};

}  // namespace tf
