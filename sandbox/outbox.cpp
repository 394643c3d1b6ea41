/*
 * Sorts pushes into two lists by the prefix of their name and joins them when taken.
 */
#include "sandbox/outbox.h"

#include <utility>

namespace orbisk::sandbox {

void Outbox::Add(std::string_view name, Bytes data) {
  auto& group = name.starts_with("Timer") ? _timers : _others;
  group.push_back({std::string(name), std::move(data)});
}

std::vector<OutgoingPush> Outbox::Take() {
  std::vector<OutgoingPush> all = std::move(_timers);
  all.insert(all.end(), std::make_move_iterator(_others.begin()), std::make_move_iterator(_others.end()));
  _timers.clear();
  // Moving the elements out leaves the list at its old size.
  _others.clear();
  return all;
}

}  // namespace orbisk::sandbox
