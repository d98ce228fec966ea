// Pickups: a weapon joining the carried list or replacing the weapon in hand (the old one
// dropped in front of the player), an ammunition box and the advert reward resetting every
// reserve, a health pack, the prompt, and walking through a volume without taking it.
#include <gtest/gtest.h>

#include "combat/item_pickup_behaviour.h"
#include "combat/items_base.h"
#include "combat/player_health.h"
#include "combat_fixture.h"
#include "platform/input/input.h"
#include "platform/physics/physics_body.h"
#include "platform/physics/primitive_colliders.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/ui_image.h"
#include "player/button_controller.h"

namespace tf::test {
namespace {

class PickupTest : public CombatTest {
protected:
    // The drop template lives in a scene of its own, so a search of the world's scene for a
    // dropped MG finds the copy and not the template.
    PickupTest() : library_("templates") { library_.SetTemplateLibrary(true); }

    struct Picker {
        Armed a;
        ItemPickupBehaviour* pick = nullptr;
        UiText* prompt = nullptr;
        UiImage* bar = nullptr;
    };
    // The argument is not a position in Weapons: 0 leaves the MG alone in the list, while 3 gives
    // MG then Pistol, as the lists expected below show.
    Picker MakePicker(int selected) {
        // Written before MakeArmed, because the inventory's Init runs inside it.
        Prefs::SetInt("WeaponSelectedIndex", selected);
        Picker p;
        p.prompt = &world.Create("Prompt").AddComponent<UiText>();
        p.bar = &world.Create("HealthBar").AddComponent<UiImage>();
        // The lambda has to work through arm: p.a is assigned only once MakeArmed has returned, so
        // its pointers are still null here. Capturing p by reference is fine because the call ends
        // before p goes out of scope.
        p.a = MakeArmed([&](Armed& arm) {
            p.pick = &arm.root->AddComponent<ItemPickupBehaviour>();
            p.pick->UItext = p.prompt;
            arm.root->AddComponent<PlayerHealth>().HealthBar = p.bar;
            // The MG drops as a pickup of itself.
            SceneObject& drop = library_.CreateObject("MGPickup");
            drop.AddComponent<WeaponItem>().weaponId = "MG";
            // Index 3 relies on the order of kTestWeapons. The other seven records get no drop
            // template here, so a swap test needs the MG in hand.
            arm.weapons->Weapons[3].pickablePrefab = &drop;
        });
        return p;
    }
    // The item has no collider, so no trigger can offer it to the player; tests assign
    // itemToPickup themselves.
    SceneObject& Item(ItemType type, const Vec3& at) {
        SceneObject& o = world.Create("Item");
        o.transform().SetPosition(at);
        o.AddComponent<ItemsBase>().itemType = type;
        return o;
    }
    // Takes the button's route to a pickup, where other tests hold the X key. The frame afterwards
    // lets the component act on the flag.
    void Press() {
        ButtonController::PickUpWeapon = true;
        Steps(1);
    }
    // Keeps list order, so comparing the result checks positions as well as membership.
    std::vector<std::string> Carried(const Armed& a) {
        std::vector<std::string> out;
        for (auto* w : a.weapons->AvailableWeapons) out.push_back(w->weaponID);
        return out;
    }

    Scene library_;
};

// The list goes from MG, Pistol to Pistol, Rifle: the MG leaves position 0, the pistol moves down
// and the rifle is appended, which is why counter ends at 1.
TEST_F(PickupTest, FullListSwapsTheWeaponInHandAndDropsTheOldOne) {
    Picker p = MakePicker(3);  // MG and pistol carried, MG in hand
    // Away from the origin, so the drop must be placed relative to the player: (5, 0, 5) plus 2
    // along +Z and 1 up gives (5, 1, 7).
    p.a.root->transform().SetPosition(Vec3(5, 0, 5));
    SceneObject& item = Item(ItemType::weapon, Vec3(5, 0, 6));
    item.AddComponent<WeaponItem>().weaponId = "Rifle";
    p.pick->itemToPickup = item.GetComponent<ItemsBase>();
    Steps(1);
    EXPECT_EQ(p.prompt->text, "Press Pick Up Button to SwitchMG with Rifle");
    Press();
    EXPECT_EQ(Carried(p.a), (std::vector<std::string>{"Pistol", "Rifle"}));
    EXPECT_EQ(p.a.weapons->CurrentWeaponID(), "Rifle");
    EXPECT_EQ(Text(p.a.counter), "30/90");
    EXPECT_EQ(p.a.weapons->counter, 1);
    // The MG lies 2 ahead of the player and 1 up.
    WeaponItem* dropped = nullptr;
    // Filtered by ID because the rifle's own item is still in the scene at this point and has a
    // WeaponItem too.
    for (WeaponItem* w : world.scene().FindComponents<WeaponItem>())
        if (w->weaponId == "MG") dropped = w;
    ASSERT_NE(dropped, nullptr);
    const Vec3 at = dropped->transform().position();
    EXPECT_NEAR(at.x, 5, 1e-4f);
    EXPECT_NEAR(at.y, 1, 1e-4f);
    EXPECT_NEAR(at.z, 7, 1e-4f);
    // The item rides on the player and is gone a second later; holding on adds nothing more.
    EXPECT_EQ(item.transform().parent(), &p.a.root->transform());
    Input::FeedKey("X", true);
    Steps(10);
    EXPECT_EQ(p.a.weapons->AvailableWeapons.size(), 2u);
    Input::FeedKey("X", false);
    // With the ten frames above this makes 1.2 s since the press, past the one-second removal.
    world.Seconds(1.0f, 0.02f);
    EXPECT_EQ(world.scene().Find("Item"), nullptr);
}

TEST_F(PickupTest, WeaponJoinsAShortListAndTheWeaponInHandStays) {
    // Clears preferences left by earlier tests; it has to come before MakePicker, which writes the
    // selection again.
    Prefs::DeleteAll();
    Picker p = MakePicker(0);
    SceneObject& item = Item(ItemType::weapon, Vec3(0, 0, 1));
    item.AddComponent<WeaponItem>().weaponId = "Sniper";
    p.pick->itemToPickup = item.GetComponent<ItemsBase>();
    Steps(1);
    EXPECT_EQ(p.prompt->text, "Press Pick Up Button to Pick upSniper");
    Press();
    EXPECT_EQ(Carried(p.a), (std::vector<std::string>{"MG", "Sniper"}));
    EXPECT_EQ(p.a.weapons->CurrentWeaponID(), "MG");
    // Waits beyond the item's removal before looking at the models, so a late switch to the Sniper
    // would show up as well.
    world.Seconds(1.5f, 0.02f);
    EXPECT_FALSE(p.a.weapons->ReturnWeaponWithID("Sniper")->weaponModel->activeSelf());
    EXPECT_TRUE(p.a.weapons->ReturnWeaponWithID("MG")->weaponModel->activeSelf());
}

// No record has this ID. The item is still used up, while the list keeps both its weapons and
// their order.
TEST_F(PickupTest, UnknownWeaponIsTakenButAddsNothing) {
    Picker p = MakePicker(3);
    SceneObject& item = Item(ItemType::weapon, Vec3(0, 0, 1));
    item.AddComponent<WeaponItem>().weaponId = "Catapult";
    p.pick->itemToPickup = item.GetComponent<ItemsBase>();
    Steps(1);
    Press();
    EXPECT_EQ(Carried(p.a), (std::vector<std::string>{"MG", "Pistol"}));
    world.Seconds(1.1f, 0.02f);
    EXPECT_EQ(world.scene().Find("Item"), nullptr);
}

// The two weapons show that this sets the reserve and does not add to it: the MG falls from 120 to
// 30 and the pistol rises from 21 to 30. Magazines are left alone, hence 60/30 for the MG.
TEST_F(PickupTest, AmmunitionResetsEveryReserveToThirtyAndTheCounterShowsIt) {
    Picker p = MakePicker(3);  // MG 120 in reserve, pistol 21
    SceneObject& box = Item(ItemType::ammo, Vec3(0, 0, 1));
    box.AddComponent<AmmoItem>();
    p.pick->itemToPickup = box.GetComponent<ItemsBase>();
    Steps(1);
    Press();
    for (auto* w : p.a.weapons->AvailableWeapons) {
        EXPECT_EQ(w->carryingAmmo, 30) << w->weaponID;
        EXPECT_EQ(w->maxAmmo, 60) << w->weaponID;
    }
    EXPECT_EQ(Text(p.a.counter), "60/30");
    // Shooting keeps its own reserve count for the weapon in hand, which must follow the record.
    EXPECT_EQ(p.a.shooting->carryingAmmo, 30);
    // The advert's reward does the same.
    p.a.weapons->Weapons[3].carryingAmmo = 0;
    p.pick->WatchAdd_Pickup();
    EXPECT_EQ(Text(p.a.counter), "60/30");
}

// One pack adds 0.5, so 0.3 becomes 0.8. Taking it again on a later frame of the held key would
// fill the bar and fail the check. The second pack would reach 1.3 and is capped at 1.
TEST_F(PickupTest, HealthPackAddsItsFillOnceAndAFullBarStaysFull) {
    Picker p = MakePicker(0);
    p.bar->SetFillAmount(0.3f);
    SceneObject& pack = Item(ItemType::health, Vec3(0, 0, 1));
    pack.AddComponent<HealthItem>();
    p.pick->itemToPickup = pack.GetComponent<ItemsBase>();
    Steps(1);
    Input::FeedKey("X", true);  // held for several frames
    Steps(5);
    Input::FeedKey("X", false);
    EXPECT_FLOAT_EQ(p.bar->fillAmount, 0.8f);
    SceneObject& second = Item(ItemType::health, Vec3(0, 0, 1));
    second.AddComponent<HealthItem>();
    p.pick->itemToPickup = second.GetComponent<ItemsBase>();
    Steps(1);
    Press();
    EXPECT_FLOAT_EQ(p.bar->fillAmount, 1.0f);
}

TEST_F(PickupTest, WalkingThroughAPackWithoutPressingLeavesItLying) {
    Picker p = MakePicker(0);
    SceneObject& player = *p.a.root;
    // Switched off so the collider and body enter physics fully configured.
    player.SetActive(false);
    auto& capsule = player.AddComponent<CapsuleCollider>();
    capsule.center = Vec3(0, 0.9f, 0);
    capsule.height = 1.8f;
    capsule.radius = 0.3f;
    auto& body = player.AddComponent<PhysicsBody>();
    // There is no ground in this world, so gravity would pull the player below the pack.
    body.useGravity = false;
    player.SetActive(true);
    SceneObject& pack = world.Create("Pack");
    pack.SetActive(false);
    pack.transform().SetPosition(Vec3(0, 0.5f, 3));
    pack.AddComponent<ItemsBase>().itemType = ItemType::health;
    pack.AddComponent<HealthItem>();
    auto& volume = pack.AddComponent<BoxCollider>();
    volume.size = Vec3(1, 1, 1);
    volume.isTrigger = true;
    pack.SetActive(true);
    SceneObject& promptObj = p.prompt->object();

    // The volume spans z 2.5 to 3.5 and the capsule's radius is 0.3, so at 4 m/s contact lasts
    // from about 0.55 s to 0.95 s. The 75 frames cover 1.5 s and 6 m, ending well clear of it.
    body.SetVelocity(Vec3(0, 0, 4));
    // Both are latched over the frames, since the offer and the prompt are gone again by the end
    // of the walk.
    bool armed = false, shown = false;
    for (int i = 0; i < 75; ++i) {
        Steps(1);
        armed |= p.pick->itemToPickup.get() != nullptr;
        shown |= promptObj.activeSelf();
    }
    EXPECT_TRUE(armed);
    EXPECT_TRUE(shown);
    EXPECT_EQ(p.pick->itemToPickup.get(), nullptr);  // left the volume
    EXPECT_FALSE(promptObj.activeSelf());
    // A taken item is parented to the player, so having no parent shows it was left alone.
    EXPECT_EQ(pack.transform().parent(), nullptr);
    EXPECT_NE(world.scene().Find("Pack"), nullptr);
}

}  // namespace
}  // namespace tf::test
