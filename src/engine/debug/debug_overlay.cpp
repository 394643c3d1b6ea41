#include "engine/debug/debug_overlay.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <array>
#include <vector>

#include "core/errors.h"
#include "core/log.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/render/sprite_batcher.h"
#include "engine/render/texture.h"

namespace orbisk::engine {
namespace {

// The keys that the panels' text fields use, by SDL scancode.
constexpr std::array<std::pair<ImGuiKey_, SDL_Scancode>, 15> kKeyMap{{
    {ImGuiKey_Tab, SDL_SCANCODE_TAB},
    {ImGuiKey_LeftArrow, SDL_SCANCODE_LEFT},
    {ImGuiKey_RightArrow, SDL_SCANCODE_RIGHT},
    {ImGuiKey_UpArrow, SDL_SCANCODE_UP},
    {ImGuiKey_DownArrow, SDL_SCANCODE_DOWN},
    {ImGuiKey_Home, SDL_SCANCODE_HOME},
    {ImGuiKey_End, SDL_SCANCODE_END},
    {ImGuiKey_Delete, SDL_SCANCODE_DELETE},
    {ImGuiKey_Backspace, SDL_SCANCODE_BACKSPACE},
    {ImGuiKey_Enter, SDL_SCANCODE_RETURN},
    {ImGuiKey_Escape, SDL_SCANCODE_ESCAPE},
    {ImGuiKey_KeyPadEnter, SDL_SCANCODE_KP_ENTER},
    {ImGuiKey_A, SDL_SCANCODE_A},
    {ImGuiKey_C, SDL_SCANCODE_C},
    {ImGuiKey_V, SDL_SCANCODE_V},
}};

// Whether a point lies on a panel shown in the last frame.
bool OverPanel(ImVec2 point) {
  for (const ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
    if (!window->Active || window->Hidden || window->IsFallbackWindow) continue;
    if ((window->Flags & ImGuiWindowFlags_NoMouseInputs) != 0) continue;
    if (window->OuterRectClipped.Contains(point)) return true;
  }
  return false;
}

// SDL's mouse buttons as the panels count them.
int MouseIndex(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

DebugOverlay* g_overlay = nullptr;

}  // namespace

struct DebugOverlay::State {
  const Window& window;
  ImGuiContext* context = nullptr;
  std::shared_ptr<Texture> font;
  struct Panel {
    Lifetime owner;
    std::function<void(DebugGui&)> draw;
  };
  std::vector<Panel> panels;
  DebugGui gui;
  // Presses that the panels took, so that their releases stay with them too; and releases that came in the same
  // frame as their press, applied a frame later so that the press is seen.
  std::array<bool, 3> pressTaken{}, releaseNext{};
  std::vector<SDL_Scancode> keysUpNext;
  bool wantsPointer = false, wantsKeyboard = false;
  int lastQuads = 0;
  char32_t hotKey = 0;
  std::function<void()> hotKeyPressed;
  // The hot key's character follows its press as text, which is dropped too.
  bool dropHotKeyText = false;

  explicit State(const Window& w) : window(w) {}
  void Feed(const SDL_Event& event, std::vector<SDL_Event>& forGame);
  void Render(SpriteBatcher& batcher, Vector2 size);
};

DebugOverlay::DebugOverlay(const Window& window) : _state(std::make_unique<State>(window)) {
  if (g_overlay) throw InvalidOperationError("A debug overlay exists already");
  IMGUI_CHECKVERSION();
  _state->context = ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // Nothing of the overlay is written to disk.
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  for (auto [key, scancode] : kKeyMap) io.KeyMap[key] = scancode;
  ImGuiStyle& style = ImGui::GetStyle();
  // Every triangle then has one colour, which is how the batcher draws a quad.
  style.AntiAliasedLines = false;
  style.AntiAliasedLinesUseTex = false;
  style.AntiAliasedFill = false;
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
  Image atlas(width, height);
  // The atlas is white with coverage in alpha: premultiplied, every channel is the coverage.
  auto& out = atlas.Pixels();
  for (std::size_t i = 0; i < out.size(); i += 4) out[i] = out[i + 1] = out[i + 2] = out[i + 3] = pixels[i + 3];
  _state->font = Texture::FromImage(atlas);
  io.Fonts->SetTexID(static_cast<ImTextureID>(_state->font.get()));
  g_overlay = this;
}

DebugOverlay::~DebugOverlay() {
  ImGui::DestroyContext(_state->context);
  g_overlay = nullptr;
}

void DebugOverlay::AddPanel(const Lifetime& owner, std::function<void(DebugGui&)> draw) {
  if (owner.IsTerminated()) return;
  _state->panels.push_back({owner, std::move(draw)});
}

void DebugOverlay::SetHotKey(char32_t key, std::function<void()> pressed) {
  _state->hotKey = key;
  _state->hotKeyPressed = std::move(pressed);
}

bool DebugOverlay::WantsPointer() const { return _state->wantsPointer; }
bool DebugOverlay::WantsKeyboard() const { return _state->wantsKeyboard; }
int DebugOverlay::LastQuads() const { return _state->lastQuads; }

void DebugOverlay::State::Feed(const SDL_Event& event, std::vector<SDL_Event>& forGame) {
  ImGuiIO& io = ImGui::GetIO();
  const float density = window.PixelDensity();
  switch (event.type) {
    case SDL_MOUSEMOTION:
      io.MousePos = {static_cast<float>(event.motion.x) * density, static_cast<float>(event.motion.y) * density};
      forGame.push_back(event);
      return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int index = MouseIndex(event.button.button);
      if (index < 0) break;
      io.MousePos = {static_cast<float>(event.button.x) * density, static_cast<float>(event.button.y) * density};
      const auto slot = static_cast<std::size_t>(index);
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        // The pointer may have come onto a panel in this very batch of events, after the last frame judged it.
        pressTaken[slot] = wantsPointer || OverPanel(io.MousePos);
        io.MouseDown[index] = true;
        if (pressTaken[slot]) return;
      } else {
        if (io.MouseDown[index]) releaseNext[slot] = true;
        if (pressTaken[slot]) return;
      }
      break;
    }
    case SDL_MOUSEWHEEL:
      if (wantsPointer) {
        io.MouseWheel += event.wheel.preciseY;
        io.MouseWheelH += event.wheel.preciseX;
        return;
      }
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (hotKey && static_cast<char32_t>(event.key.keysym.sym) == hotKey) {
        if (event.type == SDL_KEYDOWN && event.key.repeat == 0) {
          dropHotKeyText = true;
          if (hotKeyPressed) hotKeyPressed();
        }
        return;
      }
      const auto code = event.key.keysym.scancode;
      const bool inTable = std::ranges::any_of(kKeyMap, [code](const auto& entry) { return entry.second == code; });
      if (inTable) {
        if (event.type == SDL_KEYDOWN) {
          io.KeysDown[code] = true;
        } else {
          keysUpNext.push_back(code);
        }
      }
      const auto mod = event.key.keysym.mod;
      io.KeyCtrl = (mod & KMOD_CTRL) != 0;
      io.KeyShift = (mod & KMOD_SHIFT) != 0;
      io.KeyAlt = (mod & KMOD_ALT) != 0;
      io.KeySuper = (mod & KMOD_GUI) != 0;
      if (wantsKeyboard) return;
      break;
    }
    case SDL_TEXTINPUT:
      if (dropHotKeyText && hotKey < 0x80 && event.text.text[0] == static_cast<char>(hotKey) &&
          event.text.text[1] == 0) {
        dropHotKeyText = false;
        return;
      }
      if (wantsKeyboard) {
        io.AddInputCharactersUTF8(event.text.text);
        return;
      }
      break;
    default: break;
  }
  forGame.push_back(event);
}

void DebugOverlay::TakeInput() {
  ImGui::SetCurrentContext(_state->context);
  ImGuiIO& io = ImGui::GetIO();
  for (std::size_t i = 0; i < _state->releaseNext.size(); ++i) {
    if (_state->releaseNext[i]) io.MouseDown[i] = false;
    _state->releaseNext[i] = false;
  }
  for (auto code : _state->keysUpNext) io.KeysDown[code] = false;
  _state->keysUpNext.clear();

  SDL_PumpEvents();
  std::vector<SDL_Event> events(64);
  std::vector<SDL_Event> taken;
  for (auto [first, last] :
       {std::pair<Uint32, Uint32>{SDL_KEYDOWN, SDL_MOUSEWHEEL}, {SDL_FINGERDOWN, SDL_FINGERMOTION}}) {
    for (int n; (n = SDL_PeepEvents(events.data(), static_cast<int>(events.size()), SDL_GETEVENT, first, last)) > 0;)
      taken.insert(taken.end(), events.begin(), events.begin() + n);
  }
  // Back in their order, behind anything that came meanwhile: the game's feed takes them next.
  std::ranges::stable_sort(taken, {}, [](const SDL_Event& e) { return e.common.timestamp; });
  std::vector<SDL_Event> forGame;
  for (const auto& event : taken) _state->Feed(event, forGame);
  if (!forGame.empty()) SDL_PeepEvents(forGame.data(), static_cast<int>(forGame.size()), SDL_ADDEVENT, 0, 0);
}

void DebugOverlay::Draw(SpriteBatcher& batcher, double deltaSeconds, bool draw) {
  ImGui::SetCurrentContext(_state->context);
  ImGuiIO& io = ImGui::GetIO();
  const Vector2 size = _state->window.DrawableSize();
  io.DisplaySize = {std::max(size.x, 1.0f), std::max(size.y, 1.0f)};
  io.DeltaTime = deltaSeconds > 0 ? static_cast<float>(deltaSeconds) : 1.0f / 30;
  ImGui::NewFrame();
  std::erase_if(_state->panels, [](const State::Panel& panel) { return panel.owner.IsTerminated(); });
  _state->gui._scale = 1;
  // A panel may add panels: those run from the next frame.
  const std::size_t count = _state->panels.size();
  for (std::size_t i = 0; i < count; ++i) {
    if (_state->panels[i].owner.IsTerminated()) continue;
    auto drawPanel = _state->panels[i].draw;
    try {
      drawPanel(_state->gui);
    } catch (...) {
      Log::Exception(std::current_exception());
    }
    ImGui::ErrorCheckEndFrameRecover(nullptr);
  }
  ImGui::Render();
  _state->wantsPointer = io.WantCaptureMouse;
  _state->wantsKeyboard = io.WantCaptureKeyboard || io.WantTextInput;
  _state->lastQuads = 0;
  if (draw) _state->Render(batcher, size);
}

void DebugOverlay::State::Render(SpriteBatcher& batcher, Vector2 size) {
  const ImDrawData* data = ImGui::GetDrawData();
  if (!data || !data->Valid) return;
  batcher.SetCamera(Camera::Canvas(size, size));
  batcher.SetLayer(Layer, 0);
  const Sprite sprite = Sprite::Of(font);
  std::vector<SpriteQuad> run;
  ImU32 runColour = 0;
  auto flush = [&] {
    if (run.empty()) return;
    const ImVec4 c = ImGui::ColorConvertU32ToFloat4(runColour);
    batcher.DrawQuads(sprite, run, {.tint = {c.x, c.y, c.z, c.w}});
    lastQuads += static_cast<int>(run.size());
    run.clear();
  };
  for (int l = 0; l < data->CmdListsCount; ++l) {
    const ImDrawList* list = data->CmdLists[l];
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback) continue;
      const ImVec4 clip = cmd.ClipRect;
      if (clip.z <= clip.x || clip.w <= clip.y) continue;
      batcher.PushClip({clip.x, size.y - clip.w, clip.z - clip.x, clip.w - clip.y});
      for (unsigned int e = 0; e + 2 < cmd.ElemCount; e += 3) {
        SpriteQuad quad;
        for (int k = 0; k < 3; ++k) {
          const ImDrawVert& v = list->VtxBuffer[static_cast<int>(
              cmd.VtxOffset + list->IdxBuffer[static_cast<int>(cmd.IdxOffset + e + k)])];
          quad.positions[k] = {v.pos.x, size.y - v.pos.y, 0};
          quad.uvs[k] = {v.uv.x, v.uv.y};
          if (k == 0 && v.col != runColour) {
            flush();
            runColour = v.col;
          }
        }
        quad.positions[3] = quad.positions[2];
        quad.uvs[3] = quad.uvs[2];
        run.push_back(quad);
      }
      flush();
      batcher.PopClip();
    }
  }
}

// ---- The toolkit over the panels' library.

namespace {

ImVec2 Scaled(float scale, float width) { return {width > 0 ? width * scale : 0, 0}; }

std::string Owned(std::string_view text) { return std::string(text); }

int GrowString(ImGuiInputTextCallbackData* data) {
  if (data->EventFlag == ImGuiInputTextFlags_CallbackResize) {
    auto* text = static_cast<std::string*>(data->UserData);
    text->resize(static_cast<std::size_t>(data->BufTextLen));
    data->Buf = text->data();
  }
  return 0;
}

struct FilteredText {
  std::string* text;
  const std::function<bool(char32_t)>* accepts;
};

// Grows the text as GrowString does and drops every typed character the filter refuses.
int GrowFilteredString(ImGuiInputTextCallbackData* data) {
  auto* filtered = static_cast<FilteredText*>(data->UserData);
  if (data->EventFlag == ImGuiInputTextFlags_CallbackCharFilter) {
    return (*filtered->accepts)(static_cast<char32_t>(data->EventChar)) ? 0 : 1;
  }
  if (data->EventFlag == ImGuiInputTextFlags_CallbackResize) {
    filtered->text->resize(static_cast<std::size_t>(data->BufTextLen));
    data->Buf = filtered->text->data();
  }
  return 0;
}

}  // namespace

Vector2 DebugGui::ScreenSize() const {
  const ImVec2 size = ImGui::GetIO().DisplaySize;
  return {size.x, size.y};
}

void DebugGui::SetScale(float scale) { _scale = scale > 0 ? scale : 1; }

bool DebugGui::BeginPanel(std::string_view title, float maxWidth) {
  if (maxWidth > 0) ImGui::SetNextWindowSizeConstraints({0, 0}, {maxWidth * _scale, 1e6f});
  _groups.clear();
  const bool open = ImGui::Begin(Owned(title).c_str(), nullptr, ImGuiWindowFlags_AlwaysAutoResize);
  ImGui::SetWindowFontScale(_scale);
  return open;
}

void DebugGui::PlaceNextPanel(Vector2 position) {
  ImGui::SetNextWindowPos({position.x, position.y}, ImGuiCond_FirstUseEver);
}

Vector2 DebugGui::LastItemCentre() const {
  const ImVec2 min = ImGui::GetItemRectMin(), max = ImGui::GetItemRectMax();
  return {(min.x + max.x) / 2, (min.y + max.y) / 2};
}

void DebugGui::EndPanel() {
  _groups.clear();
  ImGui::End();
}

void DebugGui::Place() {
  if (_groups.empty()) return;
  auto& group = _groups.back();
  if (group.horizontal && !group.empty) ImGui::SameLine();
  group.empty = false;
}

void DebugGui::BeginGroup(bool horizontal) {
  Place();
  ImGui::BeginGroup();
  _groups.push_back({horizontal});
}

void DebugGui::EndGroup() {
  if (!_groups.empty()) _groups.pop_back();
  ImGui::EndGroup();
}

void DebugGui::BeginScroll(std::string_view id, float height, bool toEnd) {
  Place();
  ImGui::BeginChild(Owned(id).c_str(), {0, height * _scale}, true);
  if (toEnd) ImGui::SetScrollHereY(1.0f);
}

void DebugGui::EndScroll() { ImGui::EndChild(); }

void DebugGui::ClippedRows(std::size_t count, const std::function<void(std::size_t)>& row) {
  ImGuiListClipper clipper;
  clipper.Begin(static_cast<int>(count));
  while (clipper.Step()) {
    for (int i = clipper.DisplayStart; i < clipper.DisplayEnd; ++i) row(static_cast<std::size_t>(i));
  }
}

void DebugGui::Label(std::string_view text) {
  Place();
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
}

void DebugGui::Label(std::string_view text, Color color) {
  ImGui::PushStyleColor(ImGuiCol_Text, ImVec4{color.r, color.g, color.b, color.a});
  Label(text);
  ImGui::PopStyleColor();
}

void DebugGui::Tooltip(std::string_view text) {
  if (!ImGui::IsItemHovered()) return;
  ImGui::BeginTooltip();
  ImGui::TextUnformatted(text.data(), text.data() + text.size());
  ImGui::EndTooltip();
}

bool DebugGui::Button(std::string_view label, float width) {
  Place();
  return ImGui::Button(Owned(label).c_str(), Scaled(_scale, width));
}

bool DebugGui::Toggle(std::string_view label, bool& value) {
  Place();
  return ImGui::Checkbox(Owned(label).c_str(), &value);
}

bool DebugGui::TextField(std::string_view id, std::string& text, float width, std::size_t maxCharacters) {
  Place();
  if (width > 0) ImGui::SetNextItemWidth(width * _scale);
  const std::string label = "##" + Owned(id);
  if (text.capacity() < 16) text.reserve(16);
  const bool entered =
      ImGui::InputText(label.c_str(), text.data(), text.capacity() + 1,
                       ImGuiInputTextFlags_CallbackResize | ImGuiInputTextFlags_EnterReturnsTrue, GrowString, &text);
  if (maxCharacters > 0 && text.size() > maxCharacters) text.resize(maxCharacters);
  return entered;
}

bool DebugGui::TextField(std::string_view id, std::string& text, float width,
                         const std::function<bool(char32_t)>& accepts) {
  if (!accepts) return TextField(id, text, width);
  Place();
  if (width > 0) ImGui::SetNextItemWidth(width * _scale);
  const std::string label = "##" + Owned(id);
  if (text.capacity() < 16) text.reserve(16);
  FilteredText filtered{&text, &accepts};
  return ImGui::InputText(label.c_str(), text.data(), text.capacity() + 1,
                          ImGuiInputTextFlags_CallbackResize | ImGuiInputTextFlags_CallbackCharFilter |
                              ImGuiInputTextFlags_EnterReturnsTrue,
                          GrowFilteredString, &filtered);
}

void DebugGui::FocusLast() {
  // Not while a mouse button is down: a press on another control makes that control the active one, and taking
  // the keyboard back in the meantime would take the press from it before its release.
  if (ImGui::IsAnyItemActive() || ImGui::IsAnyMouseDown()) return;
  ImGui::SetKeyboardFocusHere(-1);
}

bool DebugGui::Slider(std::string_view id, float& value, float min, float max, float width) {
  Place();
  if (width > 0) ImGui::SetNextItemWidth(width * _scale);
  return ImGui::SliderFloat(("##" + Owned(id)).c_str(), &value, min, max, "%.2f");
}

bool DebugGui::ChoiceGrid(std::string_view id, int& selected, std::span<const std::string> choices, int columns) {
  Place();
  ImGui::BeginGroup();
  ImGui::PushID(Owned(id).c_str());
  bool changed = false;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    const int index = static_cast<int>(i);
    if (columns > 0 && index % columns != 0) ImGui::SameLine();
    if (ImGui::RadioButton(choices[i].c_str(), selected == index) && selected != index) {
      selected = index;
      changed = true;
    }
  }
  ImGui::PopID();
  ImGui::EndGroup();
  return changed;
}

void DebugGui::ScreenText(Vector2 position, float size, Color color, std::string_view text) {
  ImGui::GetForegroundDrawList()->AddText(ImGui::GetFont(), size, {position.x, position.y},
                                          ImGui::ColorConvertFloat4ToU32({color.r, color.g, color.b, color.a}),
                                          text.data(), text.data() + text.size());
}

}  // namespace orbisk::engine
