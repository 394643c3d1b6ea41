// HandlerSets: the handler sets of the areas, each of which registers itself from its own file, so that adding an
// area's requests is one new file in areas/:
//
//   ORBISK_SANDBOX_HANDLERS(City) {
//     table.On<rpc::Upgrade>([](CallContext& call, const CityCellId& cell) { ... });
//   }
//
// Registration runs during static initialisation; Install fills a table with every set registered.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "sandbox/handler_table.h"

namespace orbisk::sandbox {

class HandlerSets {
 public:
  using Installer = void (*)(HandlerTable& table);

  // Returns true, so that the macro can keep the result in a static.
  static bool Register(std::string_view area, Installer installer);
  static void Install(HandlerTable& table);
  // Each area's methods, by the area's name: what its set installs on a table of its own.
  static std::map<std::string, std::vector<std::string>, std::less<>> MethodsByArea();
};

}  // namespace orbisk::sandbox

#define ORBISK_SANDBOX_HANDLERS(Area)                                          \
  static void InstallHandlers##Area(::orbisk::sandbox::HandlerTable& table);   \
  [[maybe_unused]] static const bool Area##HandlersRegistered =                \
      ::orbisk::sandbox::HandlerSets::Register(#Area, &InstallHandlers##Area); \
  static void InstallHandlers##Area(::orbisk::sandbox::HandlerTable& table)
