/*
 * Keeps listeners waiting until the first Resolve, then answers later subscribers on the spot.
 */
#include "assets/bundles/resource_path.h"

namespace orbisk::assets {

TexturePath::TexturePath(const Lifetime& lifetime, std::string name)
    : _name(std::move(name)), _fileName(_name), _readySignal(lifetime) {}

void TexturePath::SubscribeOnReady(const Lifetime& lifetime, std::function<void()> listener) {
  if (_ready) {
    listener();
    return;
  }
  _readySignal.Subscribe(lifetime, std::move(listener));
}

void TexturePath::Resolve(const UriResource* resource) {
  if (_ready) return;
  // Set before the signal fires, so a listener that subscribes or resolves again from its callback
  // finds the path ready.
  _ready = true;
  if (resource) {
    _exists = true;
    _type = resource->ResourceType;
    _bundle = resource->Bundle;
    _fileName = resource->Name;
  }
  _readySignal.Fire();
}

}  // namespace orbisk::assets
