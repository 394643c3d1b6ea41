// TreeComponent<T>: an items tab that places the cards of a tree (research, hero talents) in tiers and three columns,
// and draws the line into a card from the row above with a copy of the tree's line of that shape. Cards come from a
// pool of inactive copies of the card template in the items container. The cards' names (their texts named
// "CardName") read at one size: a name wraps, a name too long for its lines shrinks, and the others follow it.
#pragma once

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/stage.h"
#include "engine/templates/scene_cloner.h"
#include "engine/templates/template_pool_factory.h"
#include "engine/text/text_layout.h"
#include "engine/ui/text.h"
#include "ui/lists/an_items_tab.h"
#include "ui/lists/tree_config.h"
#include "ui/lists/tree_connection_view.h"

namespace orbisk {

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
        .Property("_treeCardWidth", &TreeComponent::_treeCardWidth)
        .Field("_treeConfig", &TreeComponent::_treeConfig);
  }

  engine::Handle<T> _itemTemplate;
  engine::Handle<engine::SceneObject> _scrollContent;
  int _yStep = 0;
  int _edgeOffset = 0;
  int _treeCardWidth = 0;
  // The lines the tree copies; when empty, the first set of lines on the stage.
  engine::Handle<TreeConfig> _treeConfig;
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

  // A copy of the tree's line of `type` under the items container, drawn into `card` from the row above, unused and
  // unsatisfied; null for None and for a shape the lines lack. A line that spans the tree is as wide as the row.
  engine::Handle<TreeConnectionView> AddConnection(const T& card, TreeConnectionType type) {
    if (type == TreeConnectionType::None || !_itemsContainer) return {};
    auto config = _treeConfig ? _treeConfig : engine::Stage::Current().FindObjectOfType<TreeConfig>();
    const auto pattern = config ? config->GetConnectionTemplate(type) : engine::Handle<TreeConnectionView>();
    if (!pattern) return {};
    auto object = engine::SceneCloner::Clone(pattern->Object(), _itemsContainer);
    auto line = object->template GetComponent<TreeConnectionView>();
    line->Dispose();
    line->Used = true;
    auto& t = object->Transform();
    t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    const bool spansTree =
        type != TreeConnectionType::Top && type != TreeConnectionType::Left && type != TreeConnectionType::Right;
    const float gap = static_cast<float>(_yStep) - card.Transform().Size().y;
    const float width =
        spansTree ? _itemsContainer->Transform().Size().x - 2.0f * static_cast<float>(_edgeOffset) : t.Size().x;
    t.SetSizeDelta({width, std::max(gap, 8.0f)});
    t.SetAnchoredPosition(GetConnectionShiftPosition(card, type));
    object->SetActive(true);
    object->SetAsFirstSibling();
    return line;
  }

  // The tree hangs from the top of its content: tier 1 half a step below the top edge.
  void PlaceContainer() {
    if (_scrollContent) {
      auto& content = _scrollContent->Transform();
      content.SetAnchors({0, 1}, {1, 1});
      content.SetPivot({0.5f, 1});
      content.SetAnchoredPosition({0, 0});
    }
    if (!_itemsContainer) return;
    auto& container = _itemsContainer->Transform();
    container.SetAnchors({0, 1}, {1, 1});
    container.SetPivot({0.5f, 0.5f});
    container.SetSizeDelta({0, 0});
    container.SetAnchoredPosition({0, -static_cast<float>(_yStep) / 2});
  }

  void SetScrollHeight(int visualLevelsAmount) {
    auto& t = _scrollContent->Transform();
    t.SetSizeDelta({t.SizeDelta().x, static_cast<float>(visualLevelsAmount * _yStep)});
  }

  // Every placed card back to the pool, hidden, its name back at the size of the template's; Cards itself is the
  // screen's to clear.
  void HideTreeChildren() {
    const float size = NameSize();
    for (const auto& card : Cards) {
      if (!card) continue;
      card->Object().SetActive(false);
      if (size > 0)
        for (const auto& name : NamesOf(card->Object())) name->SetFontSize(size);
      if (CardsPoolFactory && CardsPoolFactory->IsInstantiated(card)) CardsPoolFactory->Release(card);
    }
  }

  // Each frame the shown names take the size of the smallest one as laid out. Names placed afresh, in other boxes
  // or with other texts are first laid out at the template's size again, so that each is measured on its own. A box
  // within a rounding error of the one seen is the same box: a row that squeezes a name lays it out a hair wider or
  // narrower as its size changes, and taking that for a new box would start the names over without end. While the
  // names settle the pass asks for the next frame, and once they have it changes nothing.
  void OnUpdate() override {
    std::vector<engine::Handle<engine::ui::Text>> names;
    std::vector<std::pair<std::string, Vector2>> shown;
    for (const auto& card : Cards) {
      if (!card || !card->Object().ActiveInHierarchy()) continue;
      for (auto& name : NamesOf(card->Object())) {
        if (name->GetText().empty()) continue;
        shown.emplace_back(name->GetText(), name->Transform().Size());
        names.push_back(std::move(name));
      }
    }
    if (!SameNames(shown, _namesShown)) {
      _namesShown = std::move(shown);
      if (const float size = NameSize(); size > 0)
        for (const auto& name : names) name->SetFontSize(size);
      Stage().WakeIn(0);
      return;
    }
    float smallest = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
      const auto layout = names[i]->CurrentLayout();
      if (!layout) return;
      smallest = i == 0 ? layout->FontSize() : std::min(smallest, layout->FontSize());
    }
    bool changed = false;
    for (const auto& name : names)
      if (name->FontSize() > smallest) {
        name->SetFontSize(smallest);
        changed = true;
      }
    if (changed) Stage().WakeIn(0);
  }

 protected:
  TreeComponent() = default;

  // A hidden card's too: the template is, and a card goes back to the pool hidden.
  static std::vector<engine::Handle<engine::ui::Text>> NamesOf(engine::SceneObject& card) {
    std::vector<engine::Handle<engine::ui::Text>> names;
    for (auto& text : card.GetComponentsInChildren<engine::ui::Text>(engine::Inactive::Include))
      if (text->Object().Name() == kNameText) names.push_back(std::move(text));
    return names;
  }
  // The size the card template gives its name.
  float NameSize() const {
    if (!_itemTemplate) return 0;
    const auto names = NamesOf(_itemTemplate->Object());
    return names.empty() ? 0 : names.front()->FontSize();
  }
  static constexpr std::string_view kNameText = "CardName";
  // The same texts in boxes no more than a rounding error apart.
  static bool SameNames(const std::vector<std::pair<std::string, Vector2>>& a,
                        const std::vector<std::pair<std::string, Vector2>>& b) {
    constexpr float kSameBox = 0.05f;
    return std::ranges::equal(a, b, [](const auto& x, const auto& y) {
      return x.first == y.first && std::abs(x.second.x - y.second.x) <= kSameBox &&
             std::abs(x.second.y - y.second.y) <= kSameBox;
    });
  }

  TreeComponent(const TreeComponent& other)
      : AnItemsTab(other),
        _itemTemplate(other._itemTemplate),
        _scrollContent(other._scrollContent),
        _yStep(other._yStep),
        _edgeOffset(other._edgeOffset),
        _treeCardWidth(other._treeCardWidth),
        _treeConfig(other._treeConfig) {}

 private:
  // The names last seen, with their boxes.
  std::vector<std::pair<std::string, Vector2>> _namesShown;
};

}  // namespace orbisk
