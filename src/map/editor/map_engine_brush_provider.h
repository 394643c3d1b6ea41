// MapEngineBrushProvider: where the editor's commands come in and its tools' results go out. A command fires the
// signal that its tool listens to; the save commands hand the tools a writer that stores the map's data files.
// It lives as long as the editor; every subscription ends with the subscribing tool.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/lifetime.h"
#include "core/signal.h"
#include "gamedata/geometry/point.h"
#include "map/data/bit_area.h"
#include "map/data/decor_cell.h"
#include "map/data/map_background_cell.h"
#include "map/editor/brush_suite.h"
#include "map/editor/texture_mask.h"

namespace orbisk {

class MapManager;
class MapEditorHistory;

// A writer keeps the outcome of its last write: the error when it failed.
class MapFileWriter {
 public:
  virtual ~MapFileWriter() = default;
  bool Failed() const noexcept { return _error.has_value(); }
  const std::optional<std::string>& Error() const noexcept { return _error; }
  bool Written() const noexcept { return _written; }
  void Reset() {
    _error.reset();
    _written = false;
  }

 protected:
  // Runs the write and keeps its outcome; a file-system error is kept, not thrown.
  void Store(const std::function<void()>& write);

 private:
  std::optional<std::string> _error;
  bool _written = false;
};

class IMapGridWriteData : public MapFileWriter {
 public:
  virtual void Write(std::span<const Ref<DecorCell>> cells, std::int32_t width, std::int32_t height) = 0;
};
class IMapLockGridWriteData : public MapFileWriter {
 public:
  virtual void Write(const BitArea& lockCells) = 0;
};
class IMapBackgroundWriteData : public MapFileWriter {
 public:
  virtual void Write(const MapBackgroundGrid& grid) = 0;
};

// Names every cell by its text form and stores the decor file in the map's data folder.
class GridWritable final : public IMapGridWriteData {
 public:
  explicit GridWritable(std::filesystem::path folder) : _folder(std::move(folder)) {}
  void Write(std::span<const Ref<DecorCell>> cells, std::int32_t width, std::int32_t height) override;

 private:
  std::filesystem::path _folder;
};

class LockGridWritable final : public IMapLockGridWriteData {
 public:
  explicit LockGridWritable(std::filesystem::path folder) : _folder(std::move(folder)) {}
  void Write(const BitArea& lockCells) override;

 private:
  std::filesystem::path _folder;
};

// Stores the ground tiles as the built-in resource "Data/backgrounds" under the resources folder.
class MapBackgroundWritable final : public IMapBackgroundWriteData {
 public:
  explicit MapBackgroundWritable(std::filesystem::path resources) : _resources(std::move(resources)) {}
  void Write(const MapBackgroundGrid& grid) override;
  std::filesystem::path File() const;

 private:
  std::filesystem::path _resources;
};

// Where the editor reads and writes: the map's data files and the built-in resources.
struct MapEditorFolders {
  std::filesystem::path Data;
  std::filesystem::path Resources;
};

class MapEngineBrushProvider {
 public:
  explicit MapEngineBrushProvider(MapEditorFolders folders);

  const MapEditorFolders& Folders() const noexcept { return _folders; }

  // ---- Commands. The save commands return whether a tool stored the file.
  bool Save();
  bool SaveLocks();
  bool BackgroundSave();
  void BackgroundRandimize() { _backgroundRandomize.Fire(); }
  void RemoveCrossDecor() { _removeCrossDecor.Fire(); }
  void RemoveAll() { _removeAll.Fire(); }
  void LockCell(Point cell) { _lockCell.Fire(cell); }
  void MoveTo(Point cell) { _move.Fire(cell); }
  void Undo() { _undo.Fire(); }
  void Redo() { _redo.Fire(); }
  void Fill(float fraction) { _fill.Fire(fraction); }
  void RemoveFilled(float fraction) { _removeFilled.Fire(fraction); }
  void RemoveDecorByLockCells() { _removeDecorByLockCells.Fire(); }
  void ExecuteActionByTextureMask(const TextureMaskActionData& data) { _textureMaskAction.Fire(data); }
  // The event's Result as the collect tool left it (as it was when no tool listens).
  std::optional<std::vector<Point>> RequestCollectByTextureMask(CollectByTextureMaskEvent& event);

  // ---- Subscriptions of the tools.
  void SubscribeOnSaveData(const Lifetime& lifetime, std::function<void(IMapGridWriteData*)> handler);
  void SubscribeOnSaveLocksData(const Lifetime& lifetime, std::function<void(IMapLockGridWriteData*)> handler);
  void SubscribeOnBackgroundSaveData(const Lifetime& lifetime, std::function<void(IMapBackgroundWriteData*)> handler);
  void SubscribeOnBackgroundRandomize(const Lifetime& lifetime, std::function<void()> handler);
  void SubscribeOnRemoveCrossDecor(const Lifetime& lifetime, std::function<void()> handler);
  void SubscribeOnRemoveAll(const Lifetime& lifetime, std::function<void()> handler);
  void SubscribeOnLockCell(const Lifetime& lifetime, std::function<void(const Point&)> handler);
  void SubscribeOnMove(const Lifetime& lifetime, std::function<void(const Point&)> handler);
  void SubscribeOnUndo(const Lifetime& lifetime, std::function<void()> handler);
  void SubscribeOnRedo(const Lifetime& lifetime, std::function<void()> handler);
  void SubscribeOnFill(const Lifetime& lifetime, std::function<void(const float&)> handler);
  void SubscribeOnRemoveFilled(const Lifetime& lifetime, std::function<void(const float&)> handler);
  void SubscribeOnRemoveDecorByLockCells(const Lifetime& lifetime, std::function<void()> handler);
  void SubscribeOnTextureMaskActionExecute(const Lifetime& lifetime,
                                           std::function<void(const TextureMaskActionData&)> handler);
  void SubscribeOnCollectByTextureMask(const Lifetime& lifetime,
                                       std::function<void(CollectByTextureMaskEvent*)> handler);
  void SubscribeOnShowFilledCells(const Lifetime& lifetime, std::function<void(const bool&)> handler);

  // ---- State.
  bool ShowFilledCells() const noexcept { return _showFilledCells; }
  void SetShowFilledCells(bool value);
  const std::optional<orbisk::BrushSuite>& BrushSuite() const noexcept { return _brushSuite; }
  void SetBrushSuite(std::optional<orbisk::BrushSuite> suite) { _brushSuite = std::move(suite); }
  // A suite is set and holds templates.
  bool IsBrushSuiteValid() const { return _brushSuite && !_brushSuite->IsEmpty(); }
  orbisk::MapManager* MapManager() const noexcept { return _mapManager; }
  void SetMapManager(orbisk::MapManager* manager) noexcept { _mapManager = manager; }
  bool HasUndo = false;
  bool HasRedo = false;
  std::shared_ptr<MapEditorHistory> HistoryManager;

  GridWritable& GridWriter() noexcept { return _gridWritable; }
  LockGridWritable& LockGridWriter() noexcept { return _lockGridWritable; }
  MapBackgroundWritable& BackgroundWriter() noexcept { return _backgroundWritable; }

 private:
  MapEditorFolders _folders;
  GridWritable _gridWritable;
  LockGridWritable _lockGridWritable;
  MapBackgroundWritable _backgroundWritable;
  Signal<IMapGridWriteData*> _save{Lifetime::Eternal()};
  Signal<IMapLockGridWriteData*> _saveLocks{Lifetime::Eternal()};
  Signal<IMapBackgroundWriteData*> _backgroundSave{Lifetime::Eternal()};
  Signal<> _backgroundRandomize{Lifetime::Eternal()}, _removeCrossDecor{Lifetime::Eternal()},
      _removeAll{Lifetime::Eternal()}, _undo{Lifetime::Eternal()}, _redo{Lifetime::Eternal()},
      _removeDecorByLockCells{Lifetime::Eternal()};
  Signal<Point> _lockCell{Lifetime::Eternal()}, _move{Lifetime::Eternal()};
  Signal<float> _fill{Lifetime::Eternal()}, _removeFilled{Lifetime::Eternal()};
  Signal<TextureMaskActionData> _textureMaskAction{Lifetime::Eternal()};
  Signal<CollectByTextureMaskEvent*> _collect{Lifetime::Eternal()};
  Signal<bool> _showFilled{Lifetime::Eternal()};
  bool _showFilledCells = false;
  std::optional<orbisk::BrushSuite> _brushSuite;
  orbisk::MapManager* _mapManager = nullptr;
};

}  // namespace orbisk
