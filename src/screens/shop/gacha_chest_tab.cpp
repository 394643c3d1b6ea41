/*
 * Runs a shop tab that redraws itself from the gacha manager's state, with the rarity bar and the
 * chest's room as helpers it commands. A button locks the buttons and calls the manager; the
 * manager's change notice then reaches RefreshState, which updates markers and chances and picks
 * the view for the current state. The isInit flag separates the two ways in: true when the tab is
 * shown, which puts the arrow in place at once, false on a change, which lets it sweep. Cards are
 * dealt by routines that pause between slots, while the arrow and the glow move by tweens.
 */
#include "screens/shop/gacha_chest_tab.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "assets/audio/audio_manager.h"
#include "core/random.h"
#include "core/text_format.h"
#include "engine/motion/animator.h"
#include "engine/motion/tweens.h"
#include "engine/scene/routine.h"
#include "engine/scene/routine_provider.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "engine/templates/scene_cloner.h"
#include "game/game.h"
#include "model/localization/localization_terms.h"
#include "state/player_state.h"
#include "ui/frames/ui_root.h"
#include "ui/lists/an_items_panel.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

// Caps the lit marker's index at 9, however far the series runs.
constexpr std::int32_t kMarkers = 10;
constexpr float kStepSeconds = 0.15f;
constexpr float kArrowSeconds = 2;

// A function-local static is built on first use; the arrow's resting point and the click's pitch
// draw from this one generator.
Random& Dice() {
  static Random random;
  return random;
}

float Between(float low, float high) { return low + static_cast<float>(Dice().NextDouble()) * (high - low); }

// Sound is optional here: without a stage, an audio manager or a source the call simply does
// nothing.
void Play(assets::AudioId sound, float volume, float pitch) {
  if (!engine::Stage::HasCurrent()) return;
  auto* audio = assets::AudioManager::Of(engine::Stage::Current());
  if (!audio) return;
  if (auto source = audio->Play(sound)) source->SetVolume(volume).SetPitch(pitch);
}

}  // namespace

// ---- The rarity bar.

using Bar = GachaChestChanceProgress;

void Bar::Describe(engine::Members<Bar>& members) {
  members.Field("RaritySimple", &Bar::RaritySimple)
      .Field("RarityUsual", &Bar::RarityUsual)
      .Field("RarityUnusual", &Bar::RarityUnusual)
      .Field("RarityRare", &Bar::RarityRare)
      .Field("RarityEpic", &Bar::RarityEpic)
      .Field("RarityLegendary", &Bar::RarityLegendary)
      .Field("TextRaritySimple", &Bar::TextRaritySimple)
      .Field("TextRarityUsual", &Bar::TextRarityUsual)
      .Field("TextRarityUnusual", &Bar::TextRarityUnusual)
      .Field("TextRarityRare", &Bar::TextRarityRare)
      .Field("TextRarityEpic", &Bar::TextRarityEpic)
      .Field("TextRarityLegendary", &Bar::TextRarityLegendary)
      .Field("_arrow", &Bar::_arrow)
      .Property("_pitchDistribution", &Bar::_pitchDistribution)
      .ForCode()
      .Property("_soundSamplesCount", &Bar::_soundSamplesCount)
      .ForCode()
      .Property("_soundVolume", &Bar::_soundVolume)
      .ForCode()
      .Property("_minWidth", &Bar::_minWidth)
      .ForCode();
}

// Levels outside 1 to 6 give an empty handle, which the callers test before use.
engine::Handle<engine::ui::LayoutElement> Bar::Segment(std::int32_t rarity) const {
  switch (rarity) {
    case 1: return RaritySimple;
    case 2: return RarityUsual;
    case 3: return RarityUnusual;
    case 4: return RarityRare;
    case 5: return RarityEpic;
    case 6: return RarityLegendary;
    default: return {};
  }
}

engine::Handle<engine::ui::Text> Bar::SegmentText(std::int32_t rarity) const {
  switch (rarity) {
    case 1: return TextRaritySimple;
    case 2: return TextRarityUsual;
    case 3: return TextRarityUnusual;
    case 4: return TextRarityRare;
    case 5: return TextRarityEpic;
    case 6: return TextRarityLegendary;
    default: return {};
  }
}

// Null entries are skipped, and a rarity with no entry in the list keeps the width and text it
// had.
void Bar::Init(const std::vector<Ref<ChestSpinProbability>>& chances) {
  for (const auto& chance : chances)
    if (chance) SetRarityValue(chance->RarityLevel, chance->Probability);
}

void Bar::SetRarityValue(std::int32_t rarity, double percentValue) {
  if (rarity < 1 || rarity > 6) return;
  const double percent = percentValue * 100;
  if (auto segment = Segment(rarity))
    segment->SetFlexibleWidth(static_cast<float>(std::max(_minWidth, static_cast<std::int32_t>(percent))));
  // Fifteen digits at most, so that a chance such as 0.28 reads 28% and not the last bit of its double.
  if (auto text = SegmentText(rarity)) text->SetText(Format("{0:G15}%", percent));
}

// The segment and the arrow have different parents to measure from, so the segment's world
// position is converted into the arrow's parent's space. For x = 50 and a width of 100 the result
// lies between 10 and 90. It is drawn at random, so two calls for one rarity give different
// points; call it once per placement.
float Bar::PositionOf(ItemRarityKind rarity) const {
  const auto segment = Segment(static_cast<std::int32_t>(rarity));
  if (!segment || !_arrow || !_arrow->Parent()) return 0;
  const auto& place = segment->Object().Transform();
  const float x = _arrow->Parent()->Transform().InverseTransformPoint(place.WorldPosition()).x;
  const float w = place.IsRect() ? place.Size().x : 0;
  return Between(x - 0.4f * w, x + 0.4f * w);
}

void Bar::PlaceArrow(float x) {
  if (_arrow) _arrow->Transform().SetLocalPosition({x, 0, 0});
}

float Bar::ArrowX() const { return _arrow ? _arrow->Transform().LocalPosition().x : 0; }

// With None the arrow stays at 0 but is still shown. Recording the rarity matters later:
// AnimateArrow returns at once for the same one, so an arrow placed here doesn't sweep again when
// the chest is opened.
void Bar::SetArrowPosition(ItemRarityKind rarity) {
  PlaceArrow(0);
  if (rarity != ItemRarityKind::None) PlaceArrow(PositionOf(rarity));
  _currentRarity = rarity;
  if (_arrow) _arrow->SetActive(true);
}

// The tween is stopped first, or its next update would go on moving the arrow. Forgetting the
// rarity lets the next spin sweep even if it wins the same one.
void Bar::SetArrowIdle() {
  _arrowTween.Kill();
  if (_arrow) _arrow->SetActive(false);
  _currentRarity = ItemRarityKind::None;
}

// The rarity check makes repeated refreshes harmless: the sweep runs when the chest is bought, and
// the refresh after opening it, with the same rarity, leaves the arrow alone.
void Bar::AnimateArrow(float time, ItemRarityKind rarity) {
  if (rarity == _currentRarity) return;
  _currentSoundStep = 1;
  _soundRate = _soundSamplesCount > 0 ? time / _soundSamplesCount : time;
  PlaceArrow(0);
  // The sweep spans the parent's full width; without a sized parent the ends fall together at 0.
  const auto parent = _arrow ? _arrow->Parent() : engine::Handle<engine::SceneObject>();
  const float w = parent && parent->Transform().IsRect() ? parent->Transform().Size().x : 0;
  // Centre, left end, right end, left end, right end, then the rarity won.
  const std::array<float, 6> path{0, -w / 2, w / 2, -w / 2, w / 2, PositionOf(rarity)};
  // For a parent 200 wide and a final point of 30 the legs are 100, 200, 200, 200 and 70, so 770
  // in all.
  float length = 0;
  for (std::size_t i = 1; i < path.size(); ++i) length += std::abs(path[i] - path[i - 1]);
  if (_arrow) _arrow->SetActive(true);
  // The earlier sweep is ended before its handle is overwritten, so two tweens never pull at the
  // arrow.
  _arrowTween.Kill();
  _currentRarity = rarity;
  const auto self = engine::HandleOf(*this);
  // The path and its length are captured by value, which keeps the random end point fixed for the
  // whole sweep.
  _arrowTween = engine::Tweens::Value(Existence(), 0, 1, time, [self, path, length](float fraction) {
    if (!self) return;
    // Along the straight segments at an even speed.
    float left = fraction * length;
    // Starts as the last point, so a remainder left by rounding at the end of the sweep still
    // lands on the goal.
    float x = path.back();
    // Walks the legs, using up the distance covered. In the 770 example, half the time is 385: the
    // first two legs take 300, and 85 of the third, which runs from 100 to -100, puts the arrow at
    // 15.
    for (std::size_t i = 1; i < path.size(); ++i) {
      const float step = std::abs(path[i] - path[i - 1]);
      if (left <= step) {
        // A leg of no length takes its end point, which avoids dividing by zero.
        x = step > 0 ? path[i - 1] + (path[i] - path[i - 1]) * (left / step) : path[i];
        break;
      }
      left -= step;
    }
    self->PlaceArrow(x);
    // A click at each step of the sweep.
    if (self->_soundRate > 0 && fraction >= static_cast<float>(self->_currentSoundStep) * self->_soundRate) {
      ++self->_currentSoundStep;
      // With the default distribution of 0.1 the pitch varies between 0.9 and 1.1.
      Play(assets::AudioId::Click, self->_soundVolume,
           1 + Between(-self->_pitchDistribution, self->_pitchDistribution));
    }
  });
}

// ---- The chest's room.

using Room = GachaChestRoomController;

void Room::Describe(engine::Members<Room>& members) {
  members.Field("_animator", &Room::_animator)
      .ForCode()
      .Field("_chestRenderers", &Room::_chestRenderers)
      .Field("Camera", &Room::Camera)
      .Property("_fadeTime", &Room::_fadeTime)
      .ForCode()
      .Property("IsStarted", &Room::IsStarted)
      .ForCode()
      .Property("IsClicked", &Room::IsClicked)
      .Property("IsClosed", &Room::IsClosed)
      .ForCode()
      .Property("Slider", &Room::Slider)
      .ForCode();
}

// The field is set even when there is no animator, so IsStarted, IsClicked and IsClosed answer the
// same with or without one.
void Room::SetBool(const char* name, bool& field, bool value) {
  field = value;
  if (_animator && _animator->Controller()) _animator->SetBool(name, value);
}

// The slider scales a copy of the colour. _color keeps its full alpha, so repeated calls don't
// darken the glow step by step: alpha 0.8 with the slider at 0.5 gives 0.4 each time.
void Room::SetSlider(float value) {
  _slider = value;
  if (_chestRenderers) {
    engine::Color glow = _color;
    glow.a = _color.a * value;
    _chestRenderers->SetColor(glow);
  }
}

// Goes through SetSlider so that the new colour is drawn at once with the current glow strength.
void Room::SetColor(engine::Color color) {
  _color = color;
  SetSlider(_slider);
}

// Returns the room to its waiting look: the glow fades out from wherever it stands in half of
// _fadeTime, one second by default, and the three flags drop before the animator is sent back to
// its first state. The rebind is needed because the flags are bound properties.
void Room::ResetChest() {
  const auto self = engine::HandleOf(*this);
  engine::Tweens::Kill(self);
  engine::Tweens::Float(
      self, [self] { return self ? self->_slider : 0.0f; },
      [self](float value) {
        if (self) self->SetSlider(value);
      },
      0, _fadeTime * 0.5f);
  SetBool("start", _start, false);
  SetBool("click", _click, false);
  SetBool("close", _close, false);
  if (_animator && _animator->Controller()) _animator->Play("start");
  MakeBindReadyAndRebindAll();
}

// Brings up the glow and blends its colour over the same _fadeTime. The starting colour is
// captured once, so the blend runs evenly from it; reading _color at each step would bend the
// curve, since SetColor overwrites it.
void Room::BuyChect(ItemRarityKind rarity) {
  const engine::Color target = UIRoot::GetRarityColor(rarity);
  const engine::Color from = _color;
  const auto self = engine::HandleOf(*this);
  engine::Tweens::Kill(self);
  engine::Tweens::Float(
      self, [self] { return self ? self->_slider : 0.0f; },
      [self](float value) {
        if (self) self->SetSlider(value);
      },
      1, _fadeTime);
  engine::Tweens::Value(Existence(), 0, 1, _fadeTime, [self, from, target](float t) {
    if (self)
      self->SetColor({from.r + (target.r - from.r) * t, from.g + (target.g - from.g) * t,
                      from.b + (target.b - from.b) * t, from.a + (target.a - from.a) * t});
  });
  SetBool("start", _start, true);
  MakeBindReadyAndRebindAll();
}

// Leaves "start" as it is; IsClicked turns true and IsClosed false until ClaimChest.
void Room::OpenChest() {
  SetBool("click", _click, true);
  MakeBindReadyAndRebindAll();
}

// "click" stays set; the close flag alone turns IsClicked false and IsClosed true.
void Room::ClaimChest() {
  SetBool("close", _close, true);
  MakeBindReadyAndRebindAll();
}

// ---- The tab.

void GachaChestTab::Describe(engine::Members<GachaChestTab>& members) {
  members.Base<Tab>()
      .Field("_chestSceneTemplate", &GachaChestTab::_chestSceneTemplate)
      .Field("_rawImage", &GachaChestTab::_rawImage)
      .Field("_rarityBar", &GachaChestTab::_rarityBar)
      .Field("_chests", &GachaChestTab::_chests)
      .Field("_rewardContainers", &GachaChestTab::_rewardContainers)
      .Field("_rewardItemTemplateNoRarity", &GachaChestTab::_rewardItemTemplateNoRarity)
      .Field("_rewardItemTemplate", &GachaChestTab::_rewardItemTemplate)
      .Property("InfoDesc1", &GachaChestTab::InfoDesc1)
      .Property("TimerText", &GachaChestTab::TimerText)
      .Property("HasTimer", &GachaChestTab::HasTimer)
      .Property("GoldPriceForOpen", &GachaChestTab::GoldPriceForOpen)
      .Property("CurrentGachaState",
                [](const GachaChestTab& self) { return static_cast<std::int32_t>(self.CurrentGachaState()); })
      .Property("ButtonIsActive", &GachaChestTab::ButtonIsActive)
      .Action("OnFreeButtonClick", &GachaChestTab::OnFreeButtonClick)
      .Action("OnBuyButtonClick", &GachaChestTab::OnBuyButtonClick)
      .Action("OnOpenButtonClick", &GachaChestTab::OnOpenButtonClick)
      .Action("OnClaimButtonClick", &GachaChestTab::OnClaimButtonClick);
}

// Fetched from the player state at each use, so the tab holds no reference of its own to the
// manager.
ClientGachaChestManager& GachaChestTab::Chest() const { return State().GachaChestManager(); }

std::string GachaChestTab::InfoDesc1() const { return LocalizationTerms::Get("GachaChest_Desc"); }
std::string GachaChestTab::TimerText() const { return Chest().TimeToNewFreeChest(); }
std::string GachaChestTab::GoldPriceForOpen() const { return std::to_string(Chest().CostForOpenGachaChest()); }
GachaState GachaChestTab::CurrentGachaState() const { return Chest().CurrentGachaState(); }

// Order of showing: buttons on, room made if needed, listener attached, then a first refresh two
// frames later.
void GachaChestTab::ActivateCore(const std::any&) {
  ButtonIsActive = true;
  // The room is made when the window is opened, not when a popup over it closes.
  if (HistoryMovingForward() && !_chestController && _chestSceneTemplate && _rawImage) {
    auto room = engine::SceneCloner::Clone(*_chestSceneTemplate, _rawImage);
    room->Transform().SetLocalScale({1, 1, 1});
    room->SetActive(true);
    _chestController = room->GetComponent<GachaChestRoomController>();
  }
  // Heard on every showing, a return from a popup too: a refused spin's error must not leave the tab deaf.
  Chest().ListenGachaChestStateChanged(Activation(), [this] { RefreshState(false); });
  // On the game's routines: the tab's object is not yet active while its window opens.
  Game::RoutineProvider().StartRoutine(RefreshAfterTwoFrames(Activation()));
}

// The lifetime is taken by value, so the routine's frame owns a copy across the waits. It is
// checked before the tab is touched, because the showing may have ended in those two frames.
engine::Routine GachaChestTab::RefreshAfterTwoFrames(Lifetime showing) {
  co_await engine::NextFrame{};
  co_await engine::NextFrame{};
  if (!showing.IsTerminated()) RefreshState(true);
}

// Emptying the handle lets the next opening make a new room, since ActivateCore tests it.
void GachaChestTab::OnClose() {
  if (_chestController) _chestController->Object().Destroy();
  _chestController = {};
  Tab::OnClose();
}

void GachaChestTab::RefreshState(bool isInit) {
  // Spins count from 1 and markers from 0: spin 3 lights index 2, and spin 12 stays at index 9. A
  // spin of 0 gives -1, which lights none and greys them all.
  const std::int32_t current = std::min(kMarkers - 1, Chest().CurrentSpin() - 1);
  for (std::size_t i = 0; i < _chests.size(); ++i) {
    const auto& marker = _chests[i];
    if (!marker) continue;
    const auto at = static_cast<std::int32_t>(i);
    // The marker is made unready while its two values change, then rebinds once with both.
    marker->MakeBindUnready();
    marker->SetValue("IsActive", at == current);
    marker->SetValue("Color", at > current ? engine::Color{0.5f, 0.5f, 0.5f, 1} : engine::Color{1, 1, 1, 1});
    marker->MakeBindReadyAndRebindAll();
  }
  // Done before the switch, because the arrow set there takes its place from these segments.
  if (_rarityBar) _rarityBar->Init(Chest().ChansesForCurrentSpin());
  // Both buying states share one view; the state itself is exposed as a bound property.
  switch (CurrentGachaState()) {
    case GachaState::CanBuyForFree:
    case GachaState::CanBuyForGold: ResetChestView(); break;
    case GachaState::CanOpen: ShowBoughtChest(isInit); break;
    case GachaState::CanClaim: ShowOpenedChest(isInit); break;
  }
  MakeBindReadyAndRebindAll();
}

void GachaChestTab::ResetChestView() {
  if (_rarityBar) _rarityBar->SetArrowIdle();
  if (_chestController) _chestController->ResetChest();
  ClearLootSlots();
}

// A tab that is just being shown gets the arrow in place; a change while it is shown gets the
// two-second sweep.
void GachaChestTab::PointArrow(bool isInit) {
  if (!_rarityBar) return;
  const ItemRarityKind rarity = Chest().CurrentLootRarity();
  if (isInit) {
    _rarityBar->SetArrowPosition(rarity);
  } else {
    _rarityBar->AnimateArrow(kArrowSeconds, rarity);
  }
}

// Also runs when the tab is shown with a chest already bought. isInit reaches only the arrow, so
// the cards are dealt and the glow rises either way.
void GachaChestTab::ShowBoughtChest(bool isInit) {
  PointArrow(isInit);
  StartRoutine(ShowCategories());
  if (_chestController) _chestController->BuyChect(Chest().CurrentLootRarity());
}

void GachaChestTab::ShowOpenedChest(bool isInit) {
  PointArrow(isInit);
  if (_chestController) _chestController->OpenChest();
  StartRoutine(ShowLoot());
  Play(assets::AudioId::ChestOpen, 1, 0.7f);
}

void GachaChestTab::ClearLootSlots() {
  for (const auto& container : _rewardContainers) AnItemsPanel::ClearContainer(container);
}

// Shows as many slots as there are items: three items in five slots leave the last two hidden, and
// no loot hides all of them.
void GachaChestTab::EnableSlots() {
  const auto loot = Chest().CurrentLoot();
  const std::size_t count = loot ? loot->Items.size() : 0;
  for (std::size_t i = 0; i < _rewardContainers.size(); ++i)
    if (_rewardContainers[i]) _rewardContainers[i]->SetActive(i < count);
}

// Deals the bare cards one slot at a time. The slots are emptied first, so cards from an earlier
// deal don't stay underneath.
engine::Routine GachaChestTab::ShowCategories() {
  Play(assets::AudioId::Gold, 1, 0.7f);
  ClearLootSlots();
  EnableSlots();
  const auto loot = Chest().CurrentLoot();
  if (!loot || !_rewardItemTemplateNoRarity) co_return;
  // A copy, so that a change of the manager's loot during the waits can't alter the list being
  // walked.
  const auto items = loot->Items;
  // Stops at the shorter of the two lists; items beyond the last slot get no card.
  for (std::size_t index = 0; index < items.size() && index < _rewardContainers.size(); ++index) {
    if (items[index]) {
      if (auto card = AnItemsPanel::SpawnWidget(_rewardContainers[index], _rewardItemTemplateNoRarity, false)) {
        card->Init(*items[index], false);
        card->Object().SetActive(true);
        card->MakeBindReadyAndRebindAll();
      }
    }
    // Waits for a null item too, which keeps the rhythm even.
    co_await engine::WaitSeconds{kStepSeconds};
  }
}

// Swaps the cards in turn. Each slot is cleared only when its own card is due, so the bare cards
// dealt before stay visible until replaced.
engine::Routine GachaChestTab::ShowLoot() {
  EnableSlots();
  const auto loot = Chest().CurrentLoot();
  if (!loot) co_return;
  const auto items = loot->Items;
  for (std::size_t index = 0; index < items.size() && index < _rewardContainers.size(); ++index) {
    AnItemsPanel::ClearContainer(_rewardContainers[index]);
    // Read again for each card, after the waits, so the choice follows the manager's state at that
    // moment.
    const auto& cardTemplate = Chest().IsOpened() ? _rewardItemTemplate : _rewardItemTemplateNoRarity;
    if (items[index] && cardTemplate) {
      if (auto card = AnItemsPanel::SpawnWidget(_rewardContainers[index], cardTemplate, false)) {
        card->Init(*items[index], false);
        // Tied to the card's existence, so the handler goes when the slot is cleared. With A open,
        // a click on B finds B closed, sets A to closed and opens B. A second click on B first
        // sets B to its own state, which changes nothing, and then closes it.
        card->AddClick(card->Existence(), [this, card] {
          // One name preview open at a time.
          if (_previewedWidget) _previewedWidget->SetNamePreviewOpened(card->IsNamePreviewOpened());
          card->SetNamePreviewOpened(!card->IsNamePreviewOpened());
          _previewedWidget = card;
        });
        card->Object().SetActive(true);
        card->MakeBindReadyAndRebindAll();
      }
    }
    // Each card sounds a little higher: pitch 1 for the first, 1.3 for the fourth.
    Play(assets::AudioId::Gold, 1, 1 + 0.1f * static_cast<float>(index));
    co_await engine::WaitSeconds{kStepSeconds};
  }
}

void GachaChestTab::After(float seconds, std::function<void()> action) {
  // On the tab's existence: a popup over the tab (a refused spin's error) must not cancel the step.
  engine::Tweens::DelayedCall(Existence(), seconds, std::move(action));
}

// The flag is both the bound state of the buttons and the guard the click handlers test, so a
// click during the hold is dropped even if the view hasn't caught up.
void GachaChestTab::HoldButtons(float seconds) {
  ButtonIsActive = false;
  RaisePropertyChanged("ButtonIsActive");
  After(seconds, [this] {
    ButtonIsActive = true;
    RaisePropertyChanged("ButtonIsActive");
  });
}

// Free and paid spins take the same path; the manager gets the same call for both.
void GachaChestTab::OnFreeButtonClick() { OnBuyButtonClick(); }

void GachaChestTab::OnBuyButtonClick() {
  if (!ButtonIsActive) return;
  HoldButtons(1);
  Chest().BuyGachaChest();
}

// The room isn't touched here: its chest opens when the state change brings ShowOpenedChest, so no
// opening plays before the manager reports it.
void GachaChestTab::OnOpenButtonClick() {
  if (!ButtonIsActive) return;
  HoldButtons(1);
  Chest().OpenGachaChest();
}

// Here the room's chest closes at once and the claim follows a second later, leaving time for the
// closing to be seen. The two-second hold outlasts that delay, so a second click can't queue
// another claim before the first is sent.
void GachaChestTab::OnClaimButtonClick() {
  if (!ButtonIsActive) return;
  HoldButtons(2);
  if (_chestController) _chestController->ClaimChest();
  After(1, [this] { Chest().ClaimGachaChest(); });
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::GachaChestChanceProgress)
ORBISK_REGISTER_COMPONENT(orbisk::GachaChestRoomController)
ORBISK_REGISTER_COMPONENT(orbisk::GachaChestTab)
