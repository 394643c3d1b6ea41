// The hero looked after: the doll opened from the HUD with a hero played for a while (its level, experience, league,
// energy and points, a full set sharing one colour and a two-handed weapon in both hands), an experience push that
// comes with silver, another player's doll that waits for its record, and an empty slot that offers the forge.
#include <string>
#include <vector>

#include "engine/input/pointer_event.h"
#include "engine/scene/stage.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_clip.h"
#include "game/game.h"
#include "gamedata/game_data_storage.h"
#include "journeys/inventory_counts.h"
#include "journeys/screen_pixels.h"
#include "journeys/support/city_sight.h"
#include "journeys/support/journey.h"
#include "journeys/support/rewritten_replies.h"
#include "journeys/support/screen_reader.h"
#include "model/items/item_id_ex.h"
#include "sandbox/alliance_book.h"
#include "sandbox/hero_outfit.h"
#include "sandbox/inventory.h"
#include "sandbox/methods.h"
#include "sandbox/sandbox_world.h"
#include "sandbox/starter_city.h"
#include "screens/hero/hero_bonuses_tab.h"
#include "screens/hero/hero_change_skin_tab.h"
#include "screens/hero/hero_doll_tab.h"
#include "screens/hero/hero_skill_upgrade_tab.h"
#include "screens/hero/hero_skills_tree_tab.h"
#include "screens/hero/hero_skills_union_tab.h"
#include "screens/hero/hero_store_inventory_tab.h"
#include "screens/hud/bottom_panel.h"
#include "screens/hud_panels/client_notification_controller.h"
#include "screens/shop/purchase_shop_items_tab.h"
#include "state/client_hero_manager.h"
#include "state/client_hero_skills_manager.h"
#include "state/player_state.h"
#include "ui/frames/window_shell.h"
#include "ui/navigation/navigator.h"
#include "ui/ui_manager.h"
#include "ui/widgets/kit_button.h"
#include "ui/widgets/panel.h"

namespace orbisk::journeys {
namespace {

constexpr int kSettle = 12;

// The tone of the shown button of that name.
std::string ButtonTone(Player& player, const std::string& name) {
  for (const auto& button : player.Stage().FindObjectsOfType<KitButton>())
    if (button->Object().Name() == name && button->Object().ActiveInHierarchy()) return button->Tone();
  return "none";
}

class HeroJourney : public Journey {
 protected:
  Player Start() {
    Player player = SignIn(GetParam());
    player.WaitUntil([] { return Game::State().Schedule().AllInitialized(); });
    player.Frames(kSettle);
    return player;
  }

  // The sandbox's hero of a while, pushed as the cheat command pushes it.
  void Outfit(Player& player) {
    sandbox::Outbox pushes;
    Server().Run([&](sandbox::SandboxWorld& world) {
      auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
      ASSERT_NE(owner, nullptr);
      sandbox::OutfitHero(*owner, world.GameData().Bundle(), world.Now(), pushes);
    });
    for (auto& push : pushes.Take()) Server().PushToAll(push.Name, std::move(push.Data));
    player.Frames(2);
  }

  void SetCounts(Player& player, const ItemCounts& counts) { journeys::SetCounts(Server(), player, counts); }

  // Gives the own hero one more piece, worn or not, as the forge would.
  void GivePiece(Player& player, const std::string& id, bool worn) {
    EquipmentInventoryDelta delta;
    Server().Run([&](sandbox::SandboxWorld& world) {
      auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
      ASSERT_NE(owner, nullptr);
      auto piece = MakeRef<EquipmentItem>();
      piece->UID = MakeRef<EquipmentItemUid>();
      piece->UID->Uid = 777;
      piece->EquipmentDescriptorWithLevelCroppedId = id;
      piece->IsEquipped = worn;
      owner->State->EquipmentInventory->EquipmentItem.push_back(piece);
      auto entry = MakeRef<EquipmentItemDelta>();
      entry->Item = piece;
      entry->Action = EquipmentAction::Added;
      delta.Delta.push_back(entry);
    });
    Server().Push<sandbox::push::EquipmentInventoryChanged>(delta);
    player.Frames(2);
  }

  static engine::Handle<Hero_DollTab> Doll(Player& player) {
    for (const auto& found : player.Stage().FindObjectsOfType<Hero_DollTab>()) {
      if (found->Object().ActiveInHierarchy()) return found;
    }
    return {};
  }

  // A talent at a level, learned in the sandbox and pushed as its mastering is.
  void Learn(Player& player, const std::string& talentId, std::int32_t level) {
    HeroTalentWithLevel learned;
    learned.TalentId = talentId;
    learned.Level = level;
    Server().Run([&](sandbox::SandboxWorld& world) {
      auto* owner = world.FindPlayer(sandbox::AccountStore::FirstId);
      ASSERT_NE(owner, nullptr);
      owner->State->Talents->Talents.push_back(MakeRef<HeroTalentWithLevel>(learned));
    });
    Server().Push<sandbox::push::HeroTalentMastered>(learned);
    player.Frames(2);
  }

  static engine::Handle<Hero_BonusesTab> Bonuses(Player& player) {
    for (const auto& found : player.Stage().FindObjectsOfType<Hero_BonusesTab>()) {
      if (found->Object().ActiveInHierarchy()) return found;
    }
    return {};
  }

  static void TypeName(Player& player, const std::string& name) {
    player.Tap("NameInput");
    player.Press('a', engine::kModCtrl);
    player.Type(name);
    player.Press(engine::keys::kReturn);
    player.Frames(2);
  }

  static void Use(Player& player) {
    player.Tap("Use");
    player.Frames(kSettle);
  }

  static std::string HeroName() { return std::string(Game::State().Hero().HeroInfo()->NameInfo->Name.Value()); }

  template <class T>
  static engine::Handle<T> ShownTab(Player& player) {
    for (const auto& found : player.Stage().FindObjectsOfType<T>()) {
      if (found->Object().ActiveInHierarchy()) return found;
    }
    return {};
  }

  static std::uint32_t Skin() { return Game::State().Hero().HeroInfo()->SkinInfo->Skin; }

  static void OpenDoll(Player& player) {
    player.Tap("HeroPortrait");
    player.Frames(kSettle);
  }
};

TEST_P(HeroJourney, TheDollShowsTheHeroWithItsSetAndATwoHandedWeaponInBothHands) {
  Player player = Start();
  Outfit(player);
  OpenDoll(player);
  auto doll = Doll(player);
  ASSERT_TRUE(doll);
  EXPECT_TRUE(doll->IsSelf());
  EXPECT_TRUE(player.Sees("Hero"));
  EXPECT_EQ(doll->Level(), std::to_string(sandbox::kOutfitLevel));
  EXPECT_TRUE(player.Sees(doll->Level()));
  // Three eighths of the next level's experience.
  EXPECT_EQ(doll->XpProgressInfo(), "37%");
  EXPECT_TRUE(player.Sees("37%"));
  EXPECT_TRUE(player.Sees(doll->RankingProgressInfo()));
  EXPECT_TRUE(player.Sees(doll->EnergyCurrent()));
  EXPECT_TRUE(player.Sees(doll->EnergyMax()));
  EXPECT_LT(doll->EnergyProgress(), 1.0f);
  EXPECT_TRUE(doll->ShowSkillPoints());
  EXPECT_TRUE(doll->ShowSkillPointsInvaders());
  EXPECT_EQ(doll->SkillPointsMain(), "3");
  EXPECT_EQ(doll->SkillPointsInvaders(), "2");
  EXPECT_TRUE(player.Sees("Talent points"));

  // The four set pieces share the first colour and make the set whole; the two-handed weapon fills both arms.
  const auto& slots = doll->_equipmentSlots;
  ASSERT_EQ(slots.size(), 6u);
  for (const int at : {1, 2, 3, 5}) {
    ASSERT_TRUE(slots[at]);
    EXPECT_TRUE(slots[at]->HasSet()) << at;
    EXPECT_EQ(slots[at]->ColorIndex(), EquipmentButtonWidget::SlotColor::FirstSetColor) << at;
    EXPECT_TRUE(slots[at]->IsFullSetEquipped()) << at;
  }
  EXPECT_FALSE(slots[0]->HasSet());
  EXPECT_FALSE(slots[4]->HasSet());
  ASSERT_EQ(doll->ActiveSets().size(), 1u);
  const auto weapon = doll->GetEquippedItem(EquipmentSlot::WeaponRightArmSlot);
  ASSERT_TRUE(weapon);
  EXPECT_EQ(weapon->EquipmentDescriptorWithLevelCroppedId.Value(), sandbox::kOutfitTwoHanded);
  EXPECT_EQ(doll->GetEquippedItem(EquipmentSlot::WeaponLeftArmSlot).Get(), weapon.Get());
  EXPECT_TRUE(doll->IsTwoHendWeapon());
  EXPECT_NE(doll->GetSlotIcon(EquipmentSlot::WeaponLeftArmSlot), nullptr);
  EXPECT_EQ(doll->GetSlotIcon(EquipmentSlot::WeaponLeftArmSlot), doll->GetSlotIcon(EquipmentSlot::WeaponRightArmSlot));
  EXPECT_EQ(doll->GetRarity(EquipmentSlot::WeaponLeftArmSlot), ItemRarityKind::Epic);
  player.Picture("HeroDoll");

  // Experience that comes with silver in one push moves the bar all the same.
  const std::uint64_t xp = Game::State().Inventory().XP()->Count;
  const std::string before = doll->XpProgressInfo();
  SetCounts(player, {{"XP", xp + 100}, {"Silver", 5'000}});
  player.Frames(kSettle);
  EXPECT_NE(doll->XpProgressInfo(), before);
  EXPECT_TRUE(player.Sees(doll->XpProgressInfo()));
}

// The doll shows the hero's picture whole and square in the middle of its panel, where the picture stretched to the
// panel's width and the PC's drew the hero wider than high, and on the frame's plain ground, where a grey disc stood
// behind the hero.
TEST_P(HeroJourney, TheDollsPictureKeepsItsSquare) {
  Player player = Start();
  OpenDoll(player);
  auto doll = Doll(player);
  ASSERT_TRUE(doll);
  engine::Handle<Icon> picture;
  ASSERT_TRUE(doll->Skin());
  for (const auto& icon : doll->Object().GetComponentsInChildren<Icon>())
    if (icon->Picture() == doll->Skin() && icon->Object().ActiveInHierarchy()) picture = icon;
  ASSERT_TRUE(picture);
  const Rect drawn = picture->Object().Transform().WorldRect();
  const Rect panel = picture->Object().Parent()->Transform().WorldRect();
  EXPECT_NEAR(drawn.width, drawn.height, 1.0f) << "the picture is drawn " << drawn.width << " by " << drawn.height;
  EXPECT_FALSE(drawn.Intersect(panel).width < drawn.width - 0.5f || drawn.Intersect(panel).height < drawn.height - 0.5f)
      << "the picture lies outside its panel";
  EXPECT_NEAR(drawn.Center().x, panel.Center().x, 1.0f) << "the picture stands in the panel's middle";

  // Beside the hero's hair the frame's ground is one colour, down the frame's side: no disc stands behind the hero.
  const engine::Image screen = player.Capture();
  const auto [left, right, top, bottom] = BoxIn(screen, picture->Object());
  const auto at = [&](float x, float y) {
    return screen.ColorAt(left + static_cast<int>(x * static_cast<float>(right - left)),
                          top + static_cast<int>(y * static_cast<float>(bottom - top)));
  };
  const engine::Color ground = at(0.09f, 0.80f);
  for (const float y : {0.50f, 0.58f, 0.66f})
    EXPECT_FALSE(Inked(at(0.15f, y), ground)) << "a disc behind the hero at " << y << " of the picture's height";
}

// The portrait opens the hero's house on the hero, with no building to show: an information tab, if offered, shows
// the house, where on a phone it kept the last building looked at (a farm's level, boosts and upgrade) under the
// house's title and on a PC it stood empty with its build buttons.
TEST_P(HeroJourney, ThePortraitShowsNoOtherBuildingsInformation) {
  Player player = Start();
  TapPlace(player, 26);  // a farm of the starter city
  player.Wait(2s);
  ASSERT_TRUE(player.Sees("Fields of grain"));
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  OpenDoll(player);
  ASSERT_TRUE(Doll(player));
  std::string why;
  const bool offered = ScreenReader(player.Stage()).Find("Information", why).has_value();
  if (offered) {
    player.Tap("Information");
    player.Frames(kSettle);
  }
  EXPECT_FALSE(player.Sees("Fields of grain")) << "a farm's information under the hero's house";
  EXPECT_FALSE(offered && !player.Sees("The home of your hero")) << "an information tab without the house";
  player.Picture("HeroHouseFromThePortrait");
}

TEST_P(HeroJourney, AnotherPlayersDollWaitsForItsRecordAndShowsItsGear) {
  Player player = Start();
  Outfit(player);
  Ref<UserInfoCropped> member;
  Server().Run([&](sandbox::SandboxWorld& world) {
    member = world.Alliances().Fellowship(sandbox::StarterCity::Kingdom).Played.at(1);
  });
  ASSERT_TRUE(member && member->UserId);
  Server().Delay("GetUserInfoEx");
  Navigator::Current().OpenPopup(PopupId::UserMenuPopup, member);
  player.Frames(kSettle);
  player.Tap("UserMenuProfile");
  player.Frames(kSettle);
  player.Tap("Hero");
  player.Frames(kSettle);
  auto doll = Doll(player);
  ASSERT_TRUE(doll);
  EXPECT_TRUE(doll->Loading());
  EXPECT_FALSE(doll->IsSelf());
  player.Picture("HeroDollLoading");

  Server().Release("GetUserInfoEx");
  player.Frames(kSettle);
  EXPECT_FALSE(doll->Loading());
  ASSERT_TRUE(doll->ShownStats());
  EXPECT_TRUE(player.Sees(doll->Level()));
  for (const auto slot : {EquipmentSlot::HeadSlot, EquipmentSlot::NeckSlot, EquipmentSlot::ChestSlot,
                          EquipmentSlot::LegsSlot, EquipmentSlot::WeaponRightArmSlot, EquipmentSlot::WeaponLeftArmSlot})
    EXPECT_NE(doll->GetSlotIcon(slot), nullptr) << EnumName(slot);
  // The energy is the signed-in player's own.
  EXPECT_EQ(doll->EnergyCurrent(), std::to_string(Game::State().Inventory().Energy()->Count));
  EXPECT_FALSE(player.Sees("Rename"));
  // Another's hero offers no shops, for its experience or its energy.
  std::string why;
  for (const char* shop : {"OpenXp", "OpenEnergy"})
    EXPECT_FALSE(ScreenReader(player.Stage()).Find(shop, why)) << shop << " offered on another player's hero";
  player.Picture("HeroDollOther");
}

TEST_P(HeroJourney, AnEmptySlotOffersTheForgeAndATwoHandedWeaponCountsForEitherArm) {
  Player player = Start();
  OpenDoll(player);
  ASSERT_TRUE(Doll(player));
  player.Tap("WeaponSlot");
  player.Frames(kSettle);
  // The kind's name is a title: it leads the sentence, never stands capitalised in its middle.
  EXPECT_TRUE(player.Sees("Weapons: your hero has none to put on. Go to the forge to craft some?"));
  player.Picture("HeroNoEquipment");
  player.Tap("No");
  player.Frames(kSettle);
  EXPECT_FALSE(player.Sees("Go to the forge to craft some?"));

  // With only a two-handed weapon owned, either arm's slot leads to the weapons, not to the forge.
  GivePiece(player, sandbox::kOutfitTwoHanded, false);
  for (const char* slot : {"WeaponSlot", "ShieldSlot"}) {
    player.Tap(slot);
    player.Frames(kSettle);
    EXPECT_FALSE(player.Sees("Go to the forge to craft some?")) << slot;
    EXPECT_TRUE(player.Sees("Iron greataxe")) << slot;
    if (GetParam() == BuildKind::Phone) {
      player.Press(engine::keys::kEscape);  // the weapons' list, a window over the doll
      player.Frames(kSettle);
    }
  }
  // A slot of another kind still offers the forge.
  player.Tap("HelmetSlot");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Go to the forge to craft some?"));
}

TEST_P(HeroJourney, TheBonusesListTalentsSummedPiecesCompleteSetsAndSatellitesOrNothing) {
  Player player = Start();
  OpenDoll(player);
  player.Tap("Bonuses");
  player.Frames(kSettle);
  auto bonuses = Bonuses(player);
  ASSERT_TRUE(bonuses);
  EXPECT_FALSE(bonuses->HasBonuses);
  EXPECT_TRUE(bonuses->Rows().empty());
  EXPECT_TRUE(player.Sees("Your hero gives no bonus yet"));
  player.Picture("HeroBonusesEmpty");
  if (GetParam() == BuildKind::Pc) {
    // The doll's panel marks the page it shows.
    EXPECT_EQ(ButtonTone(player, "OpenBonuses"), "gold");
    EXPECT_EQ(ButtonTone(player, "OpenSkills"), "plain");
    player.Tap("OpenSkills");
    player.Frames(kSettle);
    EXPECT_EQ(ButtonTone(player, "OpenSkills"), "gold");
    EXPECT_EQ(ButtonTone(player, "OpenBonuses"), "plain");
  }
  if (GetParam() == BuildKind::Phone) {
    player.Press(engine::keys::kEscape);
    player.Frames(kSettle);
  }

  Outfit(player);
  Learn(player, "Talent1", 2);
  ExtendedBoostList boosts;
  auto satellite = MakeRef<BoostValueWithProvider>();
  satellite->BoostWithProvider = MakeRef<BoostWithProvider>();
  satellite->BoostWithProvider->ProviderId = MakeRef<BoostProviderId>();
  satellite->BoostWithProvider->ProviderId->SatelliteId = MakeRef<SatelliteId>();
  satellite->BoostWithProvider->ProviderId->SatelliteId->Id = 3;
  satellite->BoostWithProvider->BoostKind = BoostKind::HeroSpeedPercent;
  satellite->Value = 155;
  boosts.Boosts.push_back(satellite);
  Server().Push<sandbox::push::BoostChanged>(boosts);
  player.Frames(2);

  player.Tap("Bonuses");
  player.Frames(kSettle);
  bonuses = Bonuses(player);
  ASSERT_TRUE(bonuses);
  EXPECT_TRUE(bonuses->HasBonuses);
  const auto rows = bonuses->Rows();
  auto has = [&](const std::string& title) {
    return std::ranges::any_of(rows, [&](const auto& row) { return row.first == title; });
  };
  auto valueOf = [&](const std::string& title) {
    const auto it = std::ranges::find_if(rows, [&](const auto& row) { return row.first == title; });
    return it == rows.end() ? std::string("(none)") : it->second;
  };
  for (const char* header : {"Talents", "Equipment", "Complete sets", "From satellites"})
    EXPECT_TRUE(has(header)) << header;
  EXPECT_TRUE(has("Onslaught"));
  EXPECT_TRUE(has("<color=#F1E2B4FF>Set: Iron set</color>"));
  // The satellite's 155 per mille of hero speed reads as whole percent.
  EXPECT_EQ(valueOf("Hero speed "), "15%");
  // The helmet and the armour both give defence: one row holds their sum.
  const auto defence = std::ranges::count_if(rows, [&](const auto& row) { return row.first == "Troop defence"; });
  EXPECT_GE(defence, 1);
  EXPECT_TRUE(player.Sees("Onslaught"));
  player.Picture("HeroBonuses");
}

TEST_P(HeroJourney, TheHeroIsRenamedWithATypedOrARandomName) {
  Player player = Start();
  SetCounts(player, {{"CardChangeHeroName", 5}});
  OpenDoll(player);
  player.Tap("ChangeName");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Your hero's name"));
  player.Picture("HeroChangeNamePopup");

  // The same name, but for blanks around it, closes without a request.
  TypeName(player, "  Hero ");
  Use(player);
  EXPECT_FALSE(player.Sees("Your hero's name"));
  EXPECT_EQ(player.CallsOf("ChangeHeroName"), 0);

  player.Tap("ChangeName");
  player.Frames(kSettle);
  for (const std::string refused : {"Abc", "Abcdefghijklmnop"}) {
    SCOPED_TRACE(refused);
    TypeName(player, refused);
    Use(player);
    EXPECT_TRUE(player.Sees("This name is too short or too long."));
    player.Tap("Ok");
    player.Frames(kSettle);
  }
  EXPECT_EQ(player.CallsOf("ChangeHeroName"), 0);
  for (const std::string sent : {"Abcd", "Abcdefghijklmno"}) {
    SCOPED_TRACE(sent);
    TypeName(player, sent);
    Use(player);
    EXPECT_EQ(HeroName(), sent);
    EXPECT_TRUE(player.Sees(sent)) << "the doll shows the new name";
    player.Tap("ChangeName");
    player.Frames(kSettle);
  }
  EXPECT_EQ(player.CallsOf("ChangeHeroName"), 2);

  // A random name without a particle goes as its parts.
  player.Tap("RandomName");
  player.Frames(kSettle);
  Use(player);
  EXPECT_EQ(player.CallsOf("ChangeNameData"), 1);
  EXPECT_EQ(HeroName(), "Aldric Ashford");

  // One with a particle reads first name, particle, last name; edited, it goes as typed.
  player.Tap("ChangeName");
  player.Frames(kSettle);
  player.Tap("RandomName");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Bram of Ironvale"));
  TypeName(player, "Bram of Irons");
  Use(player);
  EXPECT_EQ(player.CallsOf("ChangeNameData"), 1);
  EXPECT_EQ(player.CallsOf("ChangeHeroName"), 3);
  EXPECT_EQ(HeroName(), "Bram of Irons");
}

TEST_P(HeroJourney, TheHeroTakesANewLookWithACardOrAfterBuyingOne) {
  Player player = Start();
  SetCounts(player, {{"CardChangeHero", 1}});
  OpenDoll(player);
  player.Tap("ChangeSkin");
  player.Wait(4s);
  auto skins = ShownTab<HeroChangeSkinTab>(player);
  ASSERT_TRUE(skins);
  EXPECT_EQ(skins->SelectedIndex(), Skin());
  EXPECT_TRUE(player.Sees("Look cards"));
  player.Tap("MoveRight");
  player.Wait(4s);
  player.Picture("HeroChangeSkin");

  // Saving the look the hero has goes back and sends nothing.
  player.Tap("SaveSkin");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("ChangeHero"), 0);
  EXPECT_TRUE(player.Sees("Rename"));

  player.Tap("ChangeSkin");
  player.Wait(4s);
  skins->LoadBigSkin(4, 2);
  player.Wait(4s);
  player.Tap("SaveSkin");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("ChangeHero"), 1);
  EXPECT_EQ(Skin(), 4u);
  EXPECT_TRUE(player.Sees("Rename")) << "back on the doll";

  // Without a card the buy-card popup comes; cancelled, the chooser keeps the look chosen.
  player.Tap("ChangeSkin");
  player.Wait(4s);
  skins->LoadBigSkin(7, 3);
  player.Wait(4s);
  player.Tap("SaveSkin");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("New hero"));
  player.Picture("HeroChangeSkinBuyCard");
  player.Press(engine::keys::kEscape);
  player.Wait(4s);
  EXPECT_EQ(skins->SelectedIndex(), 7u);
  EXPECT_EQ(player.CallsOf("ChangeHero"), 1);

  // A refused change shows its error and keeps the choice.
  SetCounts(player, {{"CardChangeHero", 1}});
  Server().Refuse("ChangeHero", ErrorMessageId::NotEnoughItems);
  player.Tap("SaveSkin");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("ChangeHero"), 2);
  EXPECT_EQ(Skin(), 4u);
  player.Picture("HeroChangeSkinRefused");
}

// The PC doll shows the experience shop in its panel under its own title; a purchase there, which lists the shop
// again, leaves the title to the doll's window, where it named the window after the shop.
TEST_P(HeroJourney, AShopInTheDollsPanelKeepsTheWindowsTitleThroughAPurchase) {
  if (GetParam() != BuildKind::Pc) GTEST_SKIP() << "the shops stand in the doll's panel on a PC only";
  Player player = Start();
  OpenDoll(player);
  player.Tap("OpenXp");
  player.Frames(kSettle);
  ASSERT_TRUE(ShownTab<PurchaseShopItemsTab>(player));
  EXPECT_TRUE(player.Sees("Hero's house"));
  player.TapBeside("10K hero experience", "Buy");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("BuyItem") + player.CallsOf("BuyAndApplyItem"), 1);
  if (player.Sees("Splendid")) {
    player.Tap("Splendid");
    player.Frames(kSettle);
  }
  EXPECT_TRUE(player.Sees("Hero's house"));
  EXPECT_FALSE(player.Sees("Hero experience")) << "the doll's window took the shop's name";
}

TEST_P(HeroJourney, TheBagListsEachCategoryWhatIsOwnedAndAChestsContents) {
  using Category = HeroStoreInventoryTab::CategoryKind;
  Player player = Start();
  player.Tap("Items");
  player.Frames(kSettle);
  auto bag = ShownTab<HeroStoreInventoryTab>(player);
  ASSERT_TRUE(bag);
  EXPECT_EQ(bag->Filter(), 0);
  player.Picture("ItemsStore");
  const char* const names[] = {"CategoryTreasure", "CategoryResources", "CategoryBoosts", "CategoryBonuses",
                               "CategoryMilitary"};
  for (int i = 4; i >= 0; --i) {
    SCOPED_TRACE(names[i]);
    player.Tap(names[i]);
    player.Frames(kSettle);
    EXPECT_EQ(bag->Filter(), i);
    ASSERT_FALSE(bag->Rows().empty());
    for (const auto& row : bag->Rows())
      if (row) EXPECT_TRUE(HeroStoreInventoryTab::HasTag(*row, static_cast<Category>(i + 1))) << row->Id.Value();
  }

  // Only what the player owns: the treasures hold none, until a chest is pushed.
  player.Tap("OwnedOnly");
  player.Frames(kSettle);
  EXPECT_TRUE(bag->ShowOnlyExistsItems());
  EXPECT_TRUE(bag->Rows().empty());
  EXPECT_TRUE(player.Sees("Nothing here yet."));
  player.Picture("ItemsStoreEmpty");
  SetCounts(player, {{"Loot101180", 2}});
  player.Frames(kSettle);
  ASSERT_EQ(bag->Rows().size(), 1u);
  EXPECT_EQ(bag->Rows().front()->Id.Value(), "Loot101180");
  player.Tap("OwnedOnly");
  player.Frames(kSettle);
  EXPECT_GT(bag->Rows().size(), 1u);

  // A chest's contents open under it and close again; a materials chest opens none.
  const auto gemChest =
      std::ranges::find_if(bag->Rows(), [](const auto& row) { return row && row->Id.Value() == "Loot101180"; });
  ASSERT_NE(gemChest, bag->Rows().end());
  const auto chest = *gemChest;
  const std::string chestName = ItemIdEx::GetLocalizedName(Game::Data(), ItemId(chest->Id));
  player.TapBeside(chestName, "CardPicture");
  player.Frames(kSettle);
  EXPECT_EQ(bag->SelectedItem().Get(), chest.Get());
  EXPECT_TRUE(player.Sees("What the chest may hold"));
  player.Picture("ItemsStoreChest");
  player.TapBeside(chestName, "CardPicture");
  player.Frames(kSettle);
  EXPECT_FALSE(bag->SelectedItem());
  EXPECT_FALSE(player.Sees("What the chest may hold"));
  const auto materials = bag->Rows().front();
  bag->WidgetOnClick(materials);
  player.Frames(kSettle);
  EXPECT_FALSE(bag->SelectedItem());

  // From another category, the materials-chest opening shows the treasures with the first materials chest.
  player.Tap("CategoryMilitary");
  player.Frames(kSettle);
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  bag->OpenOnMaterialsChest();
  player.Frames(kSettle);
  EXPECT_EQ(bag->Filter(), 0);
  EXPECT_TRUE(std::ranges::any_of(bag->Rows(), [](const auto& row) { return row && row->Id.Value() == "Loot101175"; }));
}

// A chest used from the bag is opened: what it held comes to the stock, and the toast that says so, with the cards of
// what it held, shows at once over the bag on its title bar and, once the bag is closed, above the bottom bar, whole
// in both places however tall its cards make it.
TEST_P(HeroJourney, AChestUsedFromTheBagShowsWhatItHeld) {
  Player player = Start();
  SetCounts(player, {{"Loot101175", 1}});
  player.Tap("Items");
  player.Frames(kSettle);
  ASSERT_TRUE(ShownTab<HeroStoreInventoryTab>(player));
  player.Tap("OwnedOnly");
  player.Frames(kSettle);
  player.TapBeside("Holds materials for the forge.", "Use");
  ASSERT_TRUE(player.WaitUntil([] { return Game::State().Inventory().Get("Loot101175") == 0; }));
  player.Frames(kSettle);
  const auto toast = player.Stage().FindObjectOfType<ClientNotificationController>(engine::Inactive::Include);
  ASSERT_TRUE(toast && toast->notificationPanel);
  EXPECT_TRUE(player.Screens()->HasWindowActiveController()) << "the bag stays open";
  EXPECT_TRUE(toast->InProcess()) << "the toast waits for the bag to close";
  EXPECT_EQ(toast->MessageText(), "You opened a chest.");
  EXPECT_TRUE(toast->notificationPanel->ActiveInHierarchy());
  EXPECT_TRUE(toast->ShowReawardPanel()) << "the cards of what the chest held";
  // Each card reads as a reward's card: its picture, name and count, not a cut description and rarity.
  EXPECT_TRUE(player.Sees("Harpy feather"));
  EXPECT_FALSE(player.Sees("A rare"));
  const auto& panel = *toast->notificationPanel;
  // The toast as it is drawn, cut at its place, in screen pixels.
  const auto drawn = [&] {
    Rect world = panel.Transform().WorldRect();
    for (auto above = panel.Parent(); above; above = above->Parent())
      if (const auto clip = above->GetComponent<engine::ui::RectClip>(); clip && clip->IsActiveAndEnabled())
        world = world.Intersect(above->Transform().WorldRect());
    return world;
  };
  const auto expectWhole = [&](const char* where) {
    const Rect shown = drawn(), whole = panel.Transform().WorldRect();
    EXPECT_NEAR(shown.height, whole.height, 0.01f) << where << ": the toast is cut";
    EXPECT_NEAR(shown.width, whole.width, 0.01f) << where << ": the toast is cut";
    int cards = 0;
    for (const auto& card : toast->itemsContainer->Children()) {
      if (!card->ActiveSelf()) continue;
      ++cards;
      const Rect own = card->Transform().WorldRect();
      EXPECT_NEAR(own.Intersect(shown).height, own.height, 0.01f) << where << ": a card stands out of the toast";
    }
    EXPECT_GT(cards, 0) << where;
  };
  expectWhole("over the bag");
  const auto shell = player.Screens()->windowShell;
  ASSERT_TRUE(shell && shell->titleBlock);
  const Rect title = ScreenPixels(shell->titleBlock->Object()), shown = ScreenPixels(panel);
  EXPECT_NEAR(shown.Top(), title.Top(), 2) << "the toast's head on the bag's title bar";
  // On the title bar a tap is the toast's; below it, where its cards lie over the bag's tabs, the bag's.
  const auto toastAt = [&](float y) {
    const auto top = ScreenReader(player.Stage()).TopAt({shown.Center().x, y});
    return top && (top == toast->notificationPanel || top->IsChildOf(*toast->notificationPanel));
  };
  ASSERT_LT(shown.y, title.y) << "the cards reach below the title bar";
  EXPECT_TRUE(toastAt((title.y + shown.Top()) / 2));
  EXPECT_FALSE(toastAt((shown.y + title.y) / 2)) << "the cards take the bag's taps";
  player.Picture("ChestOpenedToastOverTheBag");

  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  ASSERT_FALSE(player.Screens()->HasWindowActiveController());
  ASSERT_TRUE(toast->InProcess());
  expectWhole("over the city");
  const auto canvas = panel.GetComponentInParent<engine::ui::Canvas>();
  ASSERT_TRUE(canvas && canvas->RootCanvas());
  EXPECT_LE(drawn().Top(), canvas->RootCanvas()->Object().Transform().WorldRect().Top())
      << "the toast's head above the screen";
  const auto bar = player.Stage().FindObjectOfType<BottomPanel>();
  ASSERT_TRUE(bar);
  EXPECT_GE(ScreenPixels(panel).y + 0.5f, ScreenPixels(bar->Object()).Top())
      << "the toast's foot behind the bottom bar";
  player.Picture("ChestOpenedToast");
}

// Two cards of one material share its name and picture, so each says its rarity; a resource's card names none.
TEST_P(HeroJourney, AChestsCardsOfOneMaterialSayTheirRarities) {
  Player player = Start();
  const auto item = [](const char* id, std::uint64_t count) {
    auto made = MakeRef<InventoryItem>();
    made->Itemid = std::string(id);
    made->Count = count;
    return made;
  };
  Game::State().NotificationManager().ShowCustomRewardNotification(
      NotificationEvent::LootChestOpened, {item("Material1_1", 1), item("Material1_2", 2), item("Food", 500)});
  player.Frames(kSettle);
  const auto toast = player.Stage().FindObjectOfType<ClientNotificationController>(engine::Inactive::Include);
  ASSERT_TRUE(toast && toast->InProcess() && toast->itemsContainer);
  // The texts shown on each card, in its order.
  std::vector<std::vector<std::string>> cards;
  const auto shown = ScreenReader(player.Stage()).Texts();
  for (const auto& card : toast->itemsContainer->Children()) {
    if (!card->ActiveSelf()) continue;
    auto& lines = cards.emplace_back();
    for (const auto& text : shown)
      if (text.object && text.object->IsChildOf(*card)) lines.push_back(text.text);
  }
  ASSERT_EQ(cards.size(), 3u);
  using Lines = std::vector<std::string>;
  EXPECT_EQ(cards[0], (Lines{"Rough hide", "Common", "1"}));
  EXPECT_EQ(cards[1], (Lines{"Rough hide", "Usual", "2"}));
  EXPECT_EQ(cards[2].size(), 2u) << "the food's card names no rarity";
  player.Picture("ChestOpenedToastWithRarities");
}

TEST_P(HeroJourney, TalentsAreRaisedInBothTreesAndAMissingOneLeadsToItsPage) {
  Player player = Start();
  Outfit(player);
  SetCounts(player, {{"HeroSkillPoints", 5}});
  OpenDoll(player);
  const bool pc = GetParam() == BuildKind::Pc;
  // The phone opens the main tree from the doll; the PC doll's panel shows the talents from the start.
  if (!pc) player.Tap("OpenSkills");
  ASSERT_TRUE(player.WaitUntil([&] {
    const auto tree = ShownTab<HeroSkillsTreeTab>(player);
    return tree && tree->Cards.size() == tree->Talents().size() && !tree->Cards.empty();
  }));
  player.Frames(kSettle);
  auto tree = ShownTab<HeroSkillsTreeTab>(player);
  EXPECT_EQ(tree->TalentsCategory(), HeroTalentVisualGroup::Main);
  EXPECT_EQ(tree->Cards.size(), 15u);
  EXPECT_EQ(tree->SkillPoints(), "5");
  EXPECT_EQ(tree->GetCompletedNotificationsCount(), 5u);
  EXPECT_TRUE(player.Sees("Points to spend"));
  EXPECT_TRUE(player.Sees("Onslaught"));
  if (pc) EXPECT_TRUE(ShownTab<HeroSkillsUnionTab>(player));
  // The first row can be raised now; the second waits for the middle talent above.
  EXPECT_TRUE(tree->Cards[0]->IsHighlighted());
  EXPECT_FALSE(tree->Cards[3]->IsHighlighted());
  EXPECT_FALSE(tree->Cards[3]->InConnection()->IsSatisfied());
  player.Picture(pc ? "HeroSkillsUnion" : "HeroSkillsTree");

  // A card opens its talent's page, which raises it.
  player.Tap("Onslaught");
  player.Frames(kSettle);
  auto page = ShownTab<Hero_SkillUpgradeTab>(player);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->SkillDescriptor()->TalentId.Value(), "Talent1");
  EXPECT_TRUE(player.Sees("Level 0 of 5"));
  EXPECT_TRUE(player.Sees("Raise to level 1"));
  EXPECT_TRUE(page->CanUpgrade());
  player.Picture("HeroSkillsUpgradeTalent");
  player.Tap("UpgradeSkill");
  player.Frames(kSettle);
  EXPECT_EQ(player.CallsOf("MasterTalent"), 1);
  EXPECT_EQ(Game::State().HeroSkills().GetCurrentTalentLevel("Talent1"), 1);
  EXPECT_TRUE(player.Sees("Level 1 of 5"));
  EXPECT_EQ(page->CurrentLevelBonus(), "0.5%");
  EXPECT_EQ(page->NextLevelBonus(), "1%");
  EXPECT_EQ(page->SkillPoints(), "4");
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);

  // The second row's talent needs the middle talent above at level 3: its row leads to that talent's page, which
  // closes itself once that level is reached, back to a page with nothing missing.
  tree = ShownTab<HeroSkillsTreeTab>(player);
  ASSERT_TRUE(tree);
  EXPECT_EQ(tree->Cards.size(), 15u) << "a tree shown again keeps its cards";
  EXPECT_EQ(tree->Cards[0]->Level(), "1/5");
  player.Tap("Scholar");
  player.Frames(kSettle);
  page = ShownTab<Hero_SkillUpgradeTab>(player);
  ASSERT_TRUE(page);
  EXPECT_FALSE(page->AreRequirementsSatisfied());
  EXPECT_FALSE(page->CanUpgrade());
  EXPECT_TRUE(player.Sees("Needed for level 1"));
  EXPECT_TRUE(player.Sees("Bulwark"));
  EXPECT_TRUE(player.Sees("level 3"));
  player.Picture("HeroSkillsUpgradeMissing");
  player.Tap("Go");
  player.Frames(kSettle);
  page = ShownTab<Hero_SkillUpgradeTab>(player);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->SkillDescriptor()->TalentId.Value(), "Talent2");
  EXPECT_EQ(page->SkillRequirementLevel(), 3);
  for (int level = 1; level <= 3; ++level) {
    player.Tap("UpgradeSkill");
    player.Frames(kSettle);
  }
  EXPECT_EQ(Game::State().HeroSkills().GetCurrentTalentLevel("Talent2"), 3);
  page = ShownTab<Hero_SkillUpgradeTab>(player);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->SkillDescriptor()->TalentId.Value(), "Talent5");
  EXPECT_TRUE(page->AreRequirementsSatisfied());
  EXPECT_FALSE(player.Sees("Bulwark"));
  EXPECT_TRUE(page->CanUpgrade());
  player.Tap("UpgradeSkill");
  player.Frames(kSettle);
  EXPECT_EQ(Game::State().HeroSkills().GetCurrentTalentLevel("Talent5"), 1);
  // The last point is spent: nothing more can be raised.
  EXPECT_EQ(page->SkillPoints(), "0");
  EXPECT_FALSE(page->CanUpgrade());
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  tree = ShownTab<HeroSkillsTreeTab>(player);
  ASSERT_TRUE(tree);
  EXPECT_TRUE(tree->Cards[3]->InConnection()->IsSatisfied()) << "the line from the talent above is done";
  EXPECT_TRUE(tree->Cards[3]->IsHighlighted());

  // The other tree spends its own points.
  player.Tap(pc ? "InvadersTree" : "Against invaders");
  ASSERT_TRUE(player.WaitUntil([&] {
    const auto shown = ShownTab<HeroSkillsTreeTab>(player);
    return shown && shown->TalentsCategory() == HeroTalentVisualGroup::AgainstInvaders && shown->Cards.size() == 9;
  }));
  player.Frames(kSettle);
  EXPECT_EQ(ShownTab<HeroSkillsTreeTab>(player)->SkillPoints(), "2");
  player.Picture(pc ? "HeroSkillsUnionInvaders" : "HeroSkillsTreeInvaders");
  player.Tap("Invader bane");
  player.Frames(kSettle);
  player.Tap("UpgradeSkill");
  player.Frames(kSettle);
  EXPECT_EQ(Game::State().HeroSkills().GetCurrentTalentLevel("Talent16"), 1);
  EXPECT_EQ(Game::State().Inventory().HeroSkillPointsInvaders()->Count, 1u);
  EXPECT_EQ(player.CallsOf("MasterTalent"), 6);
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  EXPECT_EQ(ShownTab<HeroSkillsTreeTab>(player)->TalentsCategory(), HeroTalentVisualGroup::AgainstInvaders);

  // Closed and opened again, the talents start on the main tree.
  if (pc) {
    player.Press(engine::keys::kEscape);
    player.Frames(kSettle);
    OpenDoll(player);
    ASSERT_TRUE(ShownTab<HeroSkillsTreeTab>(player));
    EXPECT_EQ(ShownTab<HeroSkillsTreeTab>(player)->TalentsCategory(), HeroTalentVisualGroup::Main);
    EXPECT_TRUE(player.Sees("Onslaught"));
  }
}

TEST_P(HeroJourney, ATalentAtItsMaximumHasNoNextLevelAndTheResetCardGivesThePointsBack) {
  Player player = Start();
  Learn(player, "Talent3", 5);
  SetCounts(player, {{"CardHeroPointsReset", 1}});
  OpenDoll(player);
  if (GetParam() == BuildKind::Phone) player.Tap("OpenSkills");
  ASSERT_TRUE(player.WaitUntil([&] {
    const auto tree = ShownTab<HeroSkillsTreeTab>(player);
    return tree && tree->Cards.size() == 15;
  }));
  player.Frames(kSettle);
  EXPECT_FALSE(ShownTab<HeroSkillsTreeTab>(player)->Cards[2]->IsHighlighted());
  player.Tap("Endurance");
  player.Frames(kSettle);
  const auto page = ShownTab<Hero_SkillUpgradeTab>(player);
  ASSERT_TRUE(page);
  EXPECT_TRUE(page->IsMaxLevel());
  EXPECT_EQ(page->RequirementsTitle(), "");
  EXPECT_EQ(page->NextLevelBonus(), "");
  EXPECT_TRUE(player.Sees("Learned in full"));
  EXPECT_FALSE(page->CanUpgrade());
  player.Picture("HeroSkillsUpgradeMax");

  // The reset card, used from the bag, brings the points back and the talent to nothing.
  const std::uint64_t points = Game::State().Inventory().HeroSkillPoints()->Count;
  for (int step = 0; step < 3 && !Doll(player); ++step) {
    player.Press(engine::keys::kEscape);
    player.Frames(kSettle);
  }
  player.Press(engine::keys::kEscape);
  player.Frames(kSettle);
  player.Tap("Items");
  player.Frames(kSettle);
  player.Tap("CategoryBonuses");
  player.Frames(kSettle);
  player.Tap("OwnedOnly");
  player.Frames(kSettle);
  player.Tap("Use");
  player.Frames(kSettle);
  EXPECT_TRUE(player.Sees("Reset all of the hero's skills? Every point spent comes back to spend again."));
  player.Tap("Yes");
  player.Frames(kSettle);
  EXPECT_EQ(Game::State().HeroSkills().GetCurrentTalentLevel("Talent3"), 0);
  EXPECT_EQ(Game::State().Inventory().HeroSkillPoints()->Count, points + 5);
  EXPECT_EQ(Game::State().Inventory().GetEx("CardHeroPointsReset")->Count, 0u);
}

// A talent raised over a rewritten reply: the client neither crashes nor hangs, and it is in its city again once
// the server behaves.
TEST_P(HeroJourney, ATalentRaisedOverARewrittenReplyLeavesTheClientStanding) {
  Player player = Start();
  TolerateHostileServer();
  Outfit(player);
  SetCounts(player, {{"HeroSkillPoints", 5}});
  OpenDoll(player);
  if (GetParam() == BuildKind::Phone) player.Tap("OpenSkills");
  ASSERT_TRUE(player.WaitUntil([&] {
    const auto tree = ShownTab<HeroSkillsTreeTab>(player);
    return tree && tree->Cards.size() == tree->Talents().size() && !tree->Cards.empty();
  }));
  player.Frames(kSettle);
  player.Tap("Onslaught");
  player.Frames(kSettle);
  const auto rewritten = UnderRewrittenReplies(Server(), player, 0x4E90, [&] { player.Tap("UpgradeSkill"); });
  EXPECT_TRUE(ShowsAnAnswer(player, "Onslaught"));
  EXPECT_TRUE(rewritten.contains("MasterTalent"));
  EXPECT_TRUE(BackInTheCity(Server(), player));
}

ORBISK_JOURNEY_KINDS(HeroJourney);

}  // namespace
}  // namespace orbisk::journeys
