/*
 * Keeps a character's helmet and armour in step with two stored flags. OnStart dresses the
 * character from them, and each button press switches one item and stores the new state.
 * WearHelmet and WearArmor make the visible change and leave their Check field holding the
 * opposite of what is worn, which the next press takes as its target.
 */
#include "frontend/helmet_and_armor_selection_script.h"

#include "core/preference_keys.h"
#include "frontend/canvas_panel_handler.h"
#include "frontend/menu_click.h"
#include "platform/render/mesh_renderer.h"
#include "platform/services/advert_service.h"
#include "platform/ui/ui_image.h"

namespace tf {

namespace {
void SetButtonImage(SceneObject* button, const std::string& sprite) {
    if (sprite.empty() || !button) return;
    if (UiImage* img = button->GetComponent<UiImage>()) img->SetSprite(sprite);
}
}  // namespace

void HelmetAndArmorSelectionScript::WearHelmet(bool on) {
    SetButtonImage(HelemetButtonObj.get(), on ? HelmetClickTexture : HelmetDefaultTexture);
    SetShown(CapObj.get(), !on);
    SetShown(HelmetObj.get(), on);
    // After WearHelmet(true) this is false, so the next press calls WearHelmet(false).
    HelmetButtonCheck = !on;
}

void HelmetAndArmorSelectionScript::WearArmor(bool on) {
    SetButtonImage(ArmorButtonObj.get(), on ? ArmorClickTexture : ArmorDefaultTexture);
    const std::vector<TextureName>& textures = on ? ArmorTexture : DefaultArmorTexture;
    // Stops at the shorter list: with three parts and two textures, the third part keeps the
    // texture it has. Parts that are absent or have no MeshRenderer are passed over without
    // shifting the pairing.
    for (std::size_t i = 0; i < BodyArmor.size() && i < textures.size(); ++i) {
        SceneObject* part = BodyArmor[i].get();
        if (MeshRenderer* r = part ? part->GetComponent<MeshRenderer>() : nullptr)
            r->material.mainTexture = textures[i];
    }
    ArmorButtonCheck = !on;
}

void HelmetAndArmorSelectionScript::OnStart() {
    // Any non-zero value counts as worn. Going through the Wear methods also sets the button
    // images and the Check fields, so the first press starts from the stored state.
    WearHelmet(Read(pref::kHelmet) != 0);
    WearArmor(Read(pref::kArmor) != 0);
}

void HelmetAndArmorSelectionScript::HelmetButton() {
    // Copied first because WearHelmet flips the field; reading it afterwards would store the
    // opposite of what is shown.
    const bool on = HelmetButtonCheck;
    WearHelmet(on);
    Write(pref::kHelmet, on ? pref::kFlagOn : pref::kFlagOff);
}

void HelmetAndArmorSelectionScript::ArmorButton() {
    const bool on = ArmorButtonCheck;
    WearArmor(on);
    Write(pref::kArmor, on ? pref::kFlagOn : pref::kFlagOff);
}

void HelmetAndArmorSelectionScript::ClosePanel() {
    // Hides the parent object, not this one, so the component has to sit directly under its panel.
    // Without a parent only the banner is hidden.
    if (Transform* parent = transform().parent()) parent->object().SetActive(false);
    AdvertService::Instance().HideBanner();
}

void HelmetAndArmorSelectionScript::BackButton() { ClosePanel(); }

void HelmetAndArmorSelectionScript::SelectButton_BuyButton() { ClosePanel(); }

void HelmetAndArmorSelectionScript::AD_Weapon_Close() {
    // Counted before the choice: calls one and two use placement 0, the third uses 4, and then the
    // cycle repeats.
    ad_close_Weapon_Armor += 1;
    AdvertService::Instance().ShowInterstitial(
        ad_close_Weapon_Armor % 3 == 0 ? kCloseEveryThirdPlacement : kClosePlacement);
}

void HelmetAndArmorSelectionScript::Describe(TypeInfo<HelmetAndArmorSelectionScript>& t) {
    using H = HelmetAndArmorSelectionScript;
    t.Field("HelmetObj", &H::HelmetObj)
        .Field("CapObj", &H::CapObj)
        .Field("BodyArmor", &H::BodyArmor)
        .Field("ArmorTexture", &H::ArmorTexture)
        .Field("DefaultArmorTexture", &H::DefaultArmorTexture)
        .Field("HelemetButtonObj", &H::HelemetButtonObj)
        .Field("ArmorButtonObj", &H::ArmorButtonObj)
        .Field("HelmetClickTexture", &H::HelmetClickTexture)
        .Field("HelmetDefaultTexture", &H::HelmetDefaultTexture)
        .Field("ArmorClickTexture", &H::ArmorClickTexture)
        .Field("ArmorDefaultTexture", &H::ArmorDefaultTexture)
        .Field("HelmetButtonCheck", &H::HelmetButtonCheck)
        .Field("ArmorButtonCheck", &H::ArmorButtonCheck)
        .Static("ad_close_Weapon_Armor", &H::ad_close_Weapon_Armor)
        .Operation("HelmetButton", &H::HelmetButton)
        .Operation("ArmorButton", &H::ArmorButton)
        .Operation("BackButton", &H::BackButton)
        .Operation("SelectButton_BuyButton", &H::SelectButton_BuyButton)
        .Operation("AD_Weapon_Close", &H::AD_Weapon_Close);
}

}  // namespace tf
