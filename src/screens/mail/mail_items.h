// The rows of the mail's lists. Every row is an AMailItem: a check box (kept by the row, or by a list whose rows are
// recycled), a highlight for the row whose record the PC shows beside the list, the record's time and whether it is
// read, and a click that opens the record and then tells the list. Init sets a row up for a record afresh: it takes
// the given check state without telling anyone and drops the click listeners of the record it showed before.
//
// ReportItem is a battle report: its picture and caption by outcome, the place and the message. SystemReportItem is
// a system report: its caption and icon by kind and the description as plain text.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/ref.h"
#include "engine/scene/handle.h"
#include "model/icons/icon_kinds.h"
#include "model/icons/icon_preloader.h"
#include "model/text/rich_text.h"
#include "protocol/messages.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/tutorial/tutorial_value_object.h"

namespace orbisk {

namespace engine::ui {
class Image;
}
struct ReportViewer;

class AMailItem : public BindableBehaviour {
 public:
  static void Describe(engine::Members<AMailItem>& members);

  // The highlight shown on the active row.
  engine::Handle<engine::ui::Image> _animationImage;
  // Called after Checked changes; never empty.
  std::function<void(bool)> OnCheckedChanged = [](bool) {};

  bool Checked() const noexcept { return _checked; }
  // The same value again does nothing; another is stored, raised and handed to OnCheckedChanged.
  void SetChecked(bool value);

  virtual std::string Time_hh_mm() const = 0;
  virtual std::string Time_dd_mm_yyyy() const = 0;
  virtual bool IsRead() const = 0;
  virtual bool IsActive() const { return _isActive; }
  // True fades the highlight in (the row template hides it while the row is not chosen).
  virtual void SetIsActive(bool active);

  void Init(const std::any& data, bool isChecked, bool isActive);
  virtual void Setup(const std::any& data);
  // The concrete rows open their record first; the base tells the click listeners.
  virtual void OpenDetailInfo();

  void AddClick(std::function<void()> listener) { _click.push_back(std::move(listener)); }
  void ClearClick() { _click.clear(); }

 protected:
  AMailItem() = default;
  AMailItem(const AMailItem& other) : BindableBehaviour(other), _animationImage(other._animationImage) {}

 private:
  bool _checked = false;
  bool _isActive = false;
  std::vector<std::function<void()>> _click;
};

// What the two report rows share: the record, its time, whether it is read, and how it is opened.
class AReportItem : public AMailItem {
 public:
  static void Describe(engine::Members<AReportItem>& members) { members.Base<AMailItem>(); }

  const Ref<ReportWrapperWithId>& Report() const noexcept { return _report; }
  std::string Time_hh_mm() const override;
  std::string Time_dd_mm_yyyy() const override;
  bool IsRead() const override { return _report && _report->IsRead; }

  // The player and the game as the report accessors see them; set by the list before the rows are set up.
  void SetViewer(const ReportViewer* viewer) noexcept { _viewer = viewer; }
  // Opens the report (its own window on the phone).
  std::function<void(const Ref<ReportWrapperWithId>&)> OpenReport;

  void Setup(const std::any& data) override;

 protected:
  AReportItem() = default;
  AReportItem(const AReportItem& other) : AMailItem(other) {}

  Ref<ReportWrapperWithId> _report;
  const ReportViewer* _viewer = nullptr;
};

class ReportItem final : public AReportItem {
 public:
  static void Describe(engine::Members<ReportItem>& members);

  ReportItem() = default;
  ReportItem(const ReportItem& other) : AReportItem(other) {}

  ReportIconType IconType() const;
  std::string Type() const;
  IconPreloader::Sprite Icon() const;
  std::string Location() const;
  bool IsSuccess() const;
  std::string Message() const;

  void OpenDetailInfo() override;
};

class SystemReportItem final : public AReportItem, public ITutorialValueObject {
 public:
  static void Describe(engine::Members<SystemReportItem>& members);

  SystemReportItem() = default;
  SystemReportItem(const SystemReportItem& other) : AReportItem(other) {}

  std::string Type() const;
  IconPreloader::Sprite Icon() const;
  // The description without colours; the names and texts in it stay plain text.
  RichText MessageText() const;
  // The row itself, for the tutorial's pointers.
  std::any GetTutorialValue() const override { return this; }

  // When a list sets it, a click only hands it the record.
  std::function<void(const Ref<ReportWrapperWithId>&)> OpenAction;

  void OpenDetailInfo() override;
};

// The record a list entry holds, or none.
Ref<ReportWrapperWithId> ReportOf(const std::any& entry);

}  // namespace orbisk
