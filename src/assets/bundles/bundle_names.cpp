/*
 * Checks names and hashes character by character against fixed ASCII sets, so the locale has no
 * say, as it would with std::isalnum.
 */
#include "assets/bundles/bundle_names.h"

#include <algorithm>

namespace orbisk::assets {
namespace {

bool IsAsciiAlnum(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); }

}  // namespace

bool IsValidBundleName(std::string_view name) {
  // Refusing a leading dot rules out "." and ".."; "a..b" passes, as a plain name without a slash.
  if (name.empty() || name.size() > MaxBundleNameLength || name.front() == '.') return false;
  return std::ranges::all_of(name, [](char c) { return IsAsciiAlnum(c) || c == '_' || c == '-' || c == '.'; });
}

bool IsValidBundleHash(std::string_view hash) {
  return hash.size() == 32 && std::ranges::all_of(hash, [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
         });
}

}  // namespace orbisk::assets
