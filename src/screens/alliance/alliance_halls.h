// The alliance halls: the list of every hall with its holder, and a hall's window: its information (picture, bonus,
// descriptions, holder, the way there), and, for the members of the alliance that holds it, its resources (the
// storage, the tax with its cooldown, the convoys on their way and the sending of resources) and its reinforcements
// (each stationed army numbered, its sender, and the troops and hero it holds on a tap).
#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/lifetime.h"
#include "core/ref.h"
#include "core/time_span.h"
#include "engine/scene/handle.h"
#include "engine/scene/vector_math.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/lists/an_items_tab.h"
#include "ui/lists/content_filler.h"
#include "ui/tab.h"

namespace orbisk {

// These five types appear below only as the argument of engine::Handle, so their names are enough
// here. A source file that calls into one of them through its handle has to include that type's
// own header.
class BoostItemWidget;
class GenericAllianceBannerWidget;
class GenericBindableWidget;
class InfiniteScroll;
class MarchItem;
class SmartSlider;

namespace AllianceHallEx {

// The hall's window on its information tab.
void ShowInfo(const Ref<AllianceHallInfoCropped>& hall);

}  // namespace AllianceHallEx

// One row of the hall list. It holds nothing until Init gives it a hall, and its getters are what
// the row's view reads.
class AllianceHallListTabItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<AllianceHallListTabItem>& members);

  void Init(const Ref<AllianceHallInfoCropped>& info);

  IconPreloader::Sprite BackgroundImage() const;
  std::string HallName() const;
  // False both before Init, while _info is still null, and for a hall whose CapturedBy is empty,
  // so a caller needs no null check of its own.
  bool IsCaptured() const { return _info && _info->CapturedBy; }
  Ref<AllianceBanner> AllianceBanner() const;
  std::string AllianceName() const;
  // The namespace has to be written out: inside the class the plain name ShowInfo finds this
  // method, which takes no argument, and hides the free function.
  void ShowInfo() { AllianceHallEx::ShowInfo(_info); }

  const Ref<AllianceHallInfoCropped>& Info() const noexcept { return _info; }

 private:
  Ref<AllianceHallInfoCropped> _info;
};

// The tab is its own content filler: whatever lays out the rows asks it for their number, their
// type and the object for an index, all resting on _allianceHalls. With 12 halls GetItemCount
// gives 12, so the valid indices are 0 to 11.
class AllianceHallListTab : public Tab, public IContentFiller {
 public:
  static void Describe(engine::Members<AllianceHallListTab>& members);

  AllianceHallListTab() = default;
  // Copies the base and the two scene handles only. The hall list of the copy starts empty and has
  // to be filled again. Declaring this constructor also removes the implicit default one, hence
  // the line above it.
  AllianceHallListTab(const AllianceHallListTab& other)
      : Tab(other), _infiniteScroll(other._infiniteScroll), _itemTemplate(other._itemTemplate) {}

  engine::Handle<InfiniteScroll> _infiniteScroll;
  engine::Handle<AllianceHallListTabItem> _itemTemplate;

  // Before the halls have come at start-up.
  bool ShowLoading() const;
  // Loading takes precedence: an empty list counts as "no halls" only once ShowLoading is false,
  // so the two states never show together.
  bool ShowEmpty() const { return !ShowLoading() && _allianceHalls.empty(); }
  // A reference to the tab's own list, not a snapshot: a later ShowHalls changes what the caller
  // sees, so copy it to keep it.
  const std::vector<Ref<AllianceHallEssentialInfo>>& Halls() const noexcept { return _allianceHalls; }
  // Stands in for the manager's list (the speed check's long list).
  void ShowHalls(std::vector<Ref<AllianceHallEssentialInfo>> halls);

  engine::Handle<engine::SceneObject> GetListItem(int index, int itemType,
                                                  const engine::Handle<engine::SceneObject>& view) override;
  int GetItemCount() override { return static_cast<int>(_allianceHalls.size()); }
  // A single row type, so every index can be served from the same template.
  int GetItemType(int) override { return 0; }

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;

 private:
  void Refresh();

  std::vector<Ref<AllianceHallEssentialInfo>> _allianceHalls;
};

class AllianceHallInfoTab : public Tab {
 public:
  static void Describe(engine::Members<AllianceHallInfoTab>& members);

  AllianceHallInfoTab() = default;
  AllianceHallInfoTab(const AllianceHallInfoTab& other)
      : Tab(other), _boostPanel(other._boostPanel), _allianceBannerWidget(other._allianceBannerWidget) {}

  engine::Handle<BoostItemWidget> _boostPanel;
  engine::Handle<GenericAllianceBannerWidget> _allianceBannerWidget;

  static void Open(const Ref<AllianceHallInfoCropped>& info);

  IconPreloader::Sprite HallBackgroundImage() const;
  // Both links are tested, so a tab without a hall and a hall without an alliance each count as
  // not captured.
  bool IsCaptured() const { return _ahInfoCropped && _ahInfoCropped->AllianceInfoCropped; }
  std::string HallName() const;
  std::string Location() const;
  std::string HallDescription() const;
  std::string HallCommonDescription() const;
  std::string AllianceName() const;
  Ref<AllianceBanner> AllianceBanner() const;
  void GotoCoordinate();
  // The holder's window, as a tap on its banner opens it.
  void ShowHolder();
  // The hall's own marker, "ah_tab_" and its id: the hall the window is opened with, before the tab first shows it.
  std::string GetIconKey() const override;

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;

 private:
  Ref<AllianceHallInfoCropped> _ahInfoCropped;
};

// The hall of a tab's data, as the window was opened with it.
Ref<AllianceHallInfoCropped> HallOfData(const std::any& data);

// The storage and the convoys have separate flags, _storageKnown and _convoysLoading, so one part
// can be shown while the other is still awaited. The two alerts then decide which panels and how
// much top space remain.
class AllianceHallResourcesTab : public AnItemsTab {
 public:
  static void Describe(engine::Members<AllianceHallResourcesTab>& members);

  AllianceHallResourcesTab() = default;
  AllianceHallResourcesTab(const AllianceHallResourcesTab& other)
      : AnItemsTab(other),
        _resourcesWidgets(other._resourcesWidgets),
        _smartSlider(other._smartSlider),
        _convoyTemplate(other._convoyTemplate),
        _minTax(other._minTax) {}

  std::vector<engine::Handle<GenericBindableWidget>> _resourcesWidgets;
  engine::Handle<SmartSlider> _smartSlider;
  engine::Handle<MarchItem> _convoyTemplate;
  engine::Handle<engine::SceneObject> _convoysContainer;
  std::int32_t _minTax = 0;

  // Takes the window's data because the answer may be needed before activation; being const, it
  // cannot set _info for later use.
  bool AvailableToShow(const std::any& data) const override;

  std::string TaxValue() const;
  std::string TaxMaxValue() const;
  bool CanMakeResourcesAction() const;
  bool ShowSetTaxButton() const;
  bool ShowTaxCooldown() const;
  std::string TaxCooldownTimer() const;
  std::int32_t SliderValue() const noexcept { return _currentTax; }
  bool IsSliderInteractable() const;
  bool ShowSendResourcesButton() const;
  bool ShowPunishedAlert() const;
  bool ShowShieldsAlert() const { return !CanMakeResourcesAction(); }
  // True only when neither alert is up, since ShowShieldsAlert is the exact opposite of
  // CanMakeResourcesAction. If the action is possible but the punished alert shows, the result is
  // false.
  bool NeedTopSpace() const { return !ShowPunishedAlert() && CanMakeResourcesAction(); }
  // The punished alert hides the panel even when convoys are in the list.
  bool ShowConvoysPanel() const { return !_convoysList.empty() && !ShowPunishedAlert(); }
  bool HasResources() const;
  // The storage is on its way.
  bool ShowLoading() const { return !_storageKnown; }
  // Needs _storageKnown, or a storage not yet received would look like an empty one. Unknown gives
  // loading, known without resources gives empty, and known with resources gives neither.
  bool ShowEmpty() const { return _storageKnown && !HasResources(); }
  bool ConvoysLoading() const noexcept { return _convoysLoading; }

  void OnSetTaxClick();
  void OnSendResourcesClick();
  // The slider's value arrives as unsigned 64-bit while the tax is held in 32 signed bits, so it
  // keeps its value in _currentTax only up to 2147483647.
  void OnSliderValueChanged(std::uint64_t value);

  bool IsTaxTimerOver() const noexcept { return _isTaxTimerOver; }
  bool IsConvoyAvailable() const noexcept { return _isConvoyAvailable; }
  std::int32_t CurrentTax() const noexcept { return _currentTax; }
  const std::vector<Ref<MarchInfo>>& Convoys() const noexcept { return _convoysList; }
  const Ref<AllianceHallEssentialInfo>& Hall() const noexcept { return _info; }

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;

 private:
  bool Allowed(AllianceManagementActionType action) const;
  void ReadResources();
  void ShowResources(const Ref<LootBag>& storage);
  void OnTaxChanged();
  void RequestConvoys();
  void RaiseTaxState();

  Ref<AllianceHallEssentialInfo> _info;
  // SliderValue and CurrentTax both return this field, so a change to it moves what the slider is
  // told as well. Unlike _minTax, neither it nor _maxTax is carried over by the copy constructor;
  // both start at 0 in a copy.
  std::int32_t _currentTax = 0;
  std::int32_t _maxTax = 0;
  std::int64_t _lastTimeTax = 0;
  TimeSpan _taxChangeCooldown;
  // Starts false, so until it is set the tax timer counts as still running.
  bool _isTaxTimerOver = false;
  bool _isConvoyAvailable = false;
  bool _storageKnown = false;
  bool _convoysLoading = false;
  std::vector<Ref<InventoryItem>> _resourcesList;
  std::vector<Ref<MarchInfo>> _convoysList;
};

// A row with two states, closed and opened, kept in _isDetailedViewOpened. The hero and troop
// lines come from their own templates and belong to the container.
class AllianceHallReinforcementTabItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<AllianceHallReinforcementTabItem>& members);

  AllianceHallReinforcementTabItem() = default;
  // Only the scene handles are taken over. The copy starts closed, with no entry, number 0 and an
  // empty _request, so it does not share a request with the row it was made from.
  AllianceHallReinforcementTabItem(const AllianceHallReinforcementTabItem& other)
      : BindableBehaviour(other),
        _armyInfoContainer(other._armyInfoContainer),
        _heroLineTemplate(other._heroLineTemplate),
        _troopLineTemplate(other._troopLineTemplate) {}

  engine::Handle<engine::SceneObject> _armyInfoContainer;
  engine::Handle<GenericBindableWidget> _heroLineTemplate;
  engine::Handle<GenericBindableWidget> _troopLineTemplate;

  void Init(const Ref<AHReinforcementEntry>& entry, std::int32_t number);

  std::string Number() const { return std::to_string(_numberInOrder); }
  const Ref<UserInfoCropped>& UserInfo() const noexcept { return _userInfo; }
  bool HasUserInfo() const { return static_cast<bool>(_userInfo); }
  std::string UserName() const;
  IconPreloader::Sprite UserAvatar() const;
  std::string ArmyCount() const;
  bool IsDetailedViewOpened() const noexcept { return _isDetailedViewOpened; }
  // Despite its name this returns a rotation, not a yes or no, so it can only be bound to
  // something that takes a quaternion.
  engine::Quaternion IsRestored() const;
  void ShowUserInfo() {}
  void OnItemClick();

 private:
  void FillDetails();

  Ref<AHReinforcementEntry> _entry;
  Ref<UserInfoCropped> _userInfo;
  Ref<ArmyState> _army;
  Ref<HeroInfo> _heroInfo;
  std::int32_t _numberInOrder = 0;
  bool _isDetailedViewOpened = false;
  // Empty while the row has no request of its own; the optional lets a row exist without creating
  // a lifetime.
  std::optional<LifetimeDefinition> _request;
};

class AllianceHallReinforcementTab : public AnItemsTab {
 public:
  static void Describe(engine::Members<AllianceHallReinforcementTab>& members);

  AllianceHallReinforcementTab() = default;
  AllianceHallReinforcementTab(const AllianceHallReinforcementTab& other)
      : AnItemsTab(other), _itemTemplate(other._itemTemplate) {}

  engine::Handle<AllianceHallReinforcementTabItem> _itemTemplate;

  bool AvailableToShow(const std::any& data) const override;

  Ref<AllianceBanner> AllianceBanner() const;
  std::string AllianceName() const;
  std::string ArmyCount() const;
  // Goes by _armyCount, whereas ShowEmpty goes by the rows in _items; code that changes one has to
  // keep the other in step.
  bool HasArmy() const noexcept { return _armyCount != 0; }
  bool ShowSendReinforcement() const;
  bool ShowLoading() const noexcept { return !_known; }
  // An empty _items means "no reinforcements" only after _known is set; before that the same empty
  // list shows as loading.
  bool ShowEmpty() const noexcept { return _known && _items.empty(); }
  void SendReinforcement();

  const std::vector<Ref<AHReinforcementEntry>>& Items() const noexcept { return _items; }

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;

 private:
  void ShowReinforcements(const std::vector<Ref<AHReinforcementEntry>>& list);

  Ref<AllianceHallEssentialInfo> _info;
  std::vector<Ref<AHReinforcementEntry>> _items;
  std::uint64_t _armyCount = 0;
  bool _known = false;
};

}  // namespace orbisk
