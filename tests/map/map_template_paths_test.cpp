// Which template draws what on the map, and the scene parents the map's instances hang under.
#include <gtest/gtest.h>

#include "engine/scene/stage.h"
#include "engine/ui/canvas.h"
#include "map/data/map_decor_template_codegen_provider.h"
#include "map/view/map_template_path_provider.h"
#include "map/view/map_transform_provider.h"

namespace orbisk {
namespace {

using Type = KingdomCellObjectType;
using Gen = KingdomCellGeneratorType;

// Runs one table of objects through the provider and compares whole paths. Levels are mapped to a
// smaller set of looks: deposits of level 2, 3 and 9 give looks 1, 2 and 5, and cities of level 0
// and 24 give 1 and 5. A deposit with a monster's name is drawn as treasure whatever its generator
// and level.
TEST(MapTemplatePaths, MapObjectsByTypeLevelAndKind) {
  const MapTemplatePathProvider paths;
  AllianceHallInfoCropped research;
  research.AllianceHallBonusKind = static_cast<std::int32_t>(AllianceHallBonusKind::ResearchBonusKind);
  AllianceHallInfoCropped unknownKind;
  // No name is expected for this value, so the number itself ends the path, as it does for
  // generator 42 in the table.
  unknownKind.AllianceHallBonusKind = 9;
  struct Case {
    Type type;
    std::int32_t level;
    Gen generator;
    std::string_view monster;
    // Null stands for a hall whose details are not known, which gets the general hall template;
    // the other types here pass null as well.
    const AllianceHallInfoCropped* hall;
    // An empty value means that nothing is drawn for the object, which is different from an empty
    // path.
    std::optional<std::string> path;
  };
  const Case cases[] = {
      {Type::ResourceGenerator, 2, Gen::FoodGenerator, "", nullptr, "Prefabs/Deposits/FoodGenerator/FoodGenerator_1"},
      {Type::ResourceGenerator, 3, Gen::FoodGenerator, "", nullptr, "Prefabs/Deposits/FoodGenerator/FoodGenerator_2"},
      {Type::ResourceGenerator, 9, Gen::GoldGenerator, "", nullptr, "Prefabs/Deposits/GoldGenerator/GoldGenerator_5"},
      {Type::ResourceGenerator, 9, static_cast<Gen>(42), "", nullptr, "Prefabs/Deposits/42/42_5"},
      {Type::ResourceGenerator, 4, Gen::IronGenerator, "Ogre", nullptr, "Prefabs/Deposits/Treasure"},
      {Type::UserCity, 0, Gen::EmptyGenerator, "", nullptr, "Prefabs/Cities/Citadel_1"},
      {Type::UserCity, 24, Gen::EmptyGenerator, "", nullptr, "Prefabs/Cities/Citadel_5"},
      {Type::Monster, 3, Gen::EmptyGenerator, "Ogre", nullptr, "monster_ogre"},
      {Type::AllianceHall, 1, Gen::EmptyGenerator, "", &research, "research_bonus_kind"},
      {Type::AllianceHall, 1, Gen::EmptyGenerator, "", &unknownKind, "Prefabs/AllianceHalls/9"},
      {Type::AllianceHall, 1, Gen::EmptyGenerator, "", nullptr, "Prefabs/AllianceHalls/AllianceHall"},
      {Type::NPC_Village, 4, Gen::EmptyGenerator, "", nullptr, "village_lvl_03"},
      {Type::NPC_Orcs, 1, Gen::EmptyGenerator, "", nullptr, "Prefabs/Npcs/OrcVillage_lvl_01"},
      {Type::PassiveRuins, 7, Gen::EmptyGenerator, "", nullptr, "citadel_ruins_5"},
      {Type::SatelliteCity, 5, Gen::EmptyGenerator, "", nullptr, "village_lvl_04"},
      {Type::NpcCitadel, 1, Gen::EmptyGenerator, "", nullptr, "Prefabs/Cities/Citadel_premium_01"},
      {Type::RuinResourceGenerator, 1, Gen::RuinWoodGenerator, "", nullptr,
       "Prefabs/Deposits/RuinsGenerator/RuinWoodGenerator"},
      {Type::EmptyKingdomCell, 1, Gen::EmptyGenerator, "", nullptr, std::nullopt},
  };
  for (const auto& c : cases) {
    // The type is printed as a number because a failing row could not be told from the others by
    // its path alone.
    EXPECT_EQ(paths.GetPath(c.type, c.level, c.generator, c.monster, c.hall), c.path)
        << static_cast<int>(c.type) << " level " << c.level;
  }
}

// The colour depends on three things together. An enemy army is gray until it moves towards the
// player, when it turns red; an enemy's reinforcements and heroes stay gray even then. The
// player's own army and hero are blue, a clan's reinforcements and the player's trade convoy are
// green. A spy march is gray in the row given, and a kind outside the enumeration falls back to
// gray.
TEST(MapTemplatePaths, MarchesByOwnerKindAndMovement) {
  using Owner = MapMarchOwnerType;
  using Move = MarchMoveType;
  const MapTemplatePathProvider paths;
  struct Case {
    Owner owner;
    MarchKind kind;
    Move move;
    MarchColor color;
  };
  const Case cases[] = {
      {Owner::Self, MarchKind::ArmyMarch, Move::Move, MarchColor::Blue},
      {Owner::Enemy, MarchKind::ArmyMarch, Move::Move, MarchColor::Gray},
      {Owner::Enemy, MarchKind::ArmyMarch, Move::MoveToSelf, MarchColor::Red},
      {Owner::Clan, MarchKind::SpyMarch, Move::MoveToSelf, MarchColor::Gray},
      {Owner::Clan, MarchKind::ReinforcingMarch, Move::MoveFromSelf, MarchColor::Green},
      {Owner::Enemy, MarchKind::ReinforcingMarch, Move::MoveToSelf, MarchColor::Gray},
      {Owner::Self, MarchKind::TradeConvoyMarch, Move::None, MarchColor::Green},
      {Owner::Self, MarchKind::HeroMarch, Move::None, MarchColor::Blue},
      {Owner::Enemy, MarchKind::HeroMarch, Move::MoveToSelf, MarchColor::Gray},
      {Owner::Self, static_cast<MarchKind>(99), Move::None, MarchColor::Gray},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MapTemplatePathProvider::GetMarchColor(c.owner, c.kind, c.move), c.color)
        << static_cast<int>(c.owner) << " " << static_cast<int>(c.kind) << " " << static_cast<int>(c.move);
  }
  // The line's path ends in the colour chosen by the rules above: an enemy army coming at the
  // player is red, so the red line is expected.
  EXPECT_EQ(paths.GetMarchLineTemplatePath(Owner::Enemy, MarchKind::ArmyMarch, Move::MoveToSelf),
            "Prefabs/MarcheLines/MarcheLineRed");
  // A hero of the player's is blue here while moving, and in the table without a movement, so the
  // movement does not matter for it.
  EXPECT_EQ(paths.GetMarchCenterTemplatePath(Owner::Self, MarchKind::HeroMarch, Move::Move),
            "Prefabs/MarchesCenter/MarchCenterBlue");
  // Joining an attack has no figure of its own and borrows the one for reinforcements.
  EXPECT_EQ(paths.GetMarchTemplatePath(MarchKind::JoinAttackMarch), "Prefabs/Marches/ReinforcingMarch");
  EXPECT_EQ(paths.GetMarchTemplatePath(MarchKind::SpyMarch), "Prefabs/Marches/SpyMarch");
}

TEST(MapTemplatePaths, UiPiecesAndEffects) {
  const MapTemplatePathProvider paths;
  // The same bonus kind goes into both calls: a city ignores it, a hall puts its name into the
  // path.
  EXPECT_EQ(paths.GetShieldTemplatePath(Type::UserCity, AllianceHallBonusKind::BuildingBonusKind),
            "Prefabs/Shields/Shield");
  EXPECT_EQ(paths.GetShieldTemplatePath(Type::AllianceHall, AllianceHallBonusKind::BuildingBonusKind),
            "Prefabs/Shields/Shield_BuildingBonusKind");
  EXPECT_EQ(paths.GetTooltipTemplatePath(Type::RuinResourceGenerator), "Prefabs/UI/DepositTooltip");
  EXPECT_EQ(paths.GetTooltipTemplatePath(Type::NpcCitadel), "Prefabs/UI/NpcTooltip");
  EXPECT_FALSE(paths.GetTooltipTemplatePath(Type::EmptyKingdomCell));
  EXPECT_EQ(paths.GetBookmarkTemplatePath(KingdomMarkerType::Orange), "marker_orange");
  // A value without a marker gives no path, so callers have to expect an empty result and not only
  // a name.
  EXPECT_FALSE(paths.GetBookmarkTemplatePath(static_cast<KingdomMarkerType>(3)));
  // The two values on either side of the switch are tested: 29 still takes the slow birds, 30 the
  // ordinary ones.
  EXPECT_EQ(MapEffectsTemplatePathProvider(29).GetSkyBirdTemplatePath(), "sky_birds_slowpoke");
  EXPECT_EQ(MapEffectsTemplatePathProvider(30).GetSkyBirdTemplatePath(), "sky_birds");

  const MapDecorTemplateCodegenProvider generated;
  // With a width of zero even the first cell is out of range, so the lookup throws instead of
  // returning an empty path.
  EXPECT_EQ(generated.Grid().Width(), 0);
  EXPECT_THROW(generated.GetPath(0, 0), IndexOutOfRangeError) << "the generated table holds nothing";
}

TEST(MapTransformProvider, BuildsTheParentsAndEndsWithTheGame) {
  // The stage is declared first and so destroyed last, after the provider whose objects live in
  // it.
  engine::Stage stage({});
  auto game = Lifetimes::Define(Lifetime::Eternal());
  MapTransformProvider transforms(game.Lifetime());
  // A reference to the provider's own handle is kept, so the last check sees what became of the
  // root after the game's end.
  const auto& root = transforms.RootTransform();
  // The count is asserted because the index 15 below needs it; checking the first and the last
  // name pins both ends of the order.
  ASSERT_EQ(root->ChildCount(), 16u);
  EXPECT_EQ(root->Child(0)->Name(), "Cells");
  EXPECT_EQ(root->Child(15)->Name(), "GUIPool");
  // The pool's parent is inactive, and that alone keeps pooled instances from showing.
  EXPECT_FALSE(transforms.PoolTransform()->ActiveSelf());
  EXPECT_TRUE(transforms.GuiPoolTransform()->IsRect());
  EXPECT_FALSE(transforms.GuiPoolTransform()->GetComponent<engine::ui::Canvas>()->Enabled());
  EXPECT_EQ(transforms.BackgruoundsTransform()->Transform().LocalPosition().y, -0.01f);

  // Pooling is re-parenting: the instance keeps its own active flag.
  auto tree = engine::SceneObject::Create("tree");
  transforms.AddToPool(*tree);
  EXPECT_TRUE(tree->ActiveSelf());
  // The flag of the tree is still set, but an inactive parent makes it inactive in the hierarchy.
  EXPECT_FALSE(tree->ActiveInHierarchy());
  // Moving it under an active parent is enough to show it again; nobody sets its flag.
  transforms.AddToCell(*tree);
  EXPECT_TRUE(tree->ActiveInHierarchy());

  game.Terminate();
  // One step runs between the end of the game and the check, so the root has to be gone by the
  // next frame, not within the call.
  stage.Step(0.016);
  EXPECT_FALSE(root);
}

}  // namespace
}  // namespace orbisk
