/*
 * Works out the content folder afresh on each Path call: an override wins, then the environment
 * variable, then the program's own place, with one mutex guarding the override.
 */
#include "assets/bundles/content_root.h"

#include <cstdlib>
#include <mutex>

namespace orbisk::assets {
namespace {

std::mutex Lock;
std::optional<std::filesystem::path> Override;

std::filesystem::path Default() {
  // A variable set to empty text counts as unset.
  if (const char* root = std::getenv("ORBISK_CONTENT_ROOT"); root && *root) return root;
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::filesystem::current_path() / "content";
  // A program at /b/bin/game gives /b/content.
  return program.parent_path().parent_path() / "content";
}

}  // namespace

std::filesystem::path ContentRoot::Path() {
  std::lock_guard lock(Lock);
  return Override ? *Override : Default();
}

void ContentRoot::SetOverride(std::optional<std::filesystem::path> root) {
  std::lock_guard lock(Lock);
  Override = std::move(root);
}

}  // namespace orbisk::assets
