// The workshop's lists of the player's gems.
//
// Workshop_CacheTab, the gem stash: every gem to look at (a gem opens its information), or, opened by an equipment
// card for one of its slots, only the gems that fit it (of the slot's type, not rarer than the piece, of a kind the
// piece does not hold), a pick opening the gem's information with its insert button. Workshop_CacheStandaloneTab is
// the PC stash: every gem as a card with its bonuses, only to look at (the PC inserts in the piece's page).
//
// Workshop_RelicsFragments (not on the PC): the relic gems' fragments; a hundred of one kind fuse into its relic gem.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/enum_names.h"
#include "core/ref.h"
#include "engine/motion/particle_emitter.h"
#include "game/listener_list.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/lists/an_items_tab.h"
#include "ui/navigation/heroes_navigation.h"

namespace orbisk {

class GameDataStorage;
class GenericItemGemWidget;
class GenericItemWidget;

enum class CacheTabState : std::int32_t { Info = 0, InsertingGem = 1 };
ORBISK_ENUM_NAMES(CacheTabState, Info, InsertingGem)

class Workshop_CacheTab : public AnItemsTab {
 public:
  static void Describe(engine::Members<Workshop_CacheTab>& members);
  using Data = GemInsertData;

  Workshop_CacheTab() = default;
  Workshop_CacheTab(const Workshop_CacheTab& other) : AnItemsTab(other), _itemTemplate(other._itemTemplate) {}

  engine::Handle<GenericItemWidget> _itemTemplate;
  bool HaveItems = false;

  static bool OpenForInsert(const Data& openData);
  // All gems: the rarest first, then the most, then by id.
  static void SortForInfo(std::vector<Ref<InventoryItem>>& gems);
  // The gems that fit the insertion, the rarest first and then by id.
  static std::vector<Ref<InventoryItem>> ForInsertion(std::vector<Ref<InventoryItem>> gems, const Data& data);

  bool ShowMaxGemWarning() const noexcept { return _state == CacheTabState::InsertingGem; }
  bool ShowDuplicatesWarning() const noexcept { return _state == CacheTabState::InsertingGem; }
  const std::vector<Ref<InventoryItem>>& Listed() const noexcept { return _listed; }

  void ShowGemInfo(const Ref<InventoryItem>& item);

 protected:
  void ActivateCore(const std::any& data) override;
  void OnClose() override;
  bool ReadsPlayerState() const override { return true; }

  virtual void Renew();
  virtual void SetupItem(GenericItemWidget& widget, const Ref<InventoryItem>& item);

  std::vector<Ref<InventoryItem>> _listed;

 private:
  CacheTabState _state = CacheTabState::Info;
  std::optional<Data> _tabData;
};

class Workshop_CacheStandaloneTab : public Workshop_CacheTab {
 public:
  static void Describe(engine::Members<Workshop_CacheStandaloneTab>& members);

  Workshop_CacheStandaloneTab() = default;
  Workshop_CacheStandaloneTab(const Workshop_CacheStandaloneTab& other)
      : Workshop_CacheTab(other), _gemItemTemplate(other._gemItemTemplate) {}

  engine::Handle<GenericItemGemWidget> _gemItemTemplate;

 protected:
  void Renew() override;
};

class Workshop_RelicsFragments : public AnItemsTab {
 public:
  static void Describe(engine::Members<Workshop_RelicsFragments>& members);
  static constexpr std::uint64_t kFragmentsPerRelic = 100;

  Workshop_RelicsFragments() = default;
  Workshop_RelicsFragments(const Workshop_RelicsFragments& other)
      : AnItemsTab(other), _itemTemplate(other._itemTemplate), _onChangeEffect(other._onChangeEffect) {}

  engine::Handle<GenericItemWidget> _itemTemplate;
  engine::Handle<engine::ParticleEmitter> _onChangeEffect;
  bool IsCanFuse = false;
  bool IsHaveFirstFragment = false;
  bool IsHaveSecondFragment = false;
  // The list's empty state shows without fragments.
  bool HaveFragments = false;
  std::string currentfullId;
  Ref<InventoryItem> relicInventoryItem;
  Ref<InventoryItem> resultItem;

  // The relic gem a fragment makes: the fragment's id without its first eight characters ("Fragment").
  static std::string RelicOf(const std::string& fragmentId);

  // Every fragment card marks itself selected when the id raised is its own.
  void SubscribeCurrentSelectItem(const Lifetime& lifetime, std::function<void(const std::string&)> handler);

  std::string ResultItemName() const;
  IconPreloader::Sprite MaterialIcon(std::int32_t index) const;
  void FuseCurrentFragments();
  void ShowResultnfo();
  void SelectItem(const std::string& fragmentId);
  const std::vector<Ref<InventoryItem>>& Listed() const noexcept { return _listed; }

 protected:
  void ActivateCore(const std::any& data) override;
  void OnClose() override;
  bool ReadsPlayerState() const override { return true; }

  virtual void Renew();
  virtual void SetupItem(GenericItemWidget& widget, const Ref<InventoryItem>& item);

 private:
  void CheckActivefuseButton(const std::string& id);
  void RaiseCurrentSelectItem();

  ListenerList<std::string> _onChangeCurrentSelectItem{"Exception while telling the fragment chosen: {0}"};
  std::optional<LifetimeDefinition> _rows;
  std::vector<Ref<InventoryItem>> _listed;
};

}  // namespace orbisk
