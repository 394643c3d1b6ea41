// IMailsItemsManager: the check mode of the report lists whose rows are recycled, as their panels bind it. The list
// keeps the checked reports itself (a recycled row shows another report), so a row asks it whether its report is
// checked and tells it when its box changes. Check mode starts with the first check and ends with Cancel; marking
// read and deleting act on the checked reports.
#pragma once

#include <string>

#include "core/ref.h"
#include "protocol/messages.h"

namespace orbisk {

class IMailsItemsManager {
 public:
  // Check mode is on.
  virtual bool ShowBottomPanel() const = 0;
  virtual void SetShowBottomPanel(bool show) = 0;
  // Every report of the list is checked; setting it checks or unchecks them all.
  virtual bool CheckAll() const = 0;
  virtual void SetCheckAll(bool value) = 0;
  // The reports listed, the load-more row not counted.
  virtual int CountInList() const = 0;
  // How many are checked, as decimal text.
  virtual std::string CheckedCount() const = 0;
  // A checked report is unread.
  virtual bool CanMarkAsRead() const = 0;
  // A report is checked.
  virtual bool CanRemove() const = 0;
  // A row's box changed for `target`.
  virtual void OnCheckChange(const Ref<ReportWrapperWithId>& target, bool isChecked) = 0;
  virtual bool ItemIsChecked(const Ref<ReportWrapperWithId>& target) const = 0;
  // The work behind CheckAll.
  virtual void SetCheckedAll(bool all) = 0;
  virtual void MarkAsRead() = 0;
  virtual void Remove() = 0;
  virtual void Cancel() = 0;

 protected:
  ~IMailsItemsManager() = default;
};

}  // namespace orbisk
