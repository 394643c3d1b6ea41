// Where the packed content lies: by default "content" beside the folder of the running program (the build puts the
// programs in <build>/bin and the content in <build>/content), so that it is found from any working directory.
// The environment variable ORBISK_CONTENT_ROOT, or SetOverride, puts it elsewhere.
#pragma once

#include <filesystem>
#include <optional>

namespace orbisk::assets {

struct ContentRoot {
  static std::filesystem::path Path();
  // nullopt returns to the default.
  static void SetOverride(std::optional<std::filesystem::path> root);

  // The built-in resources: files that ship with the program and are read by relative path.
  static std::filesystem::path Resources() { return Path() / "resources"; }
  // The local bundle root: the same tree the content server serves.
  static std::filesystem::path Bundles() { return Path() / "bundles"; }
};

}  // namespace orbisk::assets
