/*
 * Runs the asynchronous resource provider against a local bundle server, from the manifest down to
 * sprites, templates and scene instances. A test usually publishes the manifest, waits until the
 * loader has it, asks the provider for a resource and retains it with an owner's address, which
 * sets the bundle download going. Frames are pumped through RunUntil until the resource is ready,
 * and releasing the owners lets it go again. Ownership is layered: owners hold sprites or
 * templates, and these in turn hold atlases or bundles.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <type_traits>

#include "assets/bundles/bundle_download_cache.h"
#include "assets/bundles/bundle_manifest_serializer.h"
#include "assets/resources/async_template_instance.h"
#include "assets/resources/game_async_resources_provider.h"
#include "assets/resources/resource_reference.h"
#include "bundle_server.h"
#include "engine/scene/scene_object.h"
#include "support/log_capture.h"

namespace orbisk::assets::testing {
namespace {

// Prepares two bundles: "icons" holds two loose pictures and "cards" one template. The constructor
// serialises the manifest but does not serve it, so a test decides whether the provider starts
// with or without one.
struct ResourcesProvider : BundleTest {
  ResourcesProvider() {
    const auto zip = MakeZip({{"Farm.png", "farm pixels"}, {"Mill.png", "mill pixels"}});
    // The MD5 of the zip serves both as a folder in the download address and as the hash in the
    // manifest entry. The two must agree, or the provider would ask for an address the server does
    // not have.
    const auto hash = BundleDownloadCache::Md5(zip);
    server.Put("/b/Bundles/desktop/png/icons/" + hash + "/icons", zip);
    const auto card =
        MakeZip({{"PopupCard.xml", R"(<SceneObject name="card"><SceneObject name="title"/></SceneObject>)"}});
    cardHash = BundleDownloadCache::Md5(card);
    server.Put("/b/Bundles/desktop/png/cards/" + cardHash + "/cards", card);
    ResourceContainer manifest{std::vector<Resource>{
        {"farm", hash, "icons", 0, {}}, {"mill", hash, "icons", 0, {}}, {"popup_card", cardHash, "cards", 4, {}}}};
    manifestBytes = Text(BundleManifestSerializer::Serialize(manifest));
  }
  void PublishManifest() { server.Put("/b/desktop/png/manifest_binary.bytes", manifestBytes); }

  LifetimeDefinition game = Lifetimes::Define(Lifetime::Eternal());
  AsyncBundleManager bundles{game.Lifetime(), BundleSources{&routines, &http, std::nullopt}};
  // The provider is created by the test body, after the server has been set up as that test wants
  // it. Passing a short retry delay keeps a test that begins with a failed manifest download from
  // waiting a full second.
  std::unique_ptr<GameAsyncResourcesProvider> Provider(std::chrono::milliseconds retry = std::chrono::seconds(1)) {
    return std::make_unique<GameAsyncResourcesProvider>(
        game.Lifetime(), bundles, routines, &http, templates,
        BundleSettings{.bundleRoot = server.Url("/b/"), .preferDownload = true, .firstRetryDelay = retry});
  }

  std::string manifestBytes, cardHash;
  engine::TemplateLibrary templates{"/nonexistent"};
};

TEST_F(ResourcesProvider, ASpriteAskedForBeforeTheManifestLoadsOnceItArrives) {
  log.ExpectErrors(1);  // the manifest is not there at first
  auto made = Provider(std::chrono::milliseconds(10));
  auto& provider = *made;
  AsyncSprite& farm = provider.GetSprite("farm");
  int owner;
  farm.Retain(&owner);
  EXPECT_FALSE(provider.HasSprite("farm"));
  // Publishing waits for the first failure, so the sprite has been requested and retained while
  // there was no manifest. Nothing asks for it again afterwards; the retry alone has to bring it
  // in.
  ASSERT_TRUE(RunUntil([&] { return provider.Loader().Failures() == 1; }));
  PublishManifest();
  ASSERT_TRUE(RunUntil([&] { return farm.IsReady(); }));
  EXPECT_EQ(Text(farm.Sprite()->picture->Encoded()), "farm pixels");
  EXPECT_TRUE(provider.HasSprite("farm"));
  EXPECT_FALSE(provider.HasSprite("ghost"));
  // The lifetime is ended while the provider still exists, so what is bound to it stops before the
  // provider is destroyed at the end of the scope.
  game.Terminate();
}

TEST_F(ResourcesProvider, ALoosePictureIsAnAtlasOfItsOwnThatTheLockKeepsLoaded) {
  PublishManifest();
  auto loaded = Provider();
  auto& provider = *loaded;
  ASSERT_TRUE(RunUntil([&] { return provider.Loader().Loaded(); }));
  AsyncSprite& farm = provider.GetSprite("farm");
  AsyncSprite& mill = provider.GetSprite("mill");
  EXPECT_NE(farm.Atlas(), mill.Atlas()) << "two pictures of one bundle are two resources";
  auto* atlas = dynamic_cast<AsyncTextureAtlas*>(farm.Atlas());
  ASSERT_TRUE(atlas);
  EXPECT_GT(atlas->InstanceId(), 0);
  EXPECT_EQ(atlas->Name(), "farm") << "the atlas is named after the path it was made over";
  int screen, other;
  farm.Retain(&screen);
  farm.Retain(&other);
  // Two owners retain the sprite, yet the atlas holds a single reference, the sprite's own
  // address. Counting owners here would give two entries.
  EXPECT_EQ(atlas->Refs(), (std::set<const void*>{&farm})) << "the atlas counts sprites, not owners";
  ASSERT_TRUE(RunUntil([&] { return farm.IsReady(); }));
  EXPECT_TRUE(atlas->Get("farm"));
  EXPECT_FALSE(atlas->Get("mill")) << "the atlas takes only the picture its path names";
  EXPECT_FALSE(mill.IsReady());
  farm.Release(&screen);
  EXPECT_TRUE(farm.IsReady()) << "another owner still holds the sprite";

  // The lock takes over as holder before the last owner leaves. Releasing "other" therefore
  // changes nothing, and the sprite stops being ready at the moment the lock is reset.
  auto lock = provider.LockUnload();
  farm.Release(&other);
  EXPECT_TRUE(farm.IsReady()) << "the lock keeps the atlas in use";
  lock.reset();
  EXPECT_FALSE(farm.IsReady());
  game.Terminate();
}

// The attribute gives the asset type behind a reference, a template description by default, and
// void for a type that is not a reference.
static_assert(std::is_same_v<ResourceReferenceTypeAttribute<ResourceReference<>>::Type, engine::TemplateDescription>);
static_assert(std::is_void_v<ResourceReferenceTypeAttribute<std::string>::Type>);

TEST(ResourceReference, ReadsItsBuiltInTemplateWhenAskedAndLogsOneThatIsNot) {
  engine::TemplateLibrary library{"/nonexistent"};
  library.AddSource("Widgets/Spinner", R"(<SceneObject name="spinner"/>)");
  const ResourceReference<> spinner{"Widgets/Spinner"};
  const auto asset = spinner.GetAsset(library);
  ASSERT_TRUE(asset);
  EXPECT_EQ(spinner.GetAsset(library), asset) << "read once and kept";
  LogCapture log;
  log.ExpectErrors(1);
  // A missing template gives null and one logged error; it does not throw.
  EXPECT_EQ(ResourceReference<>{"Widgets/Missing"}.GetAsset(library), nullptr);
}

TEST_F(ResourcesProvider, TemplatesComeFromTheirBundleOrTheBuiltInLibrary) {
  PublishManifest();
  templates.AddSource("Widgets/Spinner", R"(<SceneObject name="spinner"/>)");
  auto loaded = Provider();
  auto& provider = *loaded;
  ASSERT_TRUE(RunUntil([&] { return provider.Loader().Loaded(); }));
  int screen;
  auto parent = engine::SceneObject::Create("Screen");
  // The same steps run for a template from a bundle and for one from the built-in library. The
  // second value is the name of the XML root, which need not match the path: "popup_card" creates
  // an object called "card".
  for (const auto& [name, root] : {std::pair{"popup_card", "card"}, std::pair{"Widgets/Spinner", "spinner"}}) {
    AsyncTemplate& made = provider.GetTemplate(name);
    EXPECT_EQ(&provider.GetTemplate(name), &made);
    // This is set before Retain, because the retain starts the load and the choice must be known
    // when the template becomes ready.
    made.SetReleaseBundleOnReady(true);
    int ready = 0;
    made.OnReady(game.Lifetime(), [&] { ++ready; });
    made.Retain(&screen);
    ASSERT_TRUE(RunUntil([&] { return made.IsReady(); })) << name;
    EXPECT_EQ(ready, 1);
    auto instance = made.Template()->Instantiate(parent);
    EXPECT_EQ(instance->Object().Name(), root);
  }
  // The screen still retains the template here, so a count of 0 shows that the template no longer
  // needs its bundle.
  EXPECT_EQ(bundles.Get(*provider.PathProvider().Get("popup_card").Bundle()).RefsCount(), 0u)
      << "the bundle is let go once the template is out of it";
  game.Terminate();
}

TEST_F(ResourcesProvider, ATemplateLetGoBeforeItArrivesEndsIdle) {
  PublishManifest();
  auto loaded = Provider();
  auto& provider = *loaded;
  ASSERT_TRUE(RunUntil([&] { return provider.Loader().Loaded(); }));
  AsyncTemplate& card = provider.GetTemplate("popup_card");
  int ready = 0;
  card.OnReady(game.Lifetime(), [&] { ++ready; });
  int owner;
  card.Retain(&owner);
  AsyncBundle& bundle = bundles.Get(*provider.PathProvider().Get("popup_card").Bundle());
  // Retain reaches the bundle straight away, without a frame in between, and the release takes the
  // count from 1 back to 0 just as directly.
  EXPECT_EQ(bundle.RefsCount(), 1u);
  card.Release(&owner);
  EXPECT_EQ(bundle.RefsCount(), 0u);
  // Thirty frames give a late arrival time to show itself; neither the callback nor the ready
  // state may follow once the owner has gone.
  Frames(30);
  EXPECT_EQ(ready, 0);
  EXPECT_FALSE(card.IsReady());
  game.Terminate();
}

TEST_F(ResourcesProvider, ATemplateInstanceLivesWhileItsComponentIsEnabled) {
  PublishManifest();
  auto loaded = Provider();
  auto& provider = *loaded;
  ASSERT_TRUE(RunUntil([&] { return provider.Loader().Loaded(); }));
  auto slot = engine::SceneObject::Create("Slot");
  auto view = slot->AddComponent<AsyncTemplateInstance>();
  // The test retains nothing itself: giving the enabled component a template is enough for an
  // instance to appear.
  view->SetTemplate(&provider.GetTemplate("popup_card"));
  ASSERT_TRUE(RunUntil([&] { return bool(view->Instance()); }));
  auto first = view->Instance();
  EXPECT_EQ(first->Parent(), slot);
  EXPECT_EQ(view->ToString(), "AsyncTemplateInstance(template:popup_card, enabled:True, doNotUnload:False)");
  slot->SetActive(false);
  // The destroyed instance is checked after a frame, while the new one below must exist as soon as
  // SetActive returns.
  Frames(1);
  EXPECT_FALSE(first) << "disabling destroys the instance";
  EXPECT_TRUE(provider.GetTemplate("popup_card").IsReady()) << "the template is kept for the next owner";
  slot->SetActive(true);
  EXPECT_TRUE(view->Instance()) << "a new instance at once while the template is still there";
  game.Terminate();
}

TEST_F(ResourcesProvider, AnUnloadSparesInstancesInUseAndTheTemplateKeepsItsBundlesInstancesUntilTold) {
  PublishManifest();
  auto loaded = Provider();
  auto& provider = *loaded;
  ASSERT_TRUE(RunUntil([&] { return provider.Loader().Loaded(); }));
  AsyncTemplate& card = provider.GetTemplate("popup_card");
  EXPECT_GT(card.InstanceId(), 0);
  EXPECT_EQ(&provider.GetTemplate("popup_card"), &dynamic_cast<ITemplateProvider&>(provider).GetTemplate("popup_card"));
  int loadedFirst = 0, order = 0;
  // The counter records the order: if loaded comes first, loadedFirst is 1 and ready moves the
  // counter to 2. In the wrong order loadedFirst would be 2.
  card.SubscribeOnLoaded(game.Lifetime(), [&] { loadedFirst = ++order; });
  card.OnReady(game.Lifetime(), [&] { ++order; });
  int owner;
  card.Retain(&owner);
  ASSERT_TRUE(RunUntil([&] { return card.IsReady(); }));
  EXPECT_EQ(loadedFirst, 1) << "loaded comes before ready";
  EXPECT_EQ(card.Refs().size(), 1u);
  AsyncBundle& bundle = bundles.Get(*card.ResourcePath().Bundle());
  EXPECT_FALSE(bundle.UnloadInstances()) << "the template keeps what was loaded from its bundle";

  auto parent = engine::SceneObject::Create("Screen");
  // Two instances of one template end up in different states: one stays with its user, the other
  // goes back to the pool. The unload below has to treat them differently.
  auto inUse = card.Template()->Instantiate(parent);
  auto pooled = card.Template()->Instantiate(parent);
  card.Template()->Release(pooled);
  // Setting this on the template also switches the bundle's flag, which was false a few lines
  // above. It has to happen before the release, since that release triggers the unload.
  card.SetUnloadInstances(true);
  EXPECT_TRUE(bundle.UnloadInstances());
  card.Release(&owner);
  // Without the setting a released template stays ready for the next owner, as the test of the
  // component above shows.
  EXPECT_FALSE(card.IsReady()) << "with UnloadInstances the template goes with the unload";
  Frames(1);
  EXPECT_FALSE(pooled) << "pooled instances go";
  EXPECT_TRUE(inUse) << "an instance in use stays";
  game.Terminate();
}

}  // namespace
}  // namespace orbisk::assets::testing
