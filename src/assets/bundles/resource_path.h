// Where a named resource lies, once the manifest is known: one per requested name, not ready until the tables are
// built, then ready for good, saying whether the manifest lists the name.
#pragma once

#include <functional>
#include <string>

#include "assets/bundles/uri_bundle.h"
#include "core/lifetime.h"
#include "core/signal.h"

namespace orbisk::assets {

class IResourcePath {
 public:
  virtual ~IResourcePath() = default;
  virtual const std::string& Name() const = 0;
  virtual bool IsReady() const = 0;
  virtual bool Exists() const = 0;
  // The asset's name inside its bundle, or the requested name for a missing resource.
  virtual const std::string& FileName() const = 0;
  virtual BundleResourceType ResourceType() const = 0;
  // The bundle, or null for a missing resource and before the path is ready.
  virtual const IUriBundle* Bundle() const = 0;
  // Calls at once when ready, else when it becomes ready.
  virtual void SubscribeOnReady(const Lifetime& lifetime, std::function<void()> listener) = 0;
};

class TexturePath final : public IResourcePath {
 public:
  TexturePath(const Lifetime& lifetime, std::string name);

  const std::string& Name() const override { return _name; }
  bool IsReady() const override { return _ready; }
  bool Exists() const override { return _exists; }
  const std::string& FileName() const override { return _fileName; }
  BundleResourceType ResourceType() const override { return _type; }
  const IUriBundle* Bundle() const override { return _bundle; }
  void SubscribeOnReady(const Lifetime& lifetime, std::function<void()> listener) override;

  // Resolving again changes nothing and fires nothing.
  void Resolve(const UriResource* resource);

 private:
  std::string _name, _fileName;
  bool _ready = false, _exists = false;
  BundleResourceType _type = BundleResourceType::Sprite;
  const IUriBundle* _bundle = nullptr;
  Signal<> _readySignal;
};

}  // namespace orbisk::assets
