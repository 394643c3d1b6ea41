/*
 * Turns the counselor's active task kinds into the entries of a popup. One table, looked up by the
 * numeric value of the kind, supplies the icon, the text key and the optional target window, and
 * the free functions read it through Of, so a kind outside the table ends in an empty or null
 * answer. CounselorTasksContent subscribes to the manager when shown, then rebuilds its entries at
 * once and again at each change of the list. The count of entries built decides whether the popup
 * reports itself empty.
 */
#include "screens/profile/counselor_tasks.h"

#include <array>
#include <map>
#include <optional>
#include <utility>

#include "engine/scene/stage.h"
#include "engine/templates/component_members.h"
#include "model/localization/localization_terms.h"
#include "state/player_state.h"
#include "ui/binding/generic_bindable_widget.h"
#include "ui/lists/an_items_panel.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

// One row of the table. The description is a localization key, resolved on each request, not text
// to show.
struct Presentation {
  const char* icon;
  const char* description;
  // The window and tab of the button; none without a button.
  std::optional<std::pair<WindowId, std::size_t>> target;
};

// A row belongs to the kind whose numeric value equals its position, so the order here must follow
// CounselorTaskKind. Value 8, for example, gives the forge materials row, which opens tab 1 of the
// Forge. A row too few would still compile and leave null strings in the last place.
const std::array<Presentation, 13>& Table() {
  static const std::array<Presentation, 13> table = {{
      {"11_clan_list", "CounselorTaskAlliance_Desc", std::pair{WindowId::AllianceCreate, std::size_t{1}}},
      {"2_items_resources", "CounselorTaskBuilding_Desc", std::nullopt},
      {"21_academy_research", "CounselorTaskResearch_Desc", std::pair{WindowId::Academy, std::size_t{1}}},
      {"37_marsh_force", "CounselorTaskMarches_Desc", std::nullopt},
      {"5_items_warriors", "CounselorTaskMonsters_Desc", std::nullopt},
      {"22_hero_skills_main", "CounselorTaskHero_Desc", std::pair{WindowId::HeroHouseWide, std::size_t{1}}},
      {"18_barrack_training", "CounselorTaskArmy_Desc", std::pair{WindowId::BarracksWide, std::size_t{1}}},
      {"18_barrack_training", "CounselorTaskBeast_Desc", std::pair{WindowId::Menagerie, std::size_t{1}}},
      {"34_forge_materials", "CounselorTaskForgeCombine_Desc", std::pair{WindowId::Forge, std::size_t{1}}},
      {"35_forge_craft", "CounselorTaskForgeCraft_Desc", std::pair{WindowId::Forge, std::size_t{2}}},
      {"24_workshop_combine", "CounselorTaskWorkshopFuse_Desc", std::pair{WindowId::Workshop, std::size_t{1}}},
      {"25_workshop_fuse_gems", "CounselorTaskWorkshopInsert_Desc", std::pair{WindowId::Workshop, std::size_t{3}}},
      {"40_citadel_statistics", "CounselorTaskTournament_Desc", std::pair{WindowId::Events, std::size_t{0}}},
  }};
  return table;
}

// Negative values are rejected before the cast to an unsigned index. The pointer leads into a
// static table, so it may be kept.
const Presentation* Of(CounselorTaskKind kind) {
  const auto index = static_cast<std::int32_t>(kind);
  return index >= 0 && index < static_cast<std::int32_t>(Table().size()) ? &Table()[static_cast<std::size_t>(index)]
                                                                         : nullptr;
}

}  // namespace

std::string CounselorTaskKindEx::IconName(CounselorTaskKind kind) {
  const auto* row = Of(kind);
  return row ? row->icon : std::string();
}

// An unknown kind has an empty name and gives no sprite, without a request to the icon service.
IconPreloader::Sprite CounselorTaskKindEx::LoadIcon(CounselorTaskKind kind) {
  const std::string name = IconName(kind);
  return name.empty() ? nullptr : WidgetServices::Icons().LoadExternalSprite(name);
}

std::string CounselorTaskKindEx::GetLocalizedDesc(CounselorTaskKind kind) {
  const auto* row = Of(kind);
  return row ? LocalizationTerms::Get(row->description) : std::string();
}

// The returned pointer stays valid while more kinds are added, because a std::map doesn't move its
// nodes. Kinds without a target leave before the map is touched, so the map holds no empty
// actions.
const std::function<void()>* CounselorTaskKindEx::GetButtonAction(CounselorTaskKind kind) {
  const auto* row = Of(kind);
  if (!row || !row->target) return nullptr;
  static std::map<CounselorTaskKind, std::function<void()>> actions;
  auto [it, made] = actions.try_emplace(kind);
  if (made) {
    const auto [window, tab] = *row->target;
    it->second = [window, tab] {
      // The step back comes before the new window opens, so that it applies to the popup and not
      // to the window just opened. The manager is looked up at the click, not when the action is
      // made.
      if (auto manager = engine::Stage::Current().FindObjectOfType<UIManager>(engine::Inactive::Include))
        manager->Back();
      WidgetServices::OpenTab(window, tab, {});
    };
  }
  return &it->second;
}

bool CounselorTaskKindEx::IsGoldButton(CounselorTaskKind kind) { return kind == CounselorTaskKind::Alliance; }

void CounselorTasksContent::Describe(engine::Members<CounselorTasksContent>& members) {
  members.Base<PopupContent>()
      .Field("_itemsContainer", &CounselorTasksContent::_itemsContainer)
      .Field("_itemTemplate", &CounselorTasksContent::_itemTemplate)
      .Property("IsEmpty", &CounselorTasksContent::IsEmpty);
}

void CounselorTasksContent::Show(const std::any& data) {
  // The list follows the manager for as long as this showing lasts, and no longer.
  State().CounselorManager().ListernOnTasksListChanged(Showing(), [this] { FillList(); });
  // Filled before the base class shows the popup, so the entry count behind IsEmpty is already
  // current.
  FillList();
  PopupContent::Show(data);
}

void CounselorTasksContent::FillList() {
  // Reset before the early return, so that a missing container or template leaves the popup
  // reporting itself empty.
  _count = 0;
  if (!_itemsContainer || !_itemTemplate) return;
  AnItemsPanel::ClearContainer(_itemsContainer);
  for (const CounselorTaskKind kind : State().CounselorManager().ActiveTasksList()) {
    auto entry = AnItemsPanel::SpawnWidget(_itemsContainer, _itemTemplate, true);
    if (!entry) continue;
    entry->Object().SetName(std::string(EnumName(kind)));
    entry->SetValue("Icon", CounselorTaskKindEx::IconName(kind));
    entry->SetValue("Desc", CounselorTaskKindEx::GetLocalizedDesc(kind));
    const auto* action = CounselorTaskKindEx::GetButtonAction(kind);
    // The same pointer decides both values: a kind without an action gets a hidden button and an
    // empty function in its place.
    entry->SetValue("ButtonIsVisible", action != nullptr);
    entry->SetValue("ButtonAction", action ? *action : std::function<void()>{});
    entry->SetValue("IsGoldButton", CounselorTaskKindEx::IsGoldButton(kind));
    entry->MakeBindReadyAndRebindAll();
    // Counted only after a successful spawn, so entries that could not be made don't hide the
    // empty state.
    ++_count;
  }
  RebindAll();
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::CounselorTasksContent)
