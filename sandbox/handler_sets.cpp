/*
 * Collects pairs of area name and installer during static initialisation and replays them on
 * demand, on the caller's table or, to list an area's methods, on a fresh one.
 */
#include "sandbox/handler_sets.h"

#include <string>
#include <utility>
#include <vector>

namespace orbisk::sandbox {

namespace {

// Filled during static initialisation and only read afterwards.
std::vector<std::pair<std::string, HandlerSets::Installer>>& Sets() {
  // A local static is built on the first call, so a registration from another file finds the list
  // ready in whatever order the files initialise.
  static std::vector<std::pair<std::string, HandlerSets::Installer>> sets;
  return sets;
}

}  // namespace

bool HandlerSets::Register(std::string_view area, Installer installer) {
  Sets().emplace_back(std::string(area), installer);
  return true;
}

void HandlerSets::Install(HandlerTable& table) {
  for (const auto& [area, installer] : Sets()) installer(table);
}

std::map<std::string, std::vector<std::string>, std::less<>> HandlerSets::MethodsByArea() {
  std::map<std::string, std::vector<std::string>, std::less<>> areas;
  for (const auto& [area, installer] : Sets()) {
    HandlerTable own;
    installer(own);
    auto& methods = areas[area];
    for (auto& name : own.Handled()) methods.push_back(std::move(name));
  }
  return areas;
}

}  // namespace orbisk::sandbox
