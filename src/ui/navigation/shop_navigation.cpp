#include "ui/navigation/shop_navigation.h"

#include "engine/scene/stage.h"
#include "ui/navigation/navigator.h"
#include "ui/ui_manager.h"

namespace orbisk {
namespace {

bool Open(const std::any& data) { return Navigator::Current().OpenTab(WindowId::PurchaseShopItems, 0, data); }

// The resource that the screen shown now serves; none when it serves another purpose.
ResourceType ShownResource() {
  auto manager = engine::Stage::Current().FindObjectOfType<UIManager>(engine::Inactive::Include);
  if (!manager || manager->History().empty()) return ResourceType::UnknownResource;
  const auto* page = std::any_cast<TabWindowHistoryData>(&manager->History().back().Data);
  const auto* resource = page ? std::any_cast<ResourceType>(&page->data) : nullptr;
  return resource ? *resource : ResourceType::UnknownResource;
}

}  // namespace

bool OpenItemShop(ShopKind shop) { return Open(shop); }
// Asking again for the resource on show already changes nothing.
bool OpenItemShop(ResourceType resource) { return resource != ShownResource() && Open(resource); }
bool OpenItemShop(const MissingItems& required) { return Open(required); }
bool OpenItemShop(BoostKind category) { return Open(category); }
bool OpenItemShop(const TimerId& timer) { return Open(timer); }
bool OpenItemShop(const MarchId& march) { return Open(march); }
bool OpenItemShop(const GemExtractData& gem) { return Open(gem); }

}  // namespace orbisk
