#include "ui/screen_catalogue.h"

namespace orbisk {

// The screens not built yet. A screen leaves this list in the change that brings its view-model and template.
const UnbuiltScreens& UnbuiltScreens::Default() {
  // clang-format off
  static const UnbuiltScreens list{
    .windows = {
    },
    .tabs = {
      // The catalogue names its templates, but no window holds it and nothing opens it.
      TabId::PrivateChatsTab,
    },
    .popups = {
    },
  };
  // clang-format on
  return list;
}

}  // namespace orbisk
