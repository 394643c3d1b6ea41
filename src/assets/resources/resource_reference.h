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

}  // namespace orbisk::assets
