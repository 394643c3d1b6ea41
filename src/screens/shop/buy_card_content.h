// BuyCardContent: offers the one card that an action needs (changing the hero, demolishing at once, a joint
// attack's slot) when the player owns none. The card's own flows buy it; in buy-and-use mode using it is the
// opener's action, which the popup runs and then closes. A refused purchase keeps the popup open and shows why.
#pragma once

#include <functional>

#include "protocol/city/item_id.h"
#include "protocol/messages.h"
#include "ui/navigation/shop_navigation.h"
#include "ui/popup_content.h"

namespace orbisk {

class GenericItemWidget;

class BuyCardContent : public PopupContent {
 public:
  static void Describe(engine::Members<BuyCardContent>& members);

  using Data = BuyCardData;

  engine::Handle<GenericItemWidget> _itemCardWidget;

 protected:
  void Show(const std::any& data) override;
  bool ReadsPlayerState() const override { return true; }

 private:
  Data _data;
};

}  // namespace orbisk
