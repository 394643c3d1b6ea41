/*
 * Follows pictures from zipped bundles on a test server, through the manifest and the provider, to
 * the images that show them. The fixture publishes the bundles; a test makes the provider, gives
 * sprites to images through AsyncImageUtils and runs frames until the load has arrived. Images
 * hold their sprites by reference count, and most checks follow that count, the size shown or the
 * life of the texture. Pictures let go pass through the shared PictureGrace, and large ones can be
 * decoded through PictureDecodes. The last tests ask TextureFormatSupports which formats a device
 * takes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <span>

#include "assets/atlas/picture_decodes.h"
#include "assets/atlas/texture_format_supports.h"
#include "assets/bundles/bundle_download_cache.h"
#include "assets/bundles/bundle_manifest_serializer.h"
#include "assets/resources/async_image.h"
#include "assets/resources/async_image_utils.h"
#include "assets/resources/async_sprite_name.h"
#include "assets/resources/game_async_resources_provider.h"
#include "assets/resources/picture_grace.h"
#include "assets/resources/resource_services.h"
#include "bundle_server.h"
#include "engine/platform/window.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "engine/templates/scene_cloner.h"
#include "engine/ui/text.h"

namespace orbisk::assets::testing {
namespace {

// Pictures become textures, so the images need a drawing context; one for the whole process, as the driver would
// otherwise be unloaded under the leak checker.
void DrawingContext() {
  static auto* window = new engine::Window(engine::WindowOptions{.width = 32, .height = 32});
  (void)window;
}

// Encodes by saving to a file and reading its bytes back. The file's name holds the size alone, so
// a second picture of that size overwrites the first, which does no harm as the bytes have already
// been returned.
std::string Png(const std::filesystem::path& folder, int width, int height, engine::Color color) {
  const auto path = folder / ("picture-" + std::to_string(width) + "x" + std::to_string(height) + ".png");
  engine::Image(width, height, color).SavePng(path.string());
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The constructor puts the bundles on the server but not the manifest, so a test can let the
// provider ask before the manifest is there, or add bundles of its own first. The pictures differ
// in size, which lets a test tell by size which one an image shows.
struct AsyncImages : BundleTest {
  AsyncImages() {
    DrawingContext();
    // Broken.png arrives like any file but is plain text, so its failure comes at decoding and not
    // at the download.
    Publish("icons", {{"Farm.png", Png(folder, 4, 2, {1, 0, 0, 1})}, {"Broken.png", "no picture at all"}},
            {"farm", "broken"});
    Publish("heroes", {{"Mill.png", Png(folder, 3, 3, {0, 1, 0, 1})}}, {"mill"});
    // The page is 8 x 8 pixels. The button fits, while "outside" starts at 6 and is 4 wide, so it
    // would reach 10. The doNotUnload mark keeps the page loaded when no image holds its sprites.
    Publish("atlas_ui_1",
            {{"atlas_ui_1.png", Png(folder, 8, 8, {0, 0, 1, 1})},
             {"atlas_ui_1.atlas", R"(<AtlasSettings texture="atlas_ui_1.png" doNotUnload="true">
                 <sprite name="button" x="2" y="4" width="4" height="2" left="1" bottom="1" right="1" top="1"/>
                 <sprite name="outside" x="6" y="6" width="4" height="4"/></AtlasSettings>)"}},
            {"button", "outside"}, BundleResourceType::AtlasSettings);
    // Listed in the manifest without a bundle on the server, so the name is found and the download
    // fails.
    manifest.list->push_back({"lost", "0123456789abcdef0123456789abcdef", "lost", 0, {}});
  }
  // The provider asks for the manifest at once.
  GameAsyncResourcesProvider& Provide() {
    provider.emplace(
        game.Lifetime(), bundles, routines, &http, templates,
        BundleSettings{
            .bundleRoot = server.Url("/b/"), .preferDownload = true, .firstRetryDelay = std::chrono::milliseconds(10)});
    // The stage's services are where components look up the provider, so it is registered as soon
    // as it is made. The short retry delay above lets a manifest that failed at first be asked for
    // again soon.
    ResourceServices::Of(stage).provider = &*provider;
    return *provider;
  }
  GameAsyncResourcesProvider& Loaded() {
    // The manifest has to be on the server before the provider is made; otherwise its first
    // request fails and logs an error that the test does not expect.
    PublishManifest();
    Provide();
    EXPECT_TRUE(RunUntil([&] { return provider->Loader().Loaded(); }));
    return *provider;
  }
  ~AsyncImages() override {
    // The stage must not keep a pointer to a provider that is about to be destroyed, so it is
    // cleared first; then the game's lifetime ends while the members bound to it still exist.
    ResourceServices::Of(stage).provider = nullptr;
    game.Terminate();
  }
  // The hash of the zip goes both into the path on the server and into the manifest entries, so
  // the two have to come from the same bytes. The entries are added to the manifest in memory and
  // reach the server with the next PublishManifest.
  void Publish(const std::string& bundle, const std::map<std::string, std::string>& files,
               const std::vector<std::string>& names, BundleResourceType type = BundleResourceType::Sprite) {
    const auto zip = MakeZip(files);
    const auto hash = BundleDownloadCache::Md5(zip);
    server.Put("/b/Bundles/desktop/png/" + bundle + "/" + hash + "/" + bundle, zip);
    for (const auto& name : names) manifest.list->push_back({name, hash, bundle, uint8_t(type), {}});
  }
  void PublishManifest() {
    server.Put("/b/desktop/png/manifest_binary.bytes", Text(BundleManifestSerializer::Serialize(manifest)));
  }
  engine::Handle<engine::ui::Image> NewImage(const std::string& name = "Icon") {
    return engine::SceneObject::CreateRect(name)->AddComponent<engine::ui::Image>();
  }
  static Vector2 Shown(const engine::Handle<engine::ui::Image>& image) { return image->ShownSprite().size; }

  // Given an empty list explicitly, as Publish appends through the list pointer.
  ResourceContainer manifest{std::vector<Resource>{}};
  LifetimeDefinition game = Lifetimes::Define(Lifetime::Eternal());
  AsyncBundleManager bundles{game.Lifetime(), BundleSources{&routines, &http, std::nullopt}};
  engine::TemplateLibrary templates{"/nonexistent"};
  std::optional<GameAsyncResourcesProvider> provider;
};

TEST_F(AsyncImages, AnImageShowsItsSpriteOnceItLoadsAndHoldsItWhileEnabled) {
  log.ExpectErrors(1);  // the manifest is not there at first
  auto& provider = Provide();
  auto image = NewImage();
  AsyncSprite& farm = provider.GetSprite("farm");
  AsyncImageUtils::SetSprite(image, &farm);
  EXPECT_EQ(AsyncImageUtils::GetSprite(image), &farm);
  // The image holds the sprite from the moment it is set, before there is a manifest to find it
  // in.
  EXPECT_EQ(farm.RefsCount(), 1u);
  EXPECT_FALSE(image->Enabled()) << "no bare rectangle while the sprite is on its way";
  // Waits for the first manifest request to fail before the manifest is published, so that what
  // follows really runs through the retry.
  ASSERT_TRUE(RunUntil([&] { return provider.Loader().Failures() == 1; }));
  PublishManifest();
  ASSERT_TRUE(RunUntil([&] { return image->Enabled(); })) << "asked for before the manifest, shown once it came";
  EXPECT_EQ(Shown(image), (Vector2{4, 2}));

  image->Object().SetActive(false);
  EXPECT_EQ(farm.RefsCount(), 0u) << "a disabled image lets its sprite go";
  image->Object().SetActive(true);
  EXPECT_EQ(farm.RefsCount(), 1u);
  // The count is back at once, but the sprite may have to be loaded again, so readiness is waited
  // for.
  ASSERT_TRUE(RunUntil([&] { return farm.IsReady(); }));
  EXPECT_EQ(image->GetComponent<AsyncImage>()->ToString(), "AsyncImage(sprite:farm, enabled:True, doNotUnload:False)");

  AsyncImageUtils::SetSprite(image, &farm);
  EXPECT_EQ(farm.RefsCount(), 1u) << "the same sprite again changes nothing";
  image->Object().Destroy();
  // The count is read after a frame, as the destroyed object lets go of its sprite in the course
  // of it.
  Frames(1);
  EXPECT_EQ(farm.RefsCount(), 0u);
}

TEST_F(AsyncImages, ALoadThatArrivesAfterTheImageMovedOnIsDropped) {
  auto& provider = Loaded();
  AsyncSprite& farm = provider.GetSprite("farm");
  AsyncSprite& mill = provider.GetSprite("mill");
  // Serves as a holder by its address alone; its value is never read.
  int other;
  auto reused = NewImage("Reused");
  auto destroyed = NewImage("Destroyed");
  AsyncImageUtils::SetSprite(reused, &farm);
  AsyncImageUtils::SetSprite(destroyed, &farm);
  AsyncImageUtils::SetSprite(reused, &mill);
  // Two images held the farm, and the one that moved on to the mill has released it, which leaves
  // the destroyed image's hold.
  EXPECT_EQ(farm.RefsCount(), 1u) << "the reused image let the farm go at once";
  destroyed->Object().Destroy();
  // Keeps the farm wanted after both images have gone from it, so its load does finish and there
  // is a late arrival to drop.
  farm.Retain(&other);
  ASSERT_TRUE(RunUntil([&] { return farm.IsReady() && reused->Enabled(); }));
  EXPECT_EQ(Shown(reused), (Vector2{3, 3}));

  // The farm loads again, later than the mill: the reused image still shows the mill.
  farm.Unload();
  // Releasing and retaining after the unload makes the sprite ask for its atlas again, which gives
  // a second arrival.
  farm.Release(&other);
  farm.Retain(&other);
  ASSERT_TRUE(RunUntil([&] { return farm.IsReady(); }));
  EXPECT_EQ(Shown(reused), (Vector2{3, 3}));
  EXPECT_EQ(AsyncImageUtils::GetSprite(reused), &mill);
  farm.Release(&other);
}

TEST_F(AsyncImages, AFailedLoadLeavesTheImageAsItWasAndIsLogged) {
  log.ExpectErrors(2);  // the picture that does not decode, the bundle that is not on the server
  auto& provider = Loaded();
  auto image = NewImage();
  // A 5 x 5 sprite of its own, so that a picture kept through the failures can be told from one
  // that was loaded.
  const auto before = engine::Sprite::Of(engine::Texture::FromImage(engine::Image(5, 5, {1, 1, 1, 1})));
  image->SetSprite(before);
  size_t errors = 0;
  for (const char* name : {"broken", "lost"}) {
    AsyncImageUtils::SetSprite(image, &provider.GetSprite(name));
    // A failed load leaves the image unchanged, so there is nothing on it to wait for; the log is
    // watched instead. The count is then brought up to date, so the next round waits for its own
    // error and not for the last one.
    ASSERT_TRUE(RunUntil([&] { return log.Errors().size() > errors; })) << name;
    errors = log.Errors().size();
    EXPECT_EQ(image->GetSprite().texture, before.texture) << name;
  }
  EXPECT_NE(log.Errors().front().find("broken"), std::string::npos);
}

TEST_F(AsyncImages, AtlasPagesAreCutIntoSpritesAndMayStayLoaded) {
  log.ExpectErrors(1);  // the sprite that lies outside its page
  auto& provider = Loaded();
  auto image = NewImage();
  AsyncSprite& button = provider.GetSprite("button");
  AsyncImageUtils::SetSprite(image, &button);
  image->GetComponent<AsyncImage>()->setNativeSize = true;
  ASSERT_TRUE(RunUntil([&] { return image->Enabled(); }));
  const engine::Sprite& shown = image->GetSprite();
  EXPECT_EQ(shown.size, (Vector2{4, 2}));
  // The button's place on the 8 x 8 page as a fraction: 2 / 8 is 0.25 across and 4 / 8 is 0.5
  // down. The y of the atlas is used unflipped; measured from the other edge it would be 0.25.
  EXPECT_FLOAT_EQ(shown.uv.x, 0.25f);
  EXPECT_FLOAT_EQ(shown.uv.y, 0.5f);
  EXPECT_EQ(shown.border, (Edges{1, 1, 1, 1}));
  EXPECT_EQ(provider.GetSprite("outside").Atlas(), button.Atlas()) << "one atlas for the page";

  // Setting the sprite that does not fit brings the one error expected above, and makes the image
  // let the button go.
  AsyncImageUtils::SetSprite(image, &provider.GetSprite("outside"));
  Frames(3);
  image->Object().Destroy();
  Frames(1);
  EXPECT_EQ(button.RefsCount(), 0u);
  EXPECT_TRUE(button.IsReady()) << "the page asked to stay loaded";
}

// A page's texture is shared by the images that show its sprites. A page asked to stay loaded keeps its upload
// when its last image hides, so that a screen shown again draws it without decoding it anew; a loose picture that no
// image shows is given back once its grace is over (below).
TEST_F(AsyncImages, APageAskedToStayLoadedKeepsItsUploadWhenItsLastImageHides) {
  auto& provider = Loaded();
  AsyncSprite& button = provider.GetSprite("button");
  auto first = NewImage("First"), second = NewImage("Second");
  AsyncImageUtils::SetSprite(first, &button);
  AsyncImageUtils::SetSprite(second, &button);
  ASSERT_TRUE(RunUntil([&] { return first->Enabled() && second->Enabled(); }));
  ASSERT_TRUE(first->GetSprite().Valid());
  EXPECT_EQ(second->GetSprite().texture, first->GetSprite().texture) << "one upload for the page";
  // A weak pointer watches the upload without keeping it alive; a shared one would make the expiry
  // checks below meaningless.
  const std::weak_ptr<engine::Texture> page = first->GetSprite().texture;

  first->Object().SetActive(false);
  Frames(1);
  EXPECT_FALSE(first->GetSprite().Valid()) << "a hidden image holds no sprite";
  second->Object().SetActive(false);
  Frames(1);
  EXPECT_FALSE(page.expired()) << "no image shows the page, and it stays uploaded";
  EXPECT_TRUE(button.IsReady()) << "the page itself stays loaded";

  second->Object().SetActive(true);
  ASSERT_TRUE(second->GetSprite().Valid()) << "shown again at once";
  EXPECT_EQ(second->GetSprite().texture, page.lock()) << "without a new upload";
  EXPECT_EQ(Shown(second), (Vector2{4, 2}));
  first->Object().SetActive(true);
  EXPECT_EQ(first->GetSprite().texture, second->GetSprite().texture);

  first->Object().Destroy();
  second->Object().Destroy();
  Frames(1);
  EXPECT_FALSE(page.expired());
  // The mark spares the page when its holders go, but not when it is unloaded by name.
  button.Unload();
  Frames(1);
  EXPECT_FALSE(button.IsReady());
  EXPECT_TRUE(page.expired()) << "unloaded, the page gives its upload back";
}

// A picture that no image shows any more stays uploaded for a short grace, so that a screen hidden and shown again
// soon draws it without decoding it anew; after the grace its atlas is given back, and a picture above the grace's
// bound, or one more than it holds, goes at once.
TEST_F(AsyncImages, APictureLetGoIsKeptForAGraceThenGivenBack) {
  auto& provider = Loaded();
  // The grace reads this variable through the lambda, so adding to it moves time without waiting.
  auto now = PictureGrace::Clock::now();
  PictureGrace& grace = PictureGrace::Shared();
  grace.SetClock([&] { return now; });
  // The grace is shared by the whole process and its clock refers to a local of this test. A
  // destructor puts the clock and the bounds back even when an ASSERT returns early; otherwise
  // later tests would read a dead variable.
  struct Restore {
    PictureGrace& grace;
    ~Restore() {
      grace.SetClock(&PictureGrace::Clock::now);
      grace.SetBounds({});
    }
  } restore{grace};
  AsyncSprite& farm = provider.GetSprite("farm");
  AsyncSprite& mill = provider.GetSprite("mill");
  auto image = NewImage("Farm"), other = NewImage("Mill");
  AsyncImageUtils::SetSprite(image, &farm);
  AsyncImageUtils::SetSprite(other, &mill);
  ASSERT_TRUE(RunUntil([&] { return image->Enabled() && other->Enabled(); }));
  const std::weak_ptr<engine::Texture> picture = image->GetSprite().texture;
  ASSERT_FALSE(picture.expired());

  image->Object().SetActive(false);
  EXPECT_EQ(farm.RefsCount(), 0u);
  EXPECT_FALSE(picture.expired()) << "kept while its grace lasts";
  EXPECT_TRUE(farm.IsReady());
  EXPECT_EQ(grace.Count(), 1u);
  // The farm is 4 x 2 pixels of four bytes each, 32 bytes in all.
  EXPECT_EQ(grace.Bytes(), 4u * 2u * 4u);
  // The picture is hidden at 0 s, shown at 50 s and hidden again at 100 s. A grace still counted
  // from the first hiding would be over at the first sweep; counted from the second it has just
  // begun, and runs out when the clock is moved 61 s further.
  now += std::chrono::seconds(50);
  image->Object().SetActive(true);
  EXPECT_EQ(image->GetSprite().texture, picture.lock()) << "shown again without a new upload";
  now += std::chrono::seconds(50);
  image->Object().SetActive(false);
  grace.Sweep();
  EXPECT_FALSE(picture.expired()) << "its grace started again when it was let go again";
  now += std::chrono::seconds(61);
  grace.Sweep();
  EXPECT_TRUE(picture.expired()) << "given back after its grace";
  EXPECT_FALSE(farm.IsReady());
  EXPECT_EQ(grace.Count(), 0u);
  EXPECT_EQ(grace.Bytes(), 0u);

  image->Object().SetActive(true);
  ASSERT_TRUE(RunUntil([&] { return image->Enabled() && image->GetSprite().Valid(); })) << "read again when shown";
  // One atlas at most: the older one goes when another is let go.
  grace.SetBounds({.atlases = 1});
  // The order decides which one stays: the farm is let go first and is the older, so the mill
  // pushes it out.
  image->Object().SetActive(false);
  other->Object().SetActive(false);
  EXPECT_FALSE(farm.IsReady());
  EXPECT_TRUE(mill.IsReady());
  EXPECT_EQ(grace.Count(), 1u);
  // A picture above the bound for one atlas is not kept.
  other->Object().SetActive(true);
  // The mill takes 3 x 3 x 4 = 36 bytes and the bound is 35, one byte too few. The bounds are
  // replaced as a whole, so the limit of one atlas no longer applies here.
  grace.SetBounds({.atlasBytes = 3 * 3 * 4 - 1});
  other->Object().SetActive(false);
  EXPECT_FALSE(mill.IsReady()) << "too large for the grace";
  EXPECT_EQ(grace.Count(), 0u);
}

// The unload lock that a screen's showing takes keeps a picture's atlas loaded, but not its upload: a loose picture
// whose last image hides under the lock is kept for its grace all the same.
TEST_F(AsyncImages, ALoosePictureLetGoUnderTheUnloadLockIsKeptForAGrace) {
  auto& provider = Loaded();
  AsyncSprite& farm = provider.GetSprite("farm");
  auto image = NewImage("Farm");
  AsyncImageUtils::SetSprite(image, &farm);
  ASSERT_TRUE(RunUntil([&] { return image->Enabled() && image->GetSprite().Valid(); }));
  const std::weak_ptr<engine::Texture> picture = image->GetSprite().texture;

  auto lock = provider.LockUnload();
  image->Object().SetActive(false);
  // The lock itself keeps the atlas loaded, so the checks mean something only after it has been
  // given back.
  lock.reset();
  EXPECT_FALSE(picture.expired()) << "kept once the lock has gone";
  EXPECT_TRUE(farm.IsReady());
  image->Object().SetActive(true);
  EXPECT_EQ(image->GetSprite().texture, picture.lock()) << "shown again without a new upload";
}

TEST_F(AsyncImages, APreloaderStandsInUntilTheSpriteArrives) {
  auto& provider = Loaded();
  const auto frame = [](int side) {
    return engine::Sprite::Of(engine::Texture::FromImage(engine::Image(side, side, {1, 1, 1, 1})));
  };
  // Set before the image gets its sprite, as that is when the preloader is attached. The sides 9
  // and 10 differ from the farm's 4 x 2, so the size shown tells a frame from the picture.
  provider.PreloaderData() = {.Sprites = {frame(9), frame(10)}, .Fps = 12};
  auto image = NewImage();
  AsyncImageUtils::SetSprite(image, &provider.GetSprite("farm"));
  auto preloader = image->GetComponent<AsyncImagePreloader>();
  ASSERT_TRUE(preloader);
  EXPECT_TRUE(preloader->IsPlay());
  EXPECT_TRUE(image->Enabled()) << "the preloader shows while the sprite loads";
  EXPECT_EQ(Shown(image), (Vector2{9, 9}));
  ASSERT_TRUE(RunUntil([&] { return provider.GetSprite("farm").IsReady(); }));
  EXPECT_FALSE(preloader->IsPlay());
  EXPECT_EQ(Shown(image), (Vector2{4, 2}));

  auto own = engine::SceneObject::CreateRect("Own")->AddComponent<AsyncImagePreloader>();
  own->Sprites = {frame(3)};
  // The provider's data has two frames; a count of one shows that they did not replace the
  // component's own.
  own->SetData(provider.PreloaderData());
  EXPECT_EQ(own->Sprites.size(), 1u) << "frames of its own are kept";
  // The three sides fit a fifth of the shorter edge, held between 100 and 220: 300 gives 60 and is
  // raised to 100, 2000 gives 400 and is cut to 220, and 800 gives 160 as it is.
  for (const auto& [width, height, side] :
       {std::tuple{300.0f, 1000.0f, 100.0f}, {2000.0f, 2000.0f, 220.0f}, {800.0f, 900.0f, 160.0f}}) {
    EXPECT_FLOAT_EQ(CustomAsyncImagePreloader::PreloaderSide(width, height), side);
  }
}

TEST_F(AsyncImages, SpritesAlreadyInMemoryAndNamedSpritesGoTheSameWay) {
  auto& provider = Loaded();
  const auto first = engine::Sprite::Of(engine::Texture::FromImage(engine::Image(6, 6, {1, 1, 1, 1})));
  const auto second = engine::Sprite::Of(engine::Texture::FromImage(engine::Image(7, 7, {1, 1, 1, 1})));
  AsyncSprite& made = provider.GetSprite("made", first);
  // A name has one sprite object, so a second call returns the first object and ignores the
  // texture that came with it.
  EXPECT_EQ(&provider.GetSprite("made", second), &made);
  EXPECT_EQ(made.Sprite()->inMemory->texture, first.texture) << "the first sprite of a name stays";
  EXPECT_FALSE(provider.GetSprite("nothing", engine::Sprite{}).IsReady());
  auto image = NewImage();
  // With the last argument true the picture goes in as the override, so ShownSprite gives it while
  // GetSprite stays empty.
  AsyncImageUtils::SetSprite(image, &made, true);
  EXPECT_EQ(image->ShownSprite().texture, first.texture) << "shown as the override sprite";
  EXPECT_FALSE(image->GetSprite().Valid());

  auto named = engine::SceneObject::CreateRect("Named");
  // Kept inactive while its components are added, so that spriteName is filled in before
  // activation, when the name is looked up.
  named->SetActive(false);
  named->AddComponent<engine::ui::Image>();
  auto async = named->AddComponent<AsyncImage>();
  named->AddComponent<AsyncSpriteName>()->spriteName = "mill";
  named->SetActive(true);
  EXPECT_EQ(async->Sprite(), &provider.GetSprite("mill"));
}

TEST_F(AsyncImages, TheUtilitiesFindGraphicsAndPreloaders) {
  auto text = engine::SceneObject::CreateRect("Caption");
  auto label = text->AddComponent<engine::ui::Text>();
  auto image = NewImage();
  engine::Handle<engine::ui::Image> ref;
  // The caption's graphic is a text, so it cannot be stored in a reference to an image and the
  // reference stays empty.
  AsyncImageUtils::SetRef(ref, AsyncImageUtils::GetGraphic(*text));
  EXPECT_FALSE(ref) << "a graphic that is no image is not stored";
  AsyncImageUtils::SetRef(ref, AsyncImageUtils::GetGraphic(image->Object()));
  EXPECT_EQ(ref, image);

  engine::Handle<AAsyncPreloader> preloader;
  // With the last argument false the object is just searched; nothing is attached when it has no
  // preloader.
  EXPECT_FALSE(AsyncImageUtils::GetPreloader(preloader, image->Object(), false));
  auto spinner = AsyncImageUtils::GetPreloader<CustomAsyncImagePreloader>(preloader, image->Object(), true);
  EXPECT_TRUE(engine::HandleAs<CustomAsyncImagePreloader>(spinner)) << "attached when asked, of the type given";
  engine::Handle<AAsyncPreloader> again;
  // A fresh, empty reference is passed, so the preloader can only come from the object itself.
  EXPECT_EQ(AsyncImageUtils::GetPreloader(again, image->Object(), true), spinner) << "the object's own is taken";

  (void)label;
}

TEST_F(AsyncImages, ClonedRowsShowTheirOwnPictures) {
  auto& provider = Loaded();
  AsyncSprite& farm = provider.GetSprite("farm");
  AsyncSprite& mill = provider.GetSprite("mill");
  auto list = engine::SceneObject::CreateRect("List");
  auto row = engine::SceneObject::CreateRect("Row", list);
  auto pattern = engine::Handle<engine::ui::Image>(row->AddComponent<engine::ui::Image>());
  AsyncImageUtils::SetSprite(pattern, &farm);
  ASSERT_TRUE(RunUntil([&] { return pattern->Enabled(); }));

  auto first = engine::SceneCloner::Clone(*row, list)->GetComponent<engine::ui::Image>();
  auto second = engine::SceneCloner::Clone(*row, list)->GetComponent<engine::ui::Image>();
  EXPECT_EQ(AsyncImageUtils::GetSprite(first), &farm) << "a copy shows what the original showed";
  // The pattern and its two copies hold the farm, one reference each. Giving the first copy the
  // mill later leaves two on the farm and one on the mill.
  EXPECT_EQ(farm.RefsCount(), 3u);
  AsyncImageUtils::SetSprite(first, &mill);
  // The size is waited for as well, because being enabled alone could still mean the copied farm
  // picture.
  ASSERT_TRUE(RunUntil([&] { return first->Enabled() && Shown(first) == Vector2{3, 3}; }));
  EXPECT_EQ(Shown(pattern), (Vector2{4, 2})) << "the original keeps its own picture";
  EXPECT_EQ(Shown(second), (Vector2{4, 2}));
  EXPECT_TRUE(pattern->Enabled());
  EXPECT_EQ(AsyncImageUtils::GetSprite(pattern), &farm);
  EXPECT_EQ(farm.RefsCount(), 2u);
  EXPECT_EQ(mill.RefsCount(), 1u);
  list->Destroy();
  Frames(1);
  // The counts are unsigned, so a sum of zero means that both are zero: destroying the list took
  // its three rows along.
  EXPECT_EQ(farm.RefsCount() + mill.RefsCount(), 0u);
}

// Once the game gives a pool, a picture of more than 256 x 256 pixels is decoded there: its image gets a texture
// of the picture's size at once, which the pixels fill when they come through the dispatcher. A small picture, or
// any picture without a pool, is decoded as it is asked for.
TEST_F(AsyncImages, ALargePictureIsDecodedOnThePoolAndFillsItsTextureWhenItArrives) {
  const std::string large = Png(folder, 600, 600, {0, 0, 1, 1});
  // Published before Loaded, which sends the manifest to the server; an entry added after that
  // would not be in it.
  Publish("kingdom", {{"Kingdom.png", large}}, {"kingdom"});
  auto& provider = Loaded();
  AsyncSprite& kingdom = provider.GetSprite("kingdom");
  int holder;
  // Holds the atlas without an image, so its loading is over before the image asks and the test
  // sees the decoding by itself.
  kingdom.Retain(&holder);
  ASSERT_TRUE(RunUntil([&] { return kingdom.IsReady(); }));
  const auto bytes = [](const std::string& text) { return std::as_bytes(std::span(text.data(), text.size())); };
  EXPECT_EQ(PictureDecodes::Await(bytes(large), "kingdom"), nullptr) << "no pool given";

  PictureDecodes::DecodeLargeInBackground(&dispatcher);
  // 16 x 16 is below the limit, so there is nothing to wait for even with a pool given.
  EXPECT_EQ(PictureDecodes::Await(bytes(Png(folder, 16, 16, {1, 0, 0, 1})), "small"), nullptr);
  auto image = NewImage();
  AsyncImageUtils::SetSprite(image, &kingdom);
  ASSERT_TRUE(image->Enabled()) << "the sprite was loaded, its picture not yet decoded";
  const auto texture = image->GetSprite().texture;
  ASSERT_TRUE(texture);
  EXPECT_EQ(Shown(image), (Vector2{600, 600}));
  // Taken before the pixels come in. The texture object stays the same throughout, so its version
  // is what shows that it has been filled.
  const auto awaited = texture->Version();
  EXPECT_TRUE(RunUntil([&] { return texture->Version() != awaited; })) << "the pixels arrive through the dispatcher";
  EXPECT_EQ(image->GetSprite().texture, texture) << "into the texture the image shows";
  // The setting is static and would point to this fixture's dispatcher after the test, so it is
  // cleared here.
  PictureDecodes::DecodeLargeInBackground(nullptr);
  kingdom.Release(&holder);
}

}  // namespace
}  // namespace orbisk::assets::testing

namespace orbisk::assets::testing {
namespace {

TEST(TextureFormatSupportsTest, EachFamilyIsAskedOnceInTableOrderUntilOneFormatIsTaken) {
  std::vector<TextureFormat> asked;
  // This device takes two formats and records each question, so the test can check the order of
  // asking as well as the answers.
  TextureFormatSupports device([&](TextureFormat format) {
    asked.push_back(format);
    return format == TextureFormat::ETC2_RGBA8 || format == TextureFormat::PVRTC_RGBA4;
  });
  EXPECT_TRUE(device.ETC2());
  // The first two formats are refused and the third is taken, which ends the search for this
  // family.
  EXPECT_EQ(asked, (std::vector{TextureFormat::ETC2_RGB, TextureFormat::ETC2_RGBA1, TextureFormat::ETC2_RGBA8}));
  EXPECT_TRUE(device.ATC()) << "its second format is an ETC2 one";
  EXPECT_TRUE(device.PVRTC());
  EXPECT_FALSE(device.DXT());
  EXPECT_FALSE(device.ASTC());
  asked.clear();
  // DXT was refused above, so this covers a kept "no" as well as a kept "yes".
  EXPECT_TRUE(device.ETC2() && device.PVRTC() && !device.DXT());
  EXPECT_TRUE(asked.empty()) << "answers are kept";
  EXPECT_EQ(device.SupportsTextureFormat(), (std::vector{TextureFormat::ETC2_RGBA8, TextureFormat::PVRTC_RGBA4}));
}

TEST(TextureFormatSupportsTest, AnOpenGlEsThreeDriverTakesEtc2) {
  // Without a function of its own the object asks the driver, which needs a current drawing
  // context first.
  DrawingContext();
  EXPECT_TRUE(TextureFormatSupports().ETC2()) << "the third version of the API requires it";
}

}  // namespace
}  // namespace orbisk::assets::testing
