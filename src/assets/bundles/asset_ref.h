// A reference to one asset of a bundle, written "asset@bundle#anything": the asset's name, then the bundle's name,
// then a tail that only people read. Its asset is loaded on first demand from the bundle, which must be ready by
// then, tried with each file extension of the wanted kind in turn; the reference keeps the asset, and a hold on
// its bundle, until its owner ends. A path that cannot be split, or a bundle that is not ready, is logged and
// leaves the reference empty.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "assets/atlas/sprite_asset.h"
#include "assets/bundles/bundle_manager.h"
#include "engine/templates/template_description.h"

namespace orbisk::assets {

// A text file of a bundle.
struct TextAsset {
  std::string name;
  std::string text;
};

class AssetRef {
 public:
  AssetRef() = default;
  explicit AssetRef(std::string path) : _path(std::move(path)) {}
  // A copy names the same asset and loads it for itself.
  AssetRef(const AssetRef& other) : _path(other._path) {}
  AssetRef& operator=(const AssetRef& other) {
    if (this != &other) {
      Forget();
      _path = other._path;
    }
    return *this;
  }
  ~AssetRef() { Forget(); }

  const std::string& Path() const noexcept { return _path; }
  bool Empty() const noexcept { return _path.empty(); }
  bool Loaded() const noexcept { return _asset != nullptr; }

  // The asset as T (SpriteAsset, TextAsset or a template's description); null when it cannot be had. Asking for
  // another kind than the one loaded is an InvalidCastError.
  template <class T>
  std::shared_ptr<const T> GetOrLoad(BundleManager& bundles, engine::TemplateLibrary& templates, const Lifetime& owner);

  // The first asset found under `path` plus each extension of T, from a ready bundle.
  template <class T>
  static std::shared_ptr<const T> GetOrLoad(BundleManager& bundles, engine::TemplateLibrary& templates,
                                            const std::string& bundle, const std::string& path, bool reportMissing);

 private:
  void Forget() {
    if (!_held) return;
    auto held = std::move(*_held);
    _held.reset();
    held.Terminate();
  }

  std::string _path;
  std::shared_ptr<const void> _asset;
  const std::type_info* _type = nullptr;
  std::optional<LifetimeDefinition> _held;
};

namespace detail {
template <class T>
struct AssetKind;
template <>
struct AssetKind<SpriteAsset> {
  static constexpr std::array<std::string_view, 2> Extensions{".png", ".jpg"};
};
template <>
struct AssetKind<TextAsset> {
  static constexpr std::array<std::string_view, 3> Extensions{".bytes", ".xml", ".txt"};
};
template <>
struct AssetKind<engine::TemplateDescription> {
  static constexpr std::array<std::string_view, 1> Extensions{".xml"};
};

std::shared_ptr<const SpriteAsset> MakeAsset(const SpriteAsset*, const std::string& name, std::vector<std::byte> bytes,
                                             engine::TemplateLibrary&);
std::shared_ptr<const TextAsset> MakeAsset(const TextAsset*, const std::string& name, std::vector<std::byte> bytes,
                                           engine::TemplateLibrary&);
std::shared_ptr<const engine::TemplateDescription> MakeAsset(const engine::TemplateDescription*,
                                                             const std::string& name, std::vector<std::byte> bytes,
                                                             engine::TemplateLibrary& templates);
// Splits "asset@bundle#tail"; nullopt when either sign is missing or a part is empty.
std::optional<std::pair<std::string, std::string>> SplitAssetPath(const std::string& path);
void LogFailedLoad(const std::string& path, const std::string& why);
void HoldBundle(BundleManager& bundles, const std::string& bundle, const Lifetime& scope);
}  // namespace detail

template <class T>
std::shared_ptr<const T> AssetRef::GetOrLoad(BundleManager& bundles, engine::TemplateLibrary& templates,
                                             const std::string& bundle, const std::string& path, bool reportMissing) {
  try {
    if (!bundles.LoadBundle(bundle)) return nullptr;
    for (auto extension : detail::AssetKind<T>::Extensions) {
      auto bytes = bundles.LoadAssetFromBundle(bundle, path + std::string(extension), false);
      if (bytes) return detail::MakeAsset(static_cast<const T*>(nullptr), path, std::move(*bytes), templates);
    }
    if (reportMissing) Log::Error("[BundleManager] - Load Asset " + path + " from " + bundle + " failed!\n");
  } catch (const Error& error) {
    detail::LogFailedLoad(path, error.what());
  }
  return nullptr;
}

template <class T>
std::shared_ptr<const T> AssetRef::GetOrLoad(BundleManager& bundles, engine::TemplateLibrary& templates,
                                             const Lifetime& owner) {
  if (_asset) {
    if (*_type != typeid(T)) throw InvalidCastError("The asset " + _path + " is not of the kind asked for");
    return std::static_pointer_cast<const T>(_asset);
  }
  const auto parts = detail::SplitAssetPath(_path);
  if (!parts) {
    detail::LogFailedLoad(_path, "the path is not asset@bundle#tail");
    return nullptr;
  }
  auto asset = GetOrLoad<T>(bundles, templates, parts->second, parts->first, true);
  if (!asset) return nullptr;
  _held.emplace(Lifetimes::Define(owner, "AssetRef"));
  detail::HoldBundle(bundles, parts->second, _held->Lifetime());
  _held->Lifetime().AddAction([this] {
    _asset.reset();
    _type = nullptr;
  });
  _asset = asset;
  _type = &typeid(T);
  return asset;
}

}  // namespace orbisk::assets
