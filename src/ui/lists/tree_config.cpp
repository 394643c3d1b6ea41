/*
 * Gathers the line template fields into a map keyed by connection shape, from which
 * GetConnectionTemplate answers. The map is built once, by OnCreated or by the first lookup,
 * whichever comes first, and is not rebuilt afterwards.
 */
#include "ui/lists/tree_config.h"

#include "engine/templates/component_members.h"

namespace orbisk {

void TreeConfig::Describe(engine::Members<TreeConfig>& members) {
  members.Field("TopConnection", &TreeConfig::TopConnection)
      .Field("LeftConnection", &TreeConfig::LeftConnection)
      .Field("RightConnection", &TreeConfig::RightConnection)
      .Field("OneToTwoConnection", &TreeConfig::OneToTwoConnection)
      .Field("OneToThreeConnection", &TreeConfig::OneToThreeConnection)
      .Field("TwoToOneConnection", &TreeConfig::TwoToOneConnection)
      .Field("TwoToTwoConnection", &TreeConfig::TwoToTwoConnection)
      .Field("TwoToThreeConnection", &TreeConfig::TwoToThreeConnection)
      .Field("ThreeToOneConnection", &TreeConfig::ThreeToOneConnection)
      .Field("ThreeToTwoConnection", &TreeConfig::ThreeToTwoConnection)
      .Field("ThreeToThreeConnection", &TreeConfig::ThreeToThreeConnection);
}

void TreeConfig::OnCreated() { Fill(); }

void TreeConfig::Fill() {
  // Handles assigned to the fields after the first fill don't reach the map, so they have to be
  // set before any lookup.
  if (_filled) return;
  _filled = true;
  // The enum spells some shapes with Tree where the fields say Three: OneToTree pairs with
  // OneToThreeConnection, TreeToTwo with ThreeToTwoConnection.
  _connectionTypes = {{TreeConnectionType::Top, TopConnection},
                      {TreeConnectionType::Left, LeftConnection},
                      {TreeConnectionType::Right, RightConnection},
                      {TreeConnectionType::OneToTree, OneToThreeConnection},
                      {TreeConnectionType::OneToTwo, OneToTwoConnection},
                      {TreeConnectionType::TwoToOne, TwoToOneConnection},
                      {TreeConnectionType::TwoToTwo, TwoToTwoConnection},
                      {TreeConnectionType::TwoToThree, TwoToThreeConnection},
                      {TreeConnectionType::ThreeToOne, ThreeToOneConnection},
                      {TreeConnectionType::TreeToTwo, ThreeToTwoConnection},
                      {TreeConnectionType::TreeToTree, ThreeToThreeConnection}};
}

engine::Handle<TreeConnectionView> TreeConfig::GetConnectionTemplate(TreeConnectionType type) {
  // Makes a lookup independent of whether OnCreated has run yet.
  Fill();
  const auto found = _connectionTypes.find(type);
  // None has no entry and gives an empty handle, the same result as a shape whose field was left
  // unset, so callers need a single null test.
  return found == _connectionTypes.end() ? engine::Handle<TreeConnectionView>() : found->second;
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::TreeConfig)
