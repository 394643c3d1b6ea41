/*
 * Turns two typed numbers into a point the map view loads. Each edit goes through UpdateInfo,
 * which sets or clears the warning. Enter arrives in two steps: the field's submit records which
 * field it was, then the key listener reads that record and goes on to Y or moves. Move checks the
 * texts again, because it can also be run as a template action.
 */
#include "screens/kingdom/kingdom_move.h"

#include <charconv>
#include <utility>

#include "engine/input/event_system.h"
#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "map/view/map_root.h"
#include "map/view/map_view_manager.h"

namespace orbisk {

namespace {

// Both limits are inclusive: X 511 passes and 512 fails.
constexpr int kMaxX = 511;
constexpr int kMaxY = 1023;

// The result is a reference, so an unset field needs a lasting empty string to refer to; callers
// then treat it like an empty field.
const std::string& TextOf(const engine::Handle<engine::ui::InputField>& field) {
  static const std::string none;
  return field ? field->GetText() : none;
}

}  // namespace

void KingdomMoveByCoordinatesContent::Describe(engine::Members<KingdomMoveByCoordinatesContent>& members) {
  members.Base<PopupContent>()
      .Field("xPosition", &KingdomMoveByCoordinatesContent::xPosition)
      .Field("yPosition", &KingdomMoveByCoordinatesContent::yPosition)
      .Property("ShowWarning", &KingdomMoveByCoordinatesContent::ShowWarning,
                &KingdomMoveByCoordinatesContent::SetShowWarning)
      .Action("Move", &KingdomMoveByCoordinatesContent::Move);
}

bool KingdomMoveByCoordinatesContent::ValidatePosition(const std::string& text, int min, int max) {
  int value = 0;
  const auto* end = text.data() + text.size();
  // Parsing stops at the first character that is no digit, so `at == end` rejects "12a". A number
  // too large for int sets `error`, and "600" parses but fails the X limit of 511.
  const auto [at, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && at == end && !text.empty() && value >= min && value <= max;
}

bool KingdomMoveByCoordinatesContent::ValidatePositions(const std::string& x, const std::string& y) {
  return ValidatePosition(x, 0, kMaxX) && ValidatePosition(y, 0, kMaxY);
}

void KingdomMoveByCoordinatesContent::SetShowWarning(bool value) {
  if (_showWarning == value) return;
  _showWarning = value;
  RaisePropertyChanged("ShowWarning");
}

void KingdomMoveByCoordinatesContent::Show(const std::any& data) {
  for (auto* field : {&xPosition, &yPosition}) {
    if (!*field) continue;
    (*field)->SetTextWithoutNotify({});
    (*field)->onValueChanged.AddListener(Showing(), [this](const std::string&) { UpdateInfo(); });
  }
  if (xPosition) xPosition->onSubmit.AddListener(Showing(), [this](const std::string&) { _submittedInX = true; });
  if (yPosition) yPosition->onSubmit.AddListener(Showing(), [this](const std::string&) { _submittedInX = false; });
  // Drops a submission recorded in an earlier showing, which the first Enter of this one would
  // otherwise act on.
  _submittedInX.reset();
  engine::EventSystem::Of(Stage()).AddKeyListener(Showing(), [this](const engine::KeyEvent& key) { OnKey(key); });
  SetShowWarning(false);
  PopupContent::Show(data);
  UpdateInfo();
}

void KingdomMoveByCoordinatesContent::UpdateInfo() {
  // A half-filled pair is not judged; the warning keeps its state until both fields hold text.
  if (TextOf(xPosition).empty() || TextOf(yPosition).empty()) return;
  SetShowWarning(!ValidatePositions(TextOf(xPosition), TextOf(yPosition)));
}

void KingdomMoveByCoordinatesContent::OnKey(const engine::KeyEvent& key) {
  if (key.key != engine::keys::kReturn && key.key != engine::keys::kKeypadEnter) return;
  // Reading the record also clears it, so an Enter that no field submitted does nothing.
  const auto submitted = std::exchange(_submittedInX, std::nullopt);
  if (!submitted) return;
  // A held key repeats, and the focused field submits again at each repeat: only the press itself acts, and the
  // field that a repeat submitted keeps the focus that a submission gives up.
  if (!key.repeat) {
    OnEnter(*submitted);
    return;
  }
  if (const auto& field = *submitted ? xPosition : yPosition) field->Focus();
}

void KingdomMoveByCoordinatesContent::OnEnter(bool inX) {
  if (inX) {
    if (!TextOf(xPosition).empty() && yPosition) yPosition->Focus();
    return;
  }
  if (!TextOf(xPosition).empty() && !TextOf(yPosition).empty()) Move();
}

void KingdomMoveByCoordinatesContent::Move() {
  if (!AcceptsInput()) return;
  const auto& x = TextOf(xPosition);
  const auto& y = TextOf(yPosition);
  // Empty texts, which UpdateInfo passes over, are refused here. Past this check both texts are
  // whole numbers in range, so std::stoi below cannot throw.
  if (!ValidatePositions(x, y)) {
    SetShowWarning(true);
    return;
  }
  // The map root is found even while inactive; with none on the stage the popup still closes.
  auto root = engine::Stage::Current().FindObjectOfType<MapRoot>(engine::Inactive::Include);
  if (root && root->ViewManager()) root->ViewManager()->Load(MapPoint(std::stoi(x), std::stoi(y)));
  CloseSelf();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::KingdomMoveByCoordinatesContent)
