// Beasts in the menagerie: a city that has one and the research for beasts trains a few, and they join the army.
#include "journeys/army_journey.h"
#include "journeys/support/city_sight.h"

namespace orbisk::journeys {
namespace {

using namespace std::chrono_literals;

// The menagerie's own plate.
constexpr int kMenagerie = 11;

class ArmyBeastsJourney : public ArmyJourney {
 protected:
  // The player's city gets a menagerie and the research that tames beasts; the client signs in again to see them.
  void GiveMenagerie(Player& player) {
    ChangePlayers([](sandbox::Player& owner) {
      auto entry = MakeRef<BuildingWithCell>();
      entry->CellId = MakeRef<CityCellId>();
      entry->CellId->Id = kMenagerie;
      entry->Cell = MakeRef<CityCell>();
      entry->Cell->Building = MakeRef<BuildingWithLevel>();
      entry->Cell->Building->BuildingType = BuildingType::Menagerie;
      entry->Cell->Building->Level = 1;
      entry->Cell->State = BuildingCellState::Normal;
      owner.State->Buildings->Buildings.push_back(entry);
      auto research = MakeRef<ResearchInfo>();
      research->Research = MakeRef<ResearchWithLevel>();
      research->Research->ResearchId = "Tech100";
      research->Research->Level = 1;
      research->State = ResearchState::ResearchNormal;
      owner.State->Researches->Researches.push_back(research);
    });
    player.Restart();
    player.Frames(30);
  }
};

TEST_P(ArmyBeastsJourney, ABeastTrainedInTheMenagerieJoinsTheArmy) {
  Player player = Enter();
  GiveMenagerie(player);
  TapPlace(player, kMenagerie);
  player.Wait(2s);
  player.Tap("Beasts");
  player.Frames(12);
  player.Picture("MenagerieBeasts");
  player.Tap("Beasts1.Train");
  player.Frames(12);
  ASSERT_TRUE(player.Sees("Wolves"));
  EXPECT_TRUE(player.Sees("Room for beasts: 0/10"));
  player.Picture("BeastTraining");
  player.Tap("TrainTroops");
  player.Frames(20);
  EXPECT_EQ(player.CallsOf("TrainBeasts"), 1);
  // The order sent, the menagerie's training tab shows the beasts in training.
  ASSERT_TRUE(player.Sees("In training: 5"));
  player.Picture("MenagerieTrainingRunning");
  player.Wait(30s);
  EXPECT_TRUE(player.Sees("Nothing is being trained. Choose troops to train them here."));
  player.Tap("Beasts");
  player.Frames(12);
  EXPECT_TRUE(player.Sees("5"));
}

ORBISK_JOURNEY_KINDS(ArmyBeastsJourney);

}  // namespace
}  // namespace orbisk::journeys
