// IContentFiller: the data source of a recycling list. The list asks it how many items there are, the type of each
// (views are pooled and handed back per type) and a filled view for an item.
#pragma once

#include "engine/scene/handle.h"

namespace orbisk {

namespace engine {
class SceneObject;
}

class IContentFiller {
 public:
  virtual ~IContentFiller() = default;
  // The view of item `index`, filled with its data. `view` is a pooled view of the same type to fill again, or
  // empty, and then the filler makes one. In an endless list the index may lie outside 0..count-1.
  virtual engine::Handle<engine::SceneObject> GetListItem(int index, int itemType,
                                                          const engine::Handle<engine::SceneObject>& view) = 0;
  virtual int GetItemCount() = 0;
  virtual int GetItemType(int index) = 0;
};

}  // namespace orbisk
