// The battles of the player's alliance members: a paged list, newest first, of their battle reports. Each row names
// the member, whether he attacked or defended and how it went, the enemy with his alliance and avatar, and when; a tap
// opens the report as an alliance member's (never marked read, not deletable). Opening the window starts from page 1
// with an empty cache; coming back to it from a report keeps the list.
#pragma once

#include <any>
#include <optional>

#include "core/ref.h"
#include "engine/render/color.h"
#include "engine/scene/handle.h"
#include "model/icons/icon_preloader.h"
#include "model/reports/report_wrapper_ex.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/lists/infinity_pager_tab.h"

namespace orbisk {

class Icon;
class Label;
class GenericAllianceBannerWidget;
class KitButton;

class Alliance_ClansmenBattleItem final : public BindableBehaviour {
 public:
  static void Describe(engine::Members<Alliance_ClansmenBattleItem>& members);

  Alliance_ClansmenBattleItem() = default;
  Alliance_ClansmenBattleItem(const Alliance_ClansmenBattleItem& other);

  engine::Handle<Icon> _imageStatusIcon;
  engine::Handle<Label> _textName;
  engine::Handle<Label> _textBattleStatus;
  engine::Handle<Label> _textEnemyName;
  engine::Handle<Label> _textEnemyAllianceName;
  engine::Handle<GenericAllianceBannerWidget> _enemyAllianceBanner;
  engine::Handle<Label> _textTime;
  engine::Handle<Label> _textDate;
  engine::Handle<Icon> _imageEnemyAvatar;
  engine::Handle<engine::SceneObject> _imageArrowAttack;
  engine::Handle<engine::SceneObject> _imageArrowDefence;
  engine::Handle<KitButton> _buttonOpen;
  engine::Color _colorSuccess{0, 1, 0, 1};
  engine::Color _colorFailed{1, 0, 0, 1};

  // `viewer` must outlive the row's use of it.
  void Init(const Ref<ReportWrapperWithId>& report, const ReportViewer& viewer);
  const Ref<ReportWrapper>& Report() const noexcept { return _report; }

 protected:
  bool ReadsPlayerState() const override { return true; }

 private:
  void Fill(const ReportViewer& viewer);

  Ref<ReportWrapper> _report;
};

class Alliance_ClansmensBattlesTab final : public AInfinityPagerTab<Alliance_ClansmenBattleItem> {
 public:
  static void Describe(engine::Members<Alliance_ClansmensBattlesTab>& members);

  Alliance_ClansmensBattlesTab() = default;
  Alliance_ClansmensBattlesTab(const Alliance_ClansmensBattlesTab& other) : AInfinityPagerTab(other) {}

  // The loader entry counts.
  bool _haveReports() const { return !_items.empty(); }
  // The first page on its way, and a list with nothing in it.
  bool ShowLoading() const { return _isLoading && _items.empty(); }
  bool NoReports() const { return !_isLoading && _items.empty(); }

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;
  void RequestData() override;
  void InitItem(Alliance_ClansmenBattleItem& item, int index) override;
  void InitLoader(PageLoader& loader) override;

 private:
  std::optional<IconPreloader> _icons;
  ReportViewer _viewer;
};

}  // namespace orbisk
