// Scene: a named set of root objects. A stage holds the scenes loaded from builders, plus one scene of survivors
// that holds the objects kept across loads and is never replaced.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/handle.h"

namespace orbisk::engine {

class SceneObject;
class Stage;

class Scene final : public Tracked {
 public:
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const noexcept { return _name; }
  engine::Stage& Stage() const noexcept { return _stage; }
  // True for the stage's scene of survivors.
  bool IsSurvivors() const noexcept { return _survivors; }
  // False once an unload or a replacing load has been asked for.
  bool IsLoaded() const noexcept { return !_unloadRequested; }
  size_t RootCount() const noexcept { return _roots.size(); }
  std::vector<Handle<SceneObject>> Roots() const;

 private:
  friend class SceneObject;
  friend class Stage;
  friend struct SceneAccess;
  Scene(engine::Stage& stage, std::string name, bool survivors);

  engine::Stage& _stage;
  std::string _name;
  bool _survivors;
  bool _unloadRequested = false;
  std::vector<std::unique_ptr<SceneObject>> _roots;
};

}  // namespace orbisk::engine
