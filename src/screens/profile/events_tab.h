// The events screen: what the kingdom's calendar holds for the player. A pinned card for the running alliance-hall
// shield cycle, a card for each running kingdom boost and news item, then the ladders under the headers of the
// active, upcoming and ended groups (an empty group has no header). The screen is rebuilt from the calendar manager at
// each activation and at each calendar change while it shows. A boost card opens the event's info popup; a ladder
// card asks for the player's league in it and opens the ladder's window on its task tab.
#pragma once

#include <any>
#include <string>

#include "core/ref.h"
#include "engine/render/color.h"
#include "engine/scene/handle.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/lists/an_items_tab.h"
#include "ui/popup_content.h"

namespace orbisk {

class GenericBindableWidget;
class PlayerState;

namespace EventsText {
// A sprite name in underscore form: "_" before each capital that follows a lower-case letter or a digit, "-" as "_",
// all lower case ("ah_ShieldsUp_event" is ah_shields_up_event).
std::string UnderscoreForm(std::string_view name);
// The picture of a kingdom boost's, an invasion's or the shield cycle's card; none for any other kind.
IconPreloader::Sprite EventSprite(const CalendarItemData& item);
// The timer text from now to the item's finish.
std::string TimeToFinish(const CalendarItemData& item, const PlayerState& state);
}  // namespace EventsText

// A card of a running kingdom boost, invasion, news item or the shield cycle.
class Events_TabBoostItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<Events_TabBoostItem>& members);

  void Init(const Ref<CalendarItemData>& item);
  const Ref<CalendarItemData>& Item() const noexcept { return _item; }

  IconPreloader::Sprite EventIcon() const;
  std::string EventName() const;
  std::string EventDescription() const;
  std::string EventPercent() const;
  std::string EventTimer() const;
  std::int32_t EventKind() const { return _item ? static_cast<std::int32_t>(_item->Kind) : 0; }
  void OnItemClick_ShowEventInfo();

 protected:
  bool ReadsPlayerState() const override { return true; }

 private:
  Ref<CalendarItemData> _item;
};

// A ladder's card in its group: goal, participants, timer and what the group means.
class Events_TabItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<Events_TabItem>& members);

  void Init(const Ref<CalendarItemData>& item, LadderTimeKind timeKind);

  std::string EventName() const;
  std::string EventType() const;
  IconPreloader::Sprite EventIcon() const;
  std::string Timer() const;
  std::string CompetitionText() const;
  std::string ProgressText() const;
  bool ShowTimer() const noexcept { return _timeKind != LadderTimeKind::EndedLadder; }
  std::int32_t TaskType() const;
  std::int32_t TaskProgressKind() const noexcept { return static_cast<std::int32_t>(_timeKind); }
  void ShowDetailClick();

 protected:
  bool ReadsPlayerState() const override { return true; }

 private:
  Ref<CalendarItemData> _item;
  Ref<LadderId> _ladderId;
  LadderTimeKind _timeKind = LadderTimeKind::ActiveLadder;
};

class Events_Tab : public AnItemsTab {
 public:
  static void Describe(engine::Members<Events_Tab>& members);

  Events_Tab() = default;
  Events_Tab(const Events_Tab& other)
      : AnItemsTab(other),
        _boostItemTemplate(other._boostItemTemplate),
        _ladderItemTemplate(other._ladderItemTemplate),
        _categoryTemplate(other._categoryTemplate),
        _shieldItem(other._shieldItem),
        _shieldPlaceholder(other._shieldPlaceholder) {}

  engine::Handle<Events_TabBoostItem> _boostItemTemplate;
  engine::Handle<Events_TabItem> _ladderItemTemplate;
  engine::Handle<GenericBindableWidget> _categoryTemplate;
  engine::Handle<Events_TabBoostItem> _shieldItem;
  engine::Handle<engine::SceneObject> _shieldPlaceholder;

  engine::Color ShadowColor() const;
  // Cards and headers in the list, for the journeys.
  int CardCount() const noexcept { return _cards; }
  bool IsEmpty() const noexcept { return _cards == 0 && !ShowsShield(); }
  bool ShowsShield() const;

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;

 private:
  void Rebuild();
  void OnScrolled();

  int _cards = 0;
};

// The info popup of a kingdom boost, an invasion or the shield cycle; opened only with a calendar item.
class EventInfoPopupContent : public PopupContent {
 public:
  static void Describe(engine::Members<EventInfoPopupContent>& members);

  void Open(const std::any& data) override;

  IconPreloader::Sprite EventInfoSprite() const noexcept { return _sprite; }
  const std::string& EventInfoTitle() const noexcept { return _title; }
  const std::string& EventInfoDescription() const noexcept { return _description; }
  const std::string& EventInfoDescriptionShort() const noexcept { return _descriptionShort; }
  std::string EventInfoTimer() const;

 protected:
  bool ReadsPlayerState() const override { return true; }

 private:
  Ref<CalendarItemData> _item;
  IconPreloader::Sprite _sprite = nullptr;
  std::string _title, _description, _descriptionShort;
};

}  // namespace orbisk
