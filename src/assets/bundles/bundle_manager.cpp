/*
 * Turns bundle names into held bundles, and scene names into built scenes. An asynchronous request
 * waits for the manifest, then runs attempts one after another, where each has a lifetime that
 * carries its subscriptions and its hold on the bundle; a successful attempt stays open and keeps
 * that hold until the owner ends. The synchronous lookups start no load and find just what such
 * requests have made ready. LoadScene puts a request under a short scope of its own, then
 * registers a builder that lets the new scene hold the bundle itself.
 */
#include "assets/bundles/bundle_manager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

#include "assets/bundles/wait_status.h"
#include "assets/end_scope.h"
#include "core/errors.h"
#include "core/log.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/template_instantiator.h"

namespace orbisk::assets {
namespace {

// std::tolower takes an unsigned char value or EOF, so the parameter type keeps bytes above 127
// from reaching it as negative numbers.
std::string Lower(std::string text) {
  std::ranges::transform(text, text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return text;
}

// Ends when either ends; the intersection's definition may be dropped, as its lifetime ends with either parent.
Lifetime Both(const Lifetime& a, const Lifetime& b) {
  Lifetime both = Lifetimes::CreateIntersection({a, b}).Lifetime();
  return both;
}

// Sits among a scene's roots and holds the scene's bundle for as long as the scene is loaded, or until the bundles'
// manager ends.
class SceneBundleHold final : public engine::Component {
 public:
  SceneBundleHold(AsyncBundle& bundle, const Lifetime& bundles) : _bundle(bundle), _bundles(bundles) {
    _bundle.Retain(this);
  }

 protected:
  void OnDestroyed() override {
    // A scene can outlast the bundles' lifetime; after its end the reference may point at nothing,
    // so it is left alone.
    if (!_bundles.IsTerminated()) _bundle.Release(this);
  }

 private:
  AsyncBundle& _bundle;
  Lifetime _bundles;
};

}  // namespace

// State that the attempts of one LoadBundleAsync call share; the callbacks keep it alive through a
// shared pointer. `attempts` counts those started, and `attempt` holds the lifetime of the current
// one.
struct BundleManager::Request {
  std::string name;
  AsyncBundle* bundle = nullptr;
  Lifetime owner;
  std::function<void(bool)> done;
  int attempts = 0;
  std::optional<LifetimeDefinition> attempt;
};

BundleManager::BundleManager(const Lifetime& lifetime, GameResourcesPathLoader& manifest, AsyncBundleManager& bundles,
                             engine::Stage& stage, engine::TemplateLibrary& templates)
    : _lifetime(lifetime), _manifest(manifest), _bundles(bundles), _stage(stage), _templates(templates) {}

std::string BundleManager::SceneBundleName(const std::string& sceneName) { return Lower(sceneName); }

int BundleManager::BundleVersionOf(const std::string& buildVersion) {
  const auto dot = buildVersion.rfind('.');
  const std::string last = dot == std::string::npos ? buildVersion : buildVersion.substr(dot + 1);
  int version = 0;
  const auto [end, error] = std::from_chars(last.data(), last.data() + last.size(), version);
  // The number has to reach the end of the part: "1.0.34b" stops at the b and gives 0, as do an
  // empty last part ("1.0.") and a number too large for int. Without a dot the text is parsed as a
  // whole.
  return error == std::errc() && end == last.data() + last.size() ? version : 0;
}

void BundleManager::Init(const std::string& buildVersion, const Lifetime& owner, std::function<void(bool)> done) {
  _bundleVersion = BundleVersionOf(buildVersion);
  Log::Message("[BundleManager] - Init: " + std::string(BuildTarget) + ", bundle version " +
               std::to_string(_bundleVersion));
  _manifest.SubscribeOnLoaded(Both(_lifetime, owner), [this, done = std::move(done)] {
    if (done) done(_manifest.Result() != nullptr);
  });
}

void BundleManager::LoadBundleAsync(const std::string& bundleName, const Lifetime& owner,
                                    std::function<void(bool)> done) {
  // The name is lowered here but not in LoadBundle, Lists or IsReady: a request for "Scene_City"
  // looks up "scene_city", while those look up the text as given.
  auto request =
      std::make_shared<Request>(Request{Lower(bundleName), nullptr, owner, std::move(done), 0, std::nullopt});
  _manifest.SubscribeOnLoaded(Both(_lifetime, owner), [this, request] {
    const UriBundle* bundle = _manifest.Result()->GetBundle(request->name);
    if (!bundle) {
      Log::Error("[BundleManager] - The manifest lists no bundle " + request->name);
      if (request->done) request->done(false);
      return;
    }
    request->bundle = &_bundles.Get(*bundle);
    Log::Message("[BundleManager] - Loading Bundle: " + request->name + " from: " + bundle->Uri());
    Attempt(request);
  });
}

void BundleManager::Attempt(const std::shared_ptr<Request>& request) {
  ++request->attempts;
  EndScope(request->attempt);
  const Lifetime attempt =
      request->attempt.emplace(Lifetimes::Define(Both(_lifetime, request->owner), "BundleManager." + request->name))
          .Lifetime();
  AsyncBundle& bundle = *request->bundle;
  // A holder of its own per attempt: a failed bundle loads again only for a new holder.
  auto holder = std::make_shared<int>(0);
  attempt.AddAction([&bundle, holder] { bundle.Release(holder.get()); });
  // The outcome can arrive by event and by the check at the end; whichever comes first sets the
  // flag, and later ones are ignored.
  auto answered = std::make_shared<bool>(false);
  const auto ready = [request, answered] {
    if (std::exchange(*answered, true)) return;
    if (request->done) request->done(true);
  };
  // Both subscriptions come before Retain, so an outcome that is reported while Retain runs is not
  // missed.
  bundle.SubscribeOnLoaded(attempt, [&bundle, ready] {
    if (bundle.IsReady()) ready();
  });
  bundle.SubscribeOnFailed(attempt, [this, request, answered] {
    if (!std::exchange(*answered, true)) Failed(request);
  });
  // A bundle left in error by an earlier load is unloaded first, so that Retain meets an unloaded
  // bundle and not the old failure.
  if (bundle.IsError()) bundle.Unload();
  bundle.Retain(holder.get());
  if (bundle.IsReady()) ready();
}

void BundleManager::Failed(const std::shared_ptr<Request>& request) {
  Log::Warning("[BundleManager] - Loading bundle " + request->name + " fail: attempt " +
               std::to_string(request->attempts) + " of " + std::to_string(MaxAttempts));
  // With a limit of 10, failures 1 to 9 start the next attempt at once from this handler, and the
  // tenth falls through to the final answer.
  if (request->attempts < MaxAttempts) return Attempt(request);
  EndScope(request->attempt);
  Log::Error("[BundleManager] - Bundle " + request->name + " did not load after " + std::to_string(MaxAttempts) +
             " attempts");
  if (request->done) request->done(false);
}

void BundleManager::LoadAllBundleHeadersAsync(const Lifetime& owner, std::function<void(float)> progress) {
  _manifest.SubscribeOnLoaded(Both(_lifetime, owner), [this, owner, progress = std::move(progress)] {
    std::vector<const UriBundle*> all;
    for (const auto* resource : _manifest.Result()->Resources()) {
      if (resource->Bundle && std::ranges::find(all, resource->Bundle) == all.end()) all.push_back(resource->Bundle);
    }
    // The loads still running and the progress of each bundle that was not loaded yet.
    struct Status {
      WaitStatus wait;
      std::vector<std::pair<AsyncBundle*, WaitProgress*>> loads;
      // Below the range of real values, so the first report is passed on even when it is 0.
      float last = -1;
    };
    auto status = std::make_shared<Status>();
    for (const auto* bundle : all) {
      Log::Message("[BundleManager] - Manifest has: " + bundle->Name());
      AsyncBundle& loaded = _bundles.Get(*bundle);
      if (loaded.IsReady()) {
        LoadBundleAsync(bundle->Name(), owner);  // held for the owner too, and not waited for
      } else {
        status->loads.emplace_back(&loaded, &status->wait.AddProgress());
      }
    }
    const auto report = [status, progress] {
      for (auto [bundle, entry] : status->loads) {
        // An entry at 1 is left as it is: a failed load is set to 1 when it ends, and its bundle's
        // own progress could pull that back.
        if (entry->Progress < 1) entry->Progress = bundle->Progress();
      }
      // A bundle's download can be whole before the bundle is ready: 1 is kept for when every load has ended.
      const float value =
          status->wait.Complete() ? 1.0f : std::min(status->wait.Progress(), std::nextafter(1.0f, 0.0f));
      if (value == status->last) return;
      status->last = value;
      try {
        progress(value);
      } catch (...) {
        Log::Exception(std::current_exception());
      }
    };
    // Requests start only after the list is complete, so the average is taken over it in full:
    // with four loads running, when one ends and the other three are at 0, it is 0.25.
    for (auto [bundle, entry] : status->loads) {
      status->wait.Retain();
      LoadBundleAsync(bundle->BundleName(), owner, [status, report, entry = entry, ended = false](bool) mutable {
        if (std::exchange(ended, true)) return;
        entry->Progress = 1;
        status->wait.Release();
        report();
      });
    }
    // With nothing to wait for no callback will come, so 1 is reported now; had the loads already
    // ended during the loop, `last` stops a repeat.
    if (status->wait.Complete()) report();
  });
}

AsyncBundle* BundleManager::LoadBundle(const std::string& bundleName) {
  const UriBundle* bundle = _manifest.Loaded() ? _manifest.Result()->GetBundle(bundleName) : nullptr;
  AsyncBundle* loaded = bundle ? &_bundles.Get(*bundle) : nullptr;
  if (loaded && loaded->IsReady()) return loaded;
  Log::Error("[BundleManager] - LoadBundle bundle " + bundleName + " does not exists :(");
  return nullptr;
}

bool BundleManager::Lists(const std::string& bundleName) const {
  return _manifest.Loaded() && _manifest.Result()->GetBundle(bundleName);
}

bool BundleManager::IsReady(const std::string& bundleName) const {
  const UriBundle* bundle = _manifest.Loaded() ? _manifest.Result()->GetBundle(bundleName) : nullptr;
  return bundle && _bundles.Get(*bundle).IsReady();
}

AsyncBundle* BundleManager::LoadSceneBundle(const std::string& sceneName) {
  return LoadBundle(SceneBundleName(sceneName));
}

std::optional<std::vector<std::byte>> BundleManager::LoadAssetFromBundle(const std::string& bundleName,
                                                                         const std::string& entry, bool reportMissing) {
  AsyncBundle* bundle = LoadBundle(bundleName);
  if (!bundle) return std::nullopt;
  const auto& entries = bundle->Bundle()->Entries();
  if (std::ranges::find(entries, entry) == entries.end()) {
    // `reportMissing` silences this message alone; a bundle that is not ready is logged by
    // LoadBundle either way.
    if (reportMissing) Log::Error("[BundleManager] - Load Asset " + entry + " from " + bundleName + " failed!");
    return std::nullopt;
  }
  return bundle->Bundle()->Read(entry);
}

void BundleManager::LoadScene(const std::string& sceneName, engine::LoadSceneMode mode,
                              std::function<void(engine::Scene*)> done) {
  // Owner of the bundle request. It is ended from a frame hook and not inside the callback, which
  // itself runs as part of that request.
  auto scope = std::make_shared<LifetimeDefinition>(Lifetimes::Define(_lifetime, "BundleManager." + sceneName));
  const std::string bundleName = SceneBundleName(sceneName);
  LoadBundleAsync(
      bundleName, scope->Lifetime(), [this, scope, sceneName, bundleName, mode, done = std::move(done)](bool ready) {
        // The scene holds its bundle from here on; the request's hold ends once this call has returned.
        _stage.AddFrameHook(engine::FrameHook::BeforeUpdate, scope->Lifetime(), [scope] { scope->Terminate(); });
        AsyncBundle* bundle = ready ? LoadBundle(bundleName) : nullptr;
        if (!bundle) {
          if (done) done(nullptr);
          return;
        }
        BuildScene(sceneName, mode, *bundle, done);
      });
}

void BundleManager::BuildScene(const std::string& sceneName, engine::LoadSceneMode mode, AsyncBundle& bundle,
                               const std::function<void(engine::Scene*)>& done) {
  std::shared_ptr<const engine::TemplateDescription> description;
  try {
    auto entry = bundle.Bundle()->Find(SceneBundleName(sceneName));
    if (!entry) throw KeyNotFoundError("the bundle " + bundle.Name() + " holds no scene " + sceneName);
    const auto bytes = bundle.Bundle()->Read(*entry);
    _templates.AddSource(sceneName, std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    description = _templates.Load(sceneName);
  } catch (const Error& error) {
    Log::Error("[BundleManager] - The scene " + sceneName + " does not load: " + error.what());
    if (done) done(nullptr);
    return;
  }
  AsyncBundle* held = &bundle;
  // The builder may run after this function has returned, so it captures the description by shared
  // pointer. It adds the hold first, so the bundle is retained before the template's objects are
  // made.
  _stage.RegisterScene(sceneName, [description, held, lifetime = _lifetime](engine::Scene&) {
    engine::SceneObject::Create("SceneBundle")->AddComponent<SceneBundleHold>(*held, lifetime);
    engine::TemplateInstantiator::Instantiate(*description);
  });
  auto load = _stage.LoadScene(sceneName, mode);
  if (!done) return;
  auto waiting = std::make_shared<LifetimeDefinition>(Lifetimes::Define(_lifetime, "BundleManager.Built"));
  _stage.SubscribeSceneLoaded(waiting->Lifetime(), [load, done, waiting](engine::Scene& scene) {
    // The subscription hears of other scenes as well; events that come before this load is done
    // are passed over.
    if (!load->isDone) return;
    // Ended before `done` runs, so a scene that `done` itself loads does not call it again.
    waiting->Terminate();
    done(&scene);
  });
}

}  // namespace orbisk::assets
