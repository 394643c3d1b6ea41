// The classes that nearly every piece of the map's view names only by reference or handle: the loaded template a
// view is made from and the scene object that shows it. Declaring them here spares those headers the engine's and
// the asset loader's full definitions.
#pragma once

namespace orbisk {

namespace assets {
class ResourceResult;
}  // namespace assets

namespace engine {
class SceneObject;
}  // namespace engine

}  // namespace orbisk
