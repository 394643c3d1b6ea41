// TreeComponent<T>: an items tab that places the cards of a tree (research, hero talents) in tiers and three columns,
// and tells where the connection lines between cards attach. Cards come from a pool of inactive copies of the card
// template in the items container.
#pragma once

#include <memory>
#include <vector>

#include "core/enum_names.h"
#include "engine/templates/template_pool_factory.h"
#include "ui/lists/an_items_tab.h"

namespace orbisk {

enum class TreeConnectionType {
  None = 0,
  OneToTree = 1,
  ThreeToOne = 2,
  Top = 3,
  OneToTwo = 4,
  TwoToOne = 5,
  TwoToThree = 6,
  TreeToTwo = 7,
  TwoToTwo = 8,
  TreeToTree = 9,
  Left = 10,
  Right = 11
};
ORBISK_ENUM_NAMES(TreeConnectionType, None, OneToTree, ThreeToOne, Top, OneToTwo, TwoToOne, TwoToThree, TreeToTwo,
                  TwoToTwo, TreeToTree, Left, Right)

template <class T>
  requires std::derived_from<T, engine::Component>
class TreeComponent : public AnItemsTab {
 public:
  static void Describe(engine::Members<TreeComponent>& members) {
    members.template Base<AnItemsTab>()
        .Field("_itemTemplate", &TreeComponent::_itemTemplate)
        .Field("_scrollContent", &TreeComponent::_scrollContent)
        .Property("_yStep", &TreeComponent::_yStep)
        .Property("_edgeOffset", &TreeComponent::_edgeOffset)
        .Property("_treeCardWidth", &TreeComponent::_treeCardWidth);
  }

  engine::Handle<T> _itemTemplate;
  engine::Handle<engine::SceneObject> _scrollContent;
  int _yStep = 0;
  int _edgeOffset = 0;
  int _treeCardWidth = 0;
  std::unique_ptr<engine::TemplatePoolFactory<T>> CardsPoolFactory;
  std::vector<engine::Handle<T>> Cards;

  void InitPoolFactory() {
    _itemTemplate->Object().SetActive(false);
    CardsPoolFactory = std::make_unique<engine::TemplatePoolFactory<T>>(_itemTemplate);
  }
  // A card from the pool, inactive until placed and shown by the screen.
  engine::Handle<T> PopCard() { return CardsPoolFactory->Instantiate(_itemsContainer); }

  // Column 1 is the left one, 3 the right one, any other the middle; tier 1 lies at y 0, each further one a step lower.
  void PlaceTreeItem(T& widget, int tier, int indexInTier) const {
    float anchorX = 0.5f, x = 0;
    if (indexInTier == 1) {
      anchorX = 0;
      x = static_cast<float>(_edgeOffset);
    } else if (indexInTier == 3) {
      anchorX = 1;
      x = -static_cast<float>(_edgeOffset);
    }
    auto& t = widget.Transform();
    t.SetAnchors({anchorX, 0.5f}, {anchorX, 0.5f});
    t.SetAnchoredPosition({x, static_cast<float>(_yStep * (1 - tier))});
  }

  Vector2 GetConnectionShiftPosition(const T& treeItem, TreeConnectionType connectionType) const {
    Vector3 local = treeItem.Transform().LocalPosition();
    // Whole units, as the rows themselves lie: an odd step puts the point on the lower unit.
    float halfStep = static_cast<float>(_yStep / 2);  // NOLINT(bugprone-integer-division)
    switch (connectionType) {
      case TreeConnectionType::Top: return {local.x, local.y + halfStep};
      case TreeConnectionType::Right: return {local.x + static_cast<float>(_treeCardWidth), local.y};
      case TreeConnectionType::Left: return {local.x - static_cast<float>(_treeCardWidth), local.y};
      default: return {0, local.y + halfStep};
    }
  }

  void SetScrollHeight(int visualLevelsAmount) {
    auto& t = _scrollContent->Transform();
    t.SetSizeDelta({t.SizeDelta().x, static_cast<float>(visualLevelsAmount * _yStep)});
  }

  // Every placed card back to the pool, hidden; Cards itself is the screen's to clear.
  void HideTreeChildren() {
    for (const auto& card : Cards) {
      if (!card) continue;
      card->Object().SetActive(false);
      if (CardsPoolFactory && CardsPoolFactory->IsInstantiated(card)) CardsPoolFactory->Release(card);
    }
  }

 protected:
  TreeComponent() = default;
  TreeComponent(const TreeComponent& other)
      : AnItemsTab(other),
        _itemTemplate(other._itemTemplate),
        _scrollContent(other._scrollContent),
        _yStep(other._yStep),
        _edgeOffset(other._edgeOffset),
        _treeCardWidth(other._treeCardWidth) {}
};

}  // namespace orbisk
