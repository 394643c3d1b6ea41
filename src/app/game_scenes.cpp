#include "app/game_scenes.h"

#include <chrono>
#include <filesystem>
#include <utility>
#include <vector>

#include "app/app_city_host.h"
#include "app/app_state_ui.h"
#include "app/game_audio.h"
#include "app/game_init.h"
#include "app/game_starter.h"
#include "app/orbisk_map_providers.h"
#include "app/ui_scene.h"
#include "assets/atlas/picture_decodes.h"
#include "assets/bundles/asset_ref.h"
#include "assets/bundles/async_bundle_manager.h"
#include "assets/bundles/bundle_manager.h"
#include "assets/bundles/content_root.h"
#include "assets/bundles/wait_status.h"
#include "assets/resources/game_async_resources_provider.h"
#include "assets/resources/resource_manager.h"
#include "assets/resources/resource_services.h"
#include "city/life/city_life.h"
#include "city/scene/city_root.h"
#include "city/scene/city_scene.h"
#include "city/scene/city_viewport.h"
#include "city/tutorial/tutorial_city_controller.h"
#include "core/errors.h"
#include "core/log.h"
#include "core/random.h"
#include "engine/http/http_client.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/stage.h"
#include "engine/system/url_opener.h"
#include "engine/templates/template_instantiator.h"
#include "engine/templates/template_library.h"
#include "engine/text/text_engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_context.h"
#include "engine/world/world_context.h"
#include "game/connection_manager.h"
#include "game/game.h"
#include "game/settings_helper.h"
#include "game/settings_manager.h"
#include "game/watcher_relay.h"
#include "gamedata/game_data_storage.h"
#include "gamedata/requirements_manager.h"
#include "gamedata/time_source.h"
#include "map/controllers/map_view_cell_controller.h"
#include "map/data/map_bit_area_loader.h"
#include "map/data/map_data_folder.h"
#include "map/data/map_decor_provider.h"
#include "map/view/map_scene.h"
#include "map/view/map_view_manager.h"
#include "map/weather/map_weather_grids.h"
#include "model/icons/sprite_source.h"
#include "model/localization/localization_service.h"
#include "screens/campaign/campaign_screens.h"
#include "screens/city/city_screens_host.h"
#include "screens/hero/hero_tours.h"
#include "screens/hud/hud_controller.h"
#include "screens/hud/hud_scene.h"
#include "screens/kingdoms/kingdoms_map_view.h"
#include "screens/login/load_screen_panel.h"
#include "screens/login/login_root.h"
#include "screens/login/login_services.h"
#include "screens/quests/quest_screens.h"
#include "screens/support/help_content.h"
#include "screens/support/support_host.h"
#include "services/analytics/analytics.h"
#include "services/support/help_desk_client.h"
#include "state/client_chat_moderation_manager.h"
#include "state/map/map_context.h"
#include "state/map/map_manager.h"
#include "state/map/map_view_front.h"
#include "state/player_state.h"
#include "state/schedule_initialize_manager.h"
#include "state/social_manager_textures.h"
#include "tutorial/intro/tutorial_intro_controller.h"
#include "tutorial/overlays/tutorial_small_popup.h"
#include "tutorial/tutorial_manager.h"
#include "ui/behaviours/ui_utils.h"
#include "ui/binders/avatar_binders.h"
#include "ui/binders/picture_downloader.h"
#include "ui/binders/resources_named_sprites.h"
#include "ui/binders/url_to_image_binder.h"
#include "ui/binding/bindable_behaviour.h"
#include "ui/binding/binding_layer.h"
#include "ui/fades/swap_scene_screen.h"
#include "ui/frames/ui_root.h"
#include "ui/links.h"
#include "ui/navigation/kingdom_navigation.h"
#include "ui/text/smiles_library.h"
#include "ui/text/text_ex.h"
#include "ui/theme/atlas_sprites.h"
#include "ui/theme/theme.h"
#include "ui/ui_manager.h"
#include "ui/widgets/game/widget_services.h"

namespace orbisk {
namespace {

// The alliance banners' colours by their 1-based code, as the art draws the banners' backs.
std::vector<engine::Color> BannerColors() {
  std::vector<engine::Color> colors;
  for (const char* hex : {"#c8503f", "#4f9a4a", "#e2b45a", "#7b5cc0", "#2f9c97", "#c98a4b", "#46536a", "#a9b1bd"})
    colors.push_back(engine::Color::Parse(hex).value_or(engine::Color::White()));
  return colors;
}

// Every text of a term and every bound member read again, so that a new language shows at once on every screen.
void RetitleScreens(engine::Stage& stage) {
  for (const auto& text : stage.FindObjectsOfType<engine::ui::Text>(engine::Inactive::Include)) {
    if (text && !text->Term().empty()) text->SetTerm(text->Term());
  }
  for (const auto& bindable : stage.FindObjectsOfType<BindableBehaviour>(engine::Inactive::Include)) {
    if (bindable && bindable->ReadyForBind()) bindable->RebindAll();
  }
}

constexpr const char* kLoginScene = "Scene_Login";
constexpr const char* kLoginScreenTemplate = "Connection/LoginScreen";
// The bundle of the login scene's own templates, which the start-up loads before the scene.
constexpr const char* kLoginSceneBundle = GameInit::kLoginSceneBundle;
// The login screen lies over the game's interface while both are loaded.
constexpr int kLoginCanvasOrder = 100;

// The interface languages by the English names that the settings keep, and the folders of their texts.
constexpr std::pair<std::string_view, std::string_view> kLanguages[] = {
    {"English", "en"},   {"Russian", "ru"},   {"Spanish", "es"},    {"German", "de"},    {"French", "fr"},
    {"Italian", "it"},   {"Japanese", "ja"},  {"Korean", "ko"},     {"Turkish", "tr"},   {"Swedish", "sv"},
    {"Norwegian", "no"}, {"Ukrainian", "uk"}, {"Portuguese", "pt"}, {"Filipino", "fil"}, {"Persian", "fa"},
    {"Hindi", "hi"},     {"Hebrew", "he"},    {"Belarusian", "be"},
};

std::string LanguageCode(std::string_view name) {
  for (const auto& [language, code] : kLanguages)
    if (language == name) return std::string(code);
  return std::string(LocalizationService::kFallbackLanguage);
}

void Stretch(engine::SceneObject& object) {
  object.Transform().SetAnchors({0, 0}, {1, 1});
  object.Transform().SetPivot({0.5f, 0.5f});
  object.Transform().SetAnchoredPosition({0, 0});
  object.Transform().SetSizeDelta({0, 0});
}

engine::Handle<engine::ui::Canvas> MakeCanvas(engine::SceneObject& object, BuildKind kind) {
  auto canvas = object.AddComponent<engine::ui::Canvas>();
  canvas->scaleMode =
      kind == BuildKind::Pc ? engine::ui::CanvasScaleMode::FixedHeight : engine::ui::CanvasScaleMode::FixedWidth;
  canvas->referenceUnits = Theme::CanvasUnits(kind);
  canvas->minimumOtherUnits = Theme::CanvasMinimumOtherUnits(kind);
  canvas->ApplyScreen();
  return canvas;
}

// The pictures of the icons: the art step's, held in memory by the resources provider under their names, else
// whatever the bundles' manifest lists.
class IconSprites final : public ISpriteSource {
 public:
  IconSprites(AtlasSprites* art, assets::GameAsyncResourcesProvider& provider) : _art(art), _provider(provider) {}
  bool HasSprite(const std::string& name) const override {
    return (_art && _art->Has(name)) || _provider.HasSprite(name);
  }
  assets::AsyncSprite& GetSprite(const std::string& name) override {
    if (_art && _art->Has(name)) {
      if (assets::AsyncSprite* held = _provider.FindSprite(name)) return *held;
      if (auto sprite = _art->Find(name)) return _provider.GetSprite(name, *sprite);
    }
    return _provider.GetSprite(name);
  }

 private:
  AtlasSprites* _art;
  assets::GameAsyncResourcesProvider& _provider;
};

// A state's root as the state machine switches it: its scene root switches its child roots; the login's is unloaded
// with its scene.
class StateRoot final : public IStateRoot {
 public:
  explicit StateRoot(engine::Handle<RootBase> root, std::function<void()> unloaded = {})
      : _root(std::move(root)), _unloaded(std::move(unloaded)) {}
  bool IsActiveSelf() const override { return _root && _root->Object().ActiveSelf(); }
  bool IsActiveInHierarchy() const override { return _root && _root->Object().ActiveInHierarchy(); }
  void Activate() override {
    if (_root) _root->Activate();
  }
  void Deactivate() override {
    if (_root) _root->Deactivate();
  }
  void Unload() override {
    if (!_root) return;
    if (_unloaded) _unloaded();
    _root->Unload();
  }

 private:
  engine::Handle<RootBase> _root;
  std::function<void()> _unloaded;
};

std::unique_ptr<AtlasSprites> LoadArt() {
  try {
    return std::make_unique<AtlasSprites>(AtlasSprites::DefaultFolder());
  } catch (...) {
    Log::Exception(std::current_exception());
    return nullptr;
  }
}

bool TutorialInProgress() { return Game::HasState() && Game::State().TutorialInProgress(); }

HelpDeskSettings HelpDeskOf(const DeploymentSettings& deployment) {
  return {.Url = deployment.HelpDeskUrl, .UserName = deployment.HelpDeskUserName, .Token = deployment.HelpDeskToken};
}

std::optional<int64_t> PlayerUserId() {
  if (!Game::HasState()) return std::nullopt;
  const auto& user = Game::State().StartUserInfo();
  if (!user || !user->UserId) return std::nullopt;
  return user->UserId->Id;
}

}  // namespace

struct GameScenes::Impl {
  explicit Impl(Options options)
      : options(std::move(options)),
        own(Lifetimes::Define(Lifetime::Eternal(), "Scenes")),
        texts(LocalizationService::Load(own.Lifetime(), LocalizationService::DefaultRoot(),
                                        LanguageCode(Game::Settings().Language()))),
        scope(*texts),
        library(assets::ContentRoot::Path() / "templates"),
        art(LoadArt()),
        http(Game::Dispatcher()),
        bundles(own.Lifetime(), assets::BundleSources{&Game::RoutineProvider(), &http, std::nullopt}),
        provider(own.Lifetime(), bundles, Game::RoutineProvider(), &http, library,
                 assets::BundleSettings{.preferDownload = Game::IsDebug()}),
        bundleManager(own.Lifetime(), provider.Loader(), bundles, engine::Stage::Current(), library),
        icons(art.get(), provider),
        named(provider),
        helpDesk(http, Game::Prefs(), Game::Dispatcher(), HelpDeskOf(SettingsHelper::Deployment()), PlayerUserId),
        audio(this->options.audio ? std::make_unique<GameAudio>(*this->options.audio, provider.Clips()) : nullptr) {}

  Options options;
  LifetimeDefinition own;
  // The templates' "{Member}" attributes become bindings to their view-models.
  BindingLayer binding;
  std::unique_ptr<LocalizationService> texts;
  LocalizationService::CurrentScope scope;
  engine::TemplateLibrary library;
  std::unique_ptr<AtlasSprites> art;
  engine::HttpClient http;
  assets::AsyncBundleManager bundles;
  assets::GameAsyncResourcesProvider provider;
  // The scenes' bundles and those that the start-up loads, held for the run.
  assets::BundleManager bundleManager;
  // The cover shown while one state gives way to the next.
  assets::AssetRef swapScreen{"Fades/SwapSceneScreen@scene_login#the cover between states"};
  IconSprites icons;
  // What the avatar binders draw with: the named sprites for the whole run, the rest for the period's state.
  ResourcesNamedSprites named;
  std::unique_ptr<SocialManagerTextures> avatarSocial;
  std::optional<IconPreloader> avatarIcons;
  // Off until the deployment settings give its address, account and token.
  HelpDeskClient helpDesk;
  Random random;
  ConnectionManager* connection = nullptr;
  StateManager* states = nullptr;
  engine::Handle<LoginRoot> login;
  bool loginUnloaded = false;
  engine::Handle<UIRoot> ui;
  engine::Handle<CityRoot> city;
  engine::Handle<HudController> hud;
  // The HUD's top object while the intro hides it.
  engine::Handle<engine::SceneObject> hudUnderIntro;
  // The kingdom map: its root in the interface's scene, its templates and data files, made anew for each game.
  engine::Handle<MapRoot> map;
  // The map of all kingdoms: its root in the interface's scene, off until that state is entered.
  engine::Handle<KingdomsMapRoot> kingdomsMap;
  std::unique_ptr<assets::ResourceManager> mapTemplates;
  std::unique_ptr<MapDecorProvider> mapDecor;
  std::unique_ptr<MapLockCellProvider> mapLocks;
  std::unique_ptr<MapWeatherGrids> mapWeather;
  std::unique_ptr<OrbiskPopupProvider> mapPopups;
  std::unique_ptr<OrbiskGUIProvider> mapGui;
  std::unique_ptr<OrbiskGameSettingsProvider> mapSettings;
  std::unique_ptr<OrbiskLocalizationProvider> mapTexts;
  engine::Handle<SwapSceneScreen> fade;
  // Read by what outlives these scenes on the stage (their objects' end-of-life actions).
  std::shared_ptr<bool> alive = std::make_shared<bool>(true);
  // Last, so that it lets go of its clips before the resources go.
  std::unique_ptr<GameAudio> audio;
};

GameScenes::GameScenes(Options options) : _impl(std::make_unique<Impl>(std::move(options))) {
  Impl& impl = *_impl;
  Game::Settings().ListenLanguageChange(impl.own.Lifetime(), [texts = impl.texts.get()] {
    texts->SetLanguage(LanguageCode(Game::Settings().Language()));
    RetitleScreens(engine::Stage::Current());
  });
  engine::Stage& stage = engine::Stage::Current();
  engine::TemplateInstantiator::ServeBuiltIns(stage, impl.library);
  assets::ResourceServices::Of(stage).provider = &impl.provider;
  // The scenes own the loader; the slot only points at it until they go.
  Game::Internal::SetResourceProvider(
      std::shared_ptr<assets::GameAsyncResourcesProvider>(std::shared_ptr<void>(), &impl.provider));
  // The art's pages are uploaded to the window of this game, for the interface and the world alike.
  if (impl.art) {
    // Pages are large pictures: read on the main thread, a page's first sprite would cost several frames.
    impl.art->ReadPagesInBackground(Game::Dispatcher());
    auto find = [art = impl.art.get()](std::string_view name) { return art->Find(name); };
    engine::ui::UiContext::Of(stage).SetSprites(find);
    engine::WorldContext::Of(stage).SetSprites(find);
  }
  // The bundles' large pictures (the minimap's) are decoded on the pool too.
  assets::PictureDecodes::DecodeLargeInBackground(&Game::Dispatcher());
  impl.own.Lifetime().AddAction([] { assets::PictureDecodes::DecodeLargeInBackground(nullptr); });
  // The chat's emoji: the game's own library, whose atlases are uploaded into this game's window as they are first
  // drawn and go with the game; every text's pictures of them come from there.
  std::shared_ptr<const SmilesLibrary> smiles = SmilesLibrary::Instance();
  TextEx::UseSmiles(smiles);
  engine::ui::UiContext::Of(stage).SetTextEngine(
      std::make_unique<engine::TextEngine>([smiles](std::string_view name) { return smiles->Picture(name); }));
  impl.own.Lifetime().AddAction([] { TextEx::UseSmiles(nullptr); });
  // The news' and the profiles' pictures come over the game's HTTP client, for as long as these scenes live.
  URLToImageBinder::UseDownloader(std::make_shared<HttpPictureDownloader>(impl.http));
  impl.own.Lifetime().AddAction([] { URLToImageBinder::UseDownloader(nullptr); });
  WidgetServices::Plug({.sprites = &impl.icons,
                        .random = &impl.random,
                        .bannerColors = BannerColors(),
                        .openMap = [this](const Ref<KingdomLocation>& location) { OpenMapAt(location); },
                        .tutorialInProgress = TutorialInProgress});
  // A building quest of the campaign outside the tutorial starts its own short tour.
  CampaignScreens::Plug({.startQuestTutorial = [this](const Ref<CampaignQuestState>& quest) -> std::function<void()> {
                           TutorialManager* tutorial = Tutorial();
                           return tutorial ? tutorial->StartCampaignQuestTutorial(quest) : nullptr;
                         },
                         // The small popup comes down from above with the text, and goes back up for none.
                         .smallPopup =
                             [](const std::string& text) {
                               auto popup = TutorialSmallPopup::GetInstance();
                               if (!popup) return;
                               if (text.empty()) {
                                 popup->HideWithPosition(PopupPosition::HideUpper, false);
                                 return;
                               }
                               popup->SetPopupPosition(PopupPosition::HideUpper, true, {});
                               popup->Show(text, PopupPosition::Upper);
                             }});
  impl.own.Lifetime().AddAction([] { CampaignScreens::Plug({}); });
  // The doll of the own hero invites to the talents once, outside the guided tutorial.
  HeroTours::Plug([this] {
    TutorialManager* tutorial = Tutorial();
    if (tutorial && !tutorial->TutorialInProgress())
      tutorial->TryStartMiniTutorial(MiniTutorialKind::UpgradeHeroSkills);
  });
  impl.own.Lifetime().AddAction([] { HeroTours::Plug({}); });
  // A build outside the tutorial opens its place and turns the camera to it, through the tutorial's city controller.
  auto cityController = [this]() -> engine::Handle<TutorialCityController> {
    TutorialManager* tutorial = Tutorial();
    return tutorial ? tutorial->TutorialCityController() : engine::Handle<TutorialCityController>{};
  };
  CityScreensHost::Install({
      .tutorialInProgress = TutorialInProgress,
      .onUIControllerClosed =
          [this] {
            TutorialManager* tutorial = Tutorial();
            if (tutorial && tutorial->OnUIControllerClosedAction) tutorial->OnUIControllerClosedAction();
          },
      .activatePlace =
          [cityController](int placeId) {
            if (auto controller = cityController()) controller->ActivatePlace(placeId, false);
          },
      .focusOnBuilding =
          [cityController](int placeId) {
            if (auto controller = cityController()) controller->SetFocusToBuilding(placeId, {});
          },
  });
  SupportHost::Install({
      .player = []() -> std::optional<SupportPlayer> {
        if (!Game::HasState() || !Game::State().Initialized()) return std::nullopt;
        const auto& user = Game::State().StartUserInfo();
        if (!user || !user->UserId) return std::nullopt;
        return SupportPlayer{.userId = user->UserId->Id, .kingdomId = user->KingdomId};
      },
      .helpDesk = &impl.helpDesk,
      .chatBanned = [] { return Game::HasState() && Game::State().ModerationManager().IsBanned(); },
      .clock = impl.options.wall,
  });
  QuestScreens::Install({.startQuestTutorial = [this](const Ref<QuestDescriptor>& quest) {
    if (TutorialManager* tutorial = Tutorial()) tutorial->StartQuestTutorial(quest);
  }});
}

GameScenes::~GameScenes() {
  _impl->alive.reset();
  // The scenes' objects go with the game, so that a later start on the same stage begins afresh.
  auto destroyTree = [](engine::Component* component) {
    if (!component) return;
    engine::SceneObject* top = &component->Object();
    while (top->Parent()) top = top->Parent().Get();
    top->Destroy();
  };
  destroyTree(_impl->login.Get());
  destroyTree(_impl->ui.Get());
  destroyTree(_impl->city.Get());
  destroyTree(_impl->hud.Get());
  destroyTree(_impl->map.Get());
  destroyTree(_impl->kingdomsMap.Get());
  CityScreensHost::Reset();
  LoginServices::Install({});
  SupportHost::Reset();
  QuestScreens::Reset();
  AvatarBinder::UseSources({});
  WidgetServices::Plug({});
  engine::Stage& stage = engine::Stage::Current();
  assets::ResourceServices::Of(stage).provider = nullptr;
  Game::Internal::SetResourceProvider({});
  Game::Internal::LoginState({});
  engine::WorldContext::Of(stage).SetSprites({});
  Theme::Install(stage);
  engine::WorldContext::Of(stage).SetCamera({});
  stage.SetBuiltInTemplates({});
  if (_impl->fade) _impl->fade->Object().Destroy();
  _impl->own.Terminate();
}

void GameScenes::Plug(ConnectionManager& connection, StateManager& states) {
  Impl& impl = *_impl;
  impl.connection = &connection;
  impl.states = &states;
  LoginServices::Install({
      .connection = &connection,
      .states = &states,
      .templates = &impl.library,
      .timeline = impl.options.timeline,
      .random = &impl.random,
      .clock = impl.options.wall,
      .mailSupport = [](int32_t code) { Links::Open(HelpContent::FailReasonMailLink(code)); },
      .quit = impl.options.quit,
      .loadBundleHeaders =
          [&impl](const Lifetime& owner, std::function<void(float)> progress) {
            impl.bundleManager.LoadAllBundleHeadersAsync(owner, std::move(progress));
          },
      .intro = IntroHooks(),
  });
  engine::Stage& stage = engine::Stage::Current();
  stage.RegisterScene(kLoginScene, [this](engine::Scene& scene) { BuildLogin(scene); });
  stage.RegisterScene(UiScene::kName, [this](engine::Scene& scene) { BuildUi(scene); });
  stage.RegisterScene(HudScene::SceneName(impl.options.kind), [this](engine::Scene& scene) { BuildHud(scene); });
  stage.RegisterScene(CityScene::kName, [this](engine::Scene& scene) { BuildCity(scene); });
}

const assets::BundleManager& GameScenes::Bundles() const { return _impl->bundleManager; }

void GameScenes::LoadLoginScene() { engine::Stage::Current().LoadScene(kLoginScene, engine::LoadSceneMode::Single); }

void GameScenes::StartUp(const std::string& buildVersion) {
  Impl& impl = *_impl;
  GameInit::Start(impl.bundleManager, buildVersion, impl.own.Lifetime(),
                  [this, alive = std::weak_ptr<bool>(impl.alive)] {
                    if (!alive.expired()) LoadLoginScene();
                  });
}

void GameScenes::CloseAllScreens() {
  if (_impl->ui) _impl->ui->Manager().CloseAll();
}

TutorialManager* GameScenes::Tutorial() const { return _impl->options.tutorial ? _impl->options.tutorial() : nullptr; }

void GameScenes::DeactivateCurrentRoot() {
  if (!_impl->states) return;
  if (auto root = Game::CurrentRoot()) root->Deactivate();
}

bool GameScenes::OpenPopup(PopupId id, const std::any& data) {
  if (!_impl->ui) return false;
  _impl->ui->OpenPopup(id, data);
  return true;
}

bool GameScenes::Fading() const { return _impl->fade && _impl->fade->Object().ActiveSelf(); }

engine::Handle<UIRoot> GameScenes::Ui() const { return _impl->ui; }
GameAudio* GameScenes::Audio() const { return _impl->audio.get(); }
engine::TemplateLibrary& GameScenes::Templates() const { return _impl->library; }
AtlasSprites* GameScenes::Art() const { return _impl->art.get(); }
engine::Handle<LoginRoot> GameScenes::Login() const { return _impl->login; }
engine::Handle<CityRoot> GameScenes::City() const { return _impl->city; }
engine::Handle<HudController> GameScenes::Hud() const { return _impl->hud; }

void GameScenes::BuildLogin(engine::Scene&) {
  Impl& impl = *_impl;
  auto object = engine::SceneObject::CreateRect("LoginRoot");
  object->SetActive(false);
  MakeCanvas(*object, impl.options.kind)->SetSortingOrder(kLoginCanvasOrder);
  engine::Handle<LoadScreenPanel> panel;
  try {
    std::string name = kLoginScreenTemplate;
    if (impl.options.kind == BuildKind::Pc &&
        std::filesystem::exists(impl.library.Root() / (std::string(UIManager::kPcLayoutFolder) + name + ".xml")))
      name = std::string(UIManager::kPcLayoutFolder) + name;
    // The login scene's bundle carries its screen, when the start-up has it.
    if (!impl.bundleManager.IsReady(kLoginSceneBundle)) {
      Log::Warning("The login scene's bundle is not there; its screen comes from the built-in templates");
    } else if (auto xml = impl.bundleManager.LoadAssetFromBundle(kLoginSceneBundle, name + ".xml", false)) {
      impl.library.AddSource(name, std::string(reinterpret_cast<const char*>(xml->data()), xml->size()));
    }
    auto screen = engine::TemplateInstantiator::Instantiate(*impl.library.Load(name), object);
    Stretch(*screen.root);
    panel = screen.root->GetComponentInChildren<LoadScreenPanel>(engine::Inactive::Include);
  } catch (...) {
    Log::Exception(std::current_exception());
  }
  if (!panel) panel = object->AddComponent<LoadScreenPanel>();
  impl.login = object->AddComponent<LoginRoot>();
  impl.login->AddChild(object);
  impl.login->canvas = object;
  impl.login->panel = panel;
  impl.loginUnloaded = false;
  Game::Internal::LoginState(std::make_shared<StateRoot>(impl.login, [&impl] {
    impl.loginUnloaded = true;
    Game::Internal::LoginState({});
  }));
  object->SetActive(true);
  if (impl.audio) impl.audio->LoginShown();
}

void GameScenes::BuildUi(engine::Scene&) {
  Impl& impl = *_impl;
  if (GameStarter::TakesOver(GameState::Kingdom)) return;
  impl.ui = UiScene::Build(impl.options.kind, impl.library);
  impl.ui->tutorialInProgress = TutorialInProgress;
  // The interface goes with the game that built it. A restart replaces its scene only at the end of the frame, and
  // until then its queue would still open windows over the state of the game that has ended.
  Game::Lifetime().AddAction([ui = impl.ui] {
    if (ui) ui->Object().Destroy();
  });
  auto watcher = std::make_shared<WatcherRelay<UIRoot>>(impl.ui);
  if (impl.connection) impl.connection->SetActiveWatcher(watcher);
  auto stateUi = std::make_shared<AppStateUi>(impl.ui);
  const Lifetime& existence = impl.ui->Existence();
  // Both live as long as the root that they serve.
  existence.AddAction([stateUi, watcher, connection = impl.connection, alive = std::weak_ptr<bool>(impl.alive)] {
    if (alive.expired() || !connection) return;
    if (connection->ActiveWatcher() == watcher) connection->SetActiveWatcher(nullptr);
  });
  // As the last page closes and the HUD shows again, the city forgets a drag or a glide begun before the page.
  impl.ui->Manager().OnHudOpened().Subscribe(existence, [&impl, alive = std::weak_ptr<bool>(impl.alive)] {
    if (!alive.expired() && impl.city) impl.city->ResetInputData();
  });
  if (!Game::HasState()) return;
  UseAvatarSources();
  Game::State().Ui().Attach(existence, *stateUi);
  // The window openings start the mini tutorials that fit.
  if (TutorialManager* tutorial = Tutorial()) tutorial->OnUIManagerLoaded(impl.ui->Manager());
  // An announcement pushed before the interface was there opens now.
  Game::State().ServerMaintenanceManager().ShowPending();
  // The managers' queued start-up runs once the first state is shown: what it opens (the announcement of a coming
  // maintenance) would otherwise be closed by the switch away from the login.
  if (!impl.states) return;
  auto started = std::make_shared<bool>(false);
  impl.states->ListenStateChanged(existence, [ui = impl.ui, started] {
    if (*started || !ui || !Game::HasState()) return;
    *started = true;
    ui->StartRoutine(Game::State().Schedule().Initialize(), Game::Lifetime());
  });
  BuildMap();
}

// The avatars of the period's interface: the player state's social pictures, the game data's avatar sprites. They
// go with the period, and the next one installs its own.
void GameScenes::UseAvatarSources() {
  Impl& impl = *_impl;
  impl.avatarSocial = std::make_unique<SocialManagerTextures>(Game::State().SocialManager());
  impl.avatarIcons.emplace(impl.icons, Game::HasData() ? &Game::Data() : nullptr, impl.avatarSocial.get());
  AvatarBinder::UseSources({.Icons = &*impl.avatarIcons, .Social = impl.avatarSocial.get(), .Named = &impl.named});
  Game::Lifetime().AddAction([alive = std::weak_ptr<bool>(impl.alive)] {
    if (!alive.expired()) AvatarBinder::UseSources({});
  });
}

// The kingdom state's root lives in the interface's scene, off until the kingdom is entered.
void GameScenes::BuildMap() {
  Impl& impl = *_impl;
  auto& map = Game::State().MapManager();
  auto& provider = map.Context().GameProvider();
  const auto folder = MapDataFolder::Of(provider, &impl.http);
  impl.mapTemplates = std::make_unique<assets::ResourceManager>(impl.library, Game::RoutineProvider());
  impl.mapDecor = std::make_unique<MapDecorProvider>(folder, provider.MapSize());
  impl.mapLocks = std::make_unique<MapLockCellProvider>(folder, provider.MapSize());
  impl.mapWeather = std::make_unique<MapWeatherGrids>(folder);
  impl.mapPopups = std::make_unique<OrbiskPopupProvider>();
  impl.mapGui = std::make_unique<OrbiskGUIProvider>(impl.ui);
  impl.mapSettings = std::make_unique<OrbiskGameSettingsProvider>(Game::Settings());
  impl.mapTexts = std::make_unique<OrbiskLocalizationProvider>(Game::Lifetime(), Game::Settings(), *impl.texts);
  provider.UseViewProviders({.Decor = impl.mapDecor.get(),
                             .LockCells = impl.mapLocks.get(),
                             .Popups = impl.mapPopups.get(),
                             .Gui = impl.mapGui.get(),
                             .Settings = impl.mapSettings.get(),
                             .Localization = impl.mapTexts.get(),
                             .ResourcePaths = &impl.provider.PathProvider()});
  MapViewServices view{.map = &map,
                       .resources = impl.mapTemplates.get(),
                       .routines = &Game::RoutineProvider(),
                       .data = Game::HasData() ? &Game::Data() : nullptr,
                       .pcBuild = impl.options.kind == BuildKind::Pc};
  view.audio = impl.audio ? impl.audio->Manager() : nullptr;
  view.pointerOverUi = [] { return UIUtils::IsPointerOverSceneObject(engine::Stage::Current()); };
  view.weather = impl.mapWeather.get();
  impl.map = MapScene::Build({.lifetime = Game::Lifetime(), .view = std::move(view)});
  impl.map->Object().SetActive(false);
  auto kingdoms = engine::SceneObject::Create("KingdomsMapRoot");
  kingdoms->SetActive(false);
  impl.kingdomsMap = kingdoms->AddComponent<KingdomsMapRoot>(&impl.library, impl.options.kind);
  impl.kingdomsMap->AddChild(kingdoms);
  SetWorldCamera();
}

// Every screen closes and the kingdom map shows the cell, entering the kingdom when another state shows.
void GameScenes::OpenMapAt(const Ref<KingdomLocation>& location) {
  Impl& impl = *_impl;
  if (!location || !impl.map) return;
  if (impl.ui) impl.ui->Manager().CloseAll();
  const MapPoint cell(*location);
  const auto showing = [](const engine::Handle<MapRoot>& map) {
    return map->Object().ActiveInHierarchy() && map->ViewManager() && map->ViewManager()->Loaded();
  };
  if (showing(impl.map)) {
    impl.map->ViewManager()->Load(cell);
    return;
  }
  // The map's view loads its kingdom, looking at the player's city, once its root shows: the jump waits for that,
  // or the city's look would come after it.
  if (impl.states) impl.states->SwitchState(GameState::Kingdom);
  auto wait = [showing](engine::Handle<MapRoot> map, MapPoint at) -> engine::Routine {
    co_await engine::WaitUntil{[map, showing] { return !map || showing(map); }};
    if (map) map->ViewManager()->Load(at);
  };
  if (impl.ui) impl.ui->StartRoutine(wait(impl.map, cell), Game::Lifetime());
}

// The intro is drawn in the world, under every canvas: the HUD, loaded beside the login, steps aside while it plays.
LoginServices::Intro GameScenes::IntroHooks() {
  auto topOf = [](engine::SceneObject& object) {
    engine::SceneObject* top = &object;
    while (top->Parent()) top = top->Parent().Get();
    return top->Self();
  };
  return {
      .show = [this] { return Tutorial() && Tutorial()->ShowIntro(); },
      .updateTutorialProgress =
          [this](int progress) {
            if (TutorialManager* tutorial = Tutorial()) tutorial->UpdateTutorialProgress(progress);
          },
      .make =
          [this, topOf] {
            try {
              if (!TutorialIntroController::Make(_impl->library, _impl->options.kind == BuildKind::Pc)) return false;
            } catch (...) {
              Log::Exception(std::current_exception());
              return false;
            }
            if (auto hud = _impl->hud; hud && hud->Object().ActiveInHierarchy()) {
              _impl->hudUnderIntro = topOf(hud->Object());
              _impl->hudUnderIntro->SetActive(false);
            }
            return true;
          },
      .inProgress =
          [] {
            auto intro = TutorialIntroController::Instance();
            return intro && intro->IntroInProgress;
          },
      .destroy =
          [this] {
            TutorialIntroController::DestroyInstance();
            if (auto hud = std::exchange(_impl->hudUnderIntro, {})) hud->SetActive(true);
          },
  };
}

// The world is drawn with the intro's camera while the first start's intro lives, else with none under a page but on
// a PC, else with the kingdoms' map's while it shows, else with the map's while the map shows, else with the city's.
void GameScenes::SetWorldCamera() {
  engine::WorldContext::Of(engine::Stage::Current()).SetCamera([&impl = *_impl]() -> std::optional<engine::Camera> {
    if (auto intro = TutorialIntroController::Instance(); intro && intro->Object().ActiveInHierarchy()) {
      const auto& device = engine::Stage::Current().Device();
      return intro->WorldCamera({static_cast<float>(device.screenWidth), static_cast<float>(device.screenHeight)});
    }
    // A page covers the whole screen but on a PC, where windows leave the world beside them: under it the state's
    // main camera is off, so its world is neither drawn nor hit while nothing of it shows.
    if (impl.options.kind != BuildKind::Pc && impl.ui && !impl.ui->Manager().IsHudVisible()) return std::nullopt;
    if (impl.kingdomsMap) {
      if (auto camera = impl.kingdomsMap->Camera()) return camera;
    }
    const auto& map = impl.map;
    if (map && map->Object().ActiveInHierarchy() && map->ViewManager() && map->ViewManager()->Loaded()) {
      return map->ViewManager()->Camera();
    }
    const auto& city = impl.city;
    if (!city || !city->Object().ActiveInHierarchy() || !city->Viewport) return std::nullopt;
    return city->Viewport->Camera();
  });
}

// The HUD over the city and the map, with the windows' canvas above it.
void GameScenes::BuildHud(engine::Scene&) {
  Impl& impl = *_impl;
  try {
    impl.hud = HudScene::Build(impl.options.kind, impl.library);
  } catch (...) {
    Log::Exception(std::current_exception());
  }
}

void GameScenes::BuildCity(engine::Scene&) {
  Impl& impl = *_impl;
  if (GameStarter::TakesOver(GameState::City)) return;
  if (!Game::HasState() || !Game::HasData()) {
    Log::Error("The city is loaded before the player's state and the game data");
    return;
  }
  AppCityHost::Plugs plugs;
  // A sound the city leaves unset plays nothing.
  plugs.playSound = [&impl](const assets::AudioItemProp& sound) {
    assets::AudioManager* audio = impl.audio ? impl.audio->Manager() : nullptr;
    if (audio && !sound.library.empty()) sound.Play(*audio, nullptr);
  };
  auto host = std::make_shared<AppCityHost>(impl.ui, std::move(plugs));
  impl.city = CityScene::Build({.lifetime = Game::Lifetime(),
                                .city = &Game::State().City(),
                                .data = &Game::Data(),
                                .templates = &impl.library,
                                .routines = &Game::RoutineProvider(),
                                .host = host.get(),
                                .levelFlags = true,
                                .requirements = Game::HasRequirements() ? &Game::Requirements() : nullptr,
                                .now = [wall = impl.options.wall] {
                                  if (Game::HasTimeSource()) return Game::TimeSource().Now();
                                  return LocalTicks(wall ? wall->UtcNow().Ticks() : 0);
                                }});
  impl.city->Existence().AddAction([host] {});
  // The city's life runs while the player's animation setting is on.
  CityLife::Build(*impl.city, {.on = [] { return Game::Settings().IsAnimationsOn; },
                               .listen =
                                   [](const Lifetime& lifetime, std::function<void()> changed) {
                                     Game::Settings().ListenSettingsChange(lifetime, std::move(changed));
                                   }});
  SetWorldCamera();
  // The whole town in view at the start: the phone's upright window shows it higher.
  if (impl.city->Viewport) {
    impl.city->Viewport->SetSize(impl.options.kind == BuildKind::Phone ? 13.0f : 9.0f);
    impl.city->Viewport->SetPosition({0, -1.5f, 0});
  }
  // Preloaded with its root off, until the city is entered.
  impl.city->Object().SetActive(false);
}

std::shared_ptr<IStateRoot> GameScenes::RootOf(GameState state) {
  Impl& impl = *_impl;
  switch (state) {
    case GameState::Login:
      if (!impl.login || impl.loginUnloaded) return nullptr;
      return Game::LoginRoot();
    case GameState::City: return impl.city ? std::make_shared<StateRoot>(impl.city) : nullptr;
    case GameState::Kingdom: return impl.map ? std::make_shared<StateRoot>(impl.map) : nullptr;
    case GameState::KingdomsMap: return impl.kingdomsMap ? std::make_shared<StateRoot>(impl.kingdomsMap) : nullptr;
    default: return nullptr;
  }
}

// The cover comes from the login scene's bundle through its reference; without the bundle, or when its template does
// not read, an ink cover is made in place.
void GameScenes::BuildCover(const engine::Handle<engine::SceneObject>& screen) {
  Impl& impl = *_impl;
  try {
    if (impl.bundleManager.IsReady(kLoginSceneBundle)) {
      if (auto description = impl.swapScreen.GetOrLoad<engine::TemplateDescription>(impl.bundleManager, impl.library,
                                                                                    impl.own.Lifetime())) {
        Stretch(*engine::TemplateInstantiator::Instantiate(*description, screen).root);
        return;
      }
    }
  } catch (...) {
    Log::Exception(std::current_exception());
  }
  auto cover = engine::SceneObject::CreateRect("Cover", screen);
  Stretch(*cover);
  cover->AddComponent<engine::ui::Image>()->SetColor(Theme::Color("ink"));
}

SwapSceneScreen& GameScenes::Fade() {
  Impl& impl = *_impl;
  if (!impl.fade) {
    auto object = engine::SceneObject::CreateRect("SwapSceneScreen");
    auto canvas = MakeCanvas(*object, impl.options.kind);
    canvas->SetSortingLayer(engine::ui::SortingLayer::Spinner);
    BuildCover(object);
    object->SetActive(false);
    impl.fade = object->AddComponent<SwapSceneScreen>();
    // The cover stays until the state shown next has drawn what it shows first, and the sprite pages asked for since
    // the cover closed have been read. The cover outlives these scenes; their art does not.
    if (impl.art) {
      impl.fade->hold = [this, alive = std::weak_ptr<bool>(impl.alive)]() -> std::function<bool()> {
        if (alive.expired()) return nullptr;
        AtlasSprites* art = _impl->art.get();
        return [this, art, alive, since = art->Finds(), drawn = false]() mutable {
          if (alive.expired()) return false;
          // Once settled, the state draws a frame, which asks for the pages it shows, before they are judged.
          if (!drawn) {
            drawn = Settled();
            return true;
          }
          return art->AwaitedSince(since);
        };
      };
    }
    object->KeepAcrossLoads();
  }
  return *impl.fade;
}

// The kingdom map shows its view with the cells around it; the other states show what they have at once.
bool GameScenes::Settled() const {
  const auto& map = _impl->map;
  if (!map || !map->Object().ActiveInHierarchy()) return true;
  const auto* view = map->ViewManager();
  const auto* context = view && view->Loaded() ? view->ViewContext() : nullptr;
  const auto* cells = context ? context->Get<MapViewCellController>() : nullptr;
  return cells && cells->Cells() > 0;
}

StateManager::Hooks GameScenes::StateHooks() {
  StateManager::Hooks hooks;
  hooks.Root = [this](GameState state) { return RootOf(state); };
  hooks.FadeIn = [this](const std::function<void()>& done) { Fade().FadeIn(done); };
  hooks.FadeOut = [this] { Fade().FadeOut({}); };
  hooks.CloseAllScreens = [this] {
    if (_impl->ui) _impl->ui->Manager().CloseAll();
  };
  hooks.SetActiveScene = [](std::string_view name) {
    engine::Stage& stage = engine::Stage::Current();
    if (auto scene = stage.FindScene(name)) stage.SetActiveScene(*scene);
  };
  // A scene built here waits for its bundle where the manifest lists one; the headers' load has loaded them all by
  // the time the scenes of the signed-in game are loaded, so this is a look-up unless that load gave up on it.
  hooks.LoadSceneBundle = [this](std::string_view scene, std::function<void()> done) {
    Impl& impl = *_impl;
    const std::string bundle = assets::BundleManager::SceneBundleName(std::string(scene));
    if (!impl.bundleManager.Lists(bundle)) return done();
    impl.bundleManager.LoadBundleAsync(bundle, impl.own.Lifetime(), [&impl, scene = std::string(scene), done](bool) {
      impl.bundleManager.LoadSceneBundle(scene);  // logs a bundle that did not load
      done();
    });
  };
  hooks.LoadSceneAdditive = [](std::string_view name) {
    engine::Stage::Current().LoadScene(name, engine::LoadSceneMode::Additive);
  };
  hooks.LogChange = [](GameState from, GameState to, double seconds) {
    Log::Format(LogType::Log, "State {0} -> {1} in {2} s",
                {std::string(Name(from)), std::string(Name(to)), std::to_string(seconds)});
    Analytics::LogChangeUIState(std::string(Name(from)), std::string(Name(to)), static_cast<float>(seconds));
  };
  hooks.RealSeconds = [] {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  };
  return hooks;
}

}  // namespace orbisk
