// FreeShieldPopupContent: the free shield of the city, switched on once per cooldown: how long a shield lasts and how
// long the cooldown runs, the cooldown left, and the time left on a shield that runs now. A refused switch shows the
// reply's error and leaves the popup open; the new activation time comes by push.
//
// MaintenanceChestContent: the prize chest of a server maintenance, opened on the server as the popup shows; it lists
// what the chest held, and closes by itself when the reply holds nothing.
#pragma once

#include <any>
#include <string>
#include <vector>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "protocol/messages.h"
#include "ui/popup_content.h"

namespace orbisk {

class GenericItemWidget;

class FreeShieldPopupContent : public PopupContent {
 public:
  static void Describe(engine::Members<FreeShieldPopupContent>& members);

  bool CanApplyShield() const;
  std::string TextDescription1() const;
  std::string TextDescription2() const;
  std::string ShieldTimer() const;
  bool CooldownRuns() const { return !CanApplyShield(); }
  bool HaveActiveShield() const noexcept { return true; }
  std::string ActiveShieldTimer() const;
  void ApplyShield();

 protected:
  void Show(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }
};

class MaintenanceChestContent : public PopupContent {
 public:
  static void Describe(engine::Members<MaintenanceChestContent>& members);

  MaintenanceChestContent() = default;
  MaintenanceChestContent(const MaintenanceChestContent& other)
      : PopupContent(other), _itemTemplate(other._itemTemplate), _itemsContainer(other._itemsContainer) {}

  engine::Handle<GenericItemWidget> _itemTemplate;
  engine::Handle<engine::SceneObject> _itemsContainer;
  std::vector<Ref<InventoryItem>> reward;

  bool IsLoading() const noexcept { return _loading; }
  void ClosePopup();

 protected:
  void Show(const std::any& data) override;

 private:
  void OnOpened(const Ref<LootAck>& reply);

  bool _loading = false;
};

}  // namespace orbisk
