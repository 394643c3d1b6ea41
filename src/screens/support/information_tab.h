// InformationTab: the page of the game's rules, the only tab of its window.
#pragma once

#include <string>

#include "ui/tab.h"

namespace orbisk {

class InformationTab : public Tab {
 public:
  static void Describe(engine::Members<InformationTab>& members);

  static std::string Text();

 protected:
  void ActivateCore(const std::any& data) override;
};

}  // namespace orbisk
