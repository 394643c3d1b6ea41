// A built-in template named by its path and read when asked for: what a member holds to point at one without
// loading it. ResourceReference<T> says what the reference is for; only templates are built in.
#pragma once

#include <memory>
#include <string>

#include "core/errors.h"
#include "core/log.h"
#include "engine/templates/template_library.h"

namespace orbisk::assets {

template <class T = engine::TemplateDescription>
struct ResourceReference {
  using AssetType = T;

  std::string Path;

  // The resource at Path, read now (or kept from an earlier read); none, with the reason logged, when it does not
  // read.
  std::shared_ptr<const T> GetAsset(engine::TemplateLibrary& library) const {
    try {
      return library.Load(Path);
    } catch (const Error& error) {
      Log::Error("[ResourceReference] - " + Path + " does not load: " + error.what());
      return nullptr;
    }
  }
};

// The asset type that a member's reference points at, for the tools that list and pick what a member may hold: the
// reference's own type for a ResourceReference, none (void) for anything else.
template <class R>
struct ResourceReferenceTypeAttribute {
  using Type = void;
};
template <class T>
struct ResourceReferenceTypeAttribute<ResourceReference<T>> {
  using Type = T;
};

}  // namespace orbisk::assets
