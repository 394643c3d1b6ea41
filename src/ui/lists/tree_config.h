// TreeConfig: the line templates of the trees (research and hero talents), one per connection shape. A shape without
// a template, and None, draws no line.
#pragma once

#include <map>

#include "engine/members/members.h"
#include "engine/scene/component.h"
#include "ui/lists/tree_connection_view.h"

namespace orbisk {

class TreeConfig : public engine::Component {
 public:
  static void Describe(engine::Members<TreeConfig>& members);

  engine::Handle<TreeConnectionView> TopConnection, LeftConnection, RightConnection, OneToTwoConnection,
      OneToThreeConnection, TwoToOneConnection, TwoToTwoConnection, TwoToThreeConnection, ThreeToOneConnection,
      ThreeToTwoConnection, ThreeToThreeConnection;

  engine::Handle<TreeConnectionView> GetConnectionTemplate(TreeConnectionType type);

 protected:
  void OnCreated() override;

 private:
  void Fill();

  std::map<TreeConnectionType, engine::Handle<TreeConnectionView>> _connectionTypes;
  bool _filled = false;
};

}  // namespace orbisk
