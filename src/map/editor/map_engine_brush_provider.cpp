/*
 * Carries the editor's commands to its tools through signals and stores what the tools hand back.
 * A save command resets its writer, fires the writer's address to the subscribed tool, and reads
 * from the writer whether a file was stored. The tool calls Write on it, which runs the file work
 * through Store so that a failed write becomes a kept error text. The other commands only fire
 * their signal, so without a subscriber they have no effect.
 */
#include "map/editor/map_engine_brush_provider.h"

#include "core/errors.h"
#include "map/data/map_background_cell_serializer.h"
#include "map/data/map_background_provider.h"
#include "map/data/map_data_files.h"

namespace orbisk {

// The reset comes first so that an earlier success or error cannot be taken for this write's
// outcome. Written is set only once the write has returned. An exception of another type passes to
// the caller and leaves both Written and Failed false.
void MapFileWriter::Store(const std::function<void()>& write) {
  Reset();
  try {
    write();
    _written = true;
  } catch (const IoError& error) {
    _error = error.what();
  } catch (const std::filesystem::filesystem_error& error) {
    _error = error.what();
  }
}

// Renames the caller's own cells, since the references are shared, and does so before Store: the
// new names remain even when the file cannot be written. Empty cells are passed on as they are.
// Width and height must fit in 16 signed bits, as 512 by 1024 does.
void GridWritable::Write(std::span<const Ref<DecorCell>> cells, std::int32_t width, std::int32_t height) {
  for (const auto& cell : cells) {
    if (cell) cell->Name = cell->ToString();
  }
  Store([&] {
    MapDecorCellsHelper::SaveToStreamingAssets(_folder, cells, static_cast<std::int16_t>(width),
                                               static_cast<std::int16_t>(height));
  });
}

void LockGridWritable::Write(const BitArea& lockCells) {
  Store([&] { MapLockCellsHelper::SaveToStreamingAssets(_folder, lockCells); });
}

// With the resource path Data/backgrounds this gives Data/backgrounds.bytes below the resources
// folder.
std::filesystem::path MapBackgroundWritable::File() const {
  return _resources / (std::string(MapBackgroundProvider::ResourcePath) + ".bytes");
}

void MapBackgroundWritable::Write(const MapBackgroundGrid& grid) {
  // The grid is turned into bytes inside Store too, so an IoError from that step is kept like one
  // from the file.
  Store([&] { WriteMapDataFile(File(), MapBackgroundCellSerializer::ToBytes(grid)); });
}

// The writers copy their paths from _folders, which must therefore stay declared before them.
MapEngineBrushProvider::MapEngineBrushProvider(MapEditorFolders folders)
    : _folders(std::move(folders)),
      _gridWritable(_folders.Data),
      _lockGridWritable(_folders.Data),
      _backgroundWritable(_folders.Resources) {}

// Without the reset, a save that no tool answers would return the success of the one before. When
// several handlers write, each write starts with its own reset, so the last one decides the
// result.
bool MapEngineBrushProvider::Save() {
  _gridWritable.Reset();
  _save.Fire(&_gridWritable);
  return _gridWritable.Written();
}

bool MapEngineBrushProvider::SaveLocks() {
  _lockGridWritable.Reset();
  _saveLocks.Fire(&_lockGridWritable);
  return _lockGridWritable.Written();
}

bool MapEngineBrushProvider::BackgroundSave() {
  _backgroundWritable.Reset();
  _backgroundSave.Fire(&_backgroundWritable);
  return _backgroundWritable.Written();
}

// The tool answers by filling the caller's event through the pointer; the return value is a copy
// of that answer.
std::optional<std::vector<Point>> MapEngineBrushProvider::RequestCollectByTextureMask(
    CollectByTextureMaskEvent& event) {
  _collect.Fire(&event);
  return event.Result;
}

// The state changes before the signal fires, so a handler that asks ShowFilledCells sees the new
// value. Setting the same value again fires nothing.
void MapEngineBrushProvider::SetShowFilledCells(bool value) {
  if (_showFilledCells == value) return;
  _showFilledCells = value;
  _showFilled.Fire(value);
}

// The signals use the eternal lifetime, so the one passed here is what ends a subscription; it
// must end no later than whatever the handler captures. The writer handed over belongs to this
// provider, and the handler must not delete it.
void MapEngineBrushProvider::SubscribeOnSaveData(const Lifetime& lifetime,
                                                 std::function<void(IMapGridWriteData*)> handler) {
  _save.Subscribe(lifetime, std::move(handler));
}
void MapEngineBrushProvider::SubscribeOnSaveLocksData(const Lifetime& lifetime,
                                                      std::function<void(IMapLockGridWriteData*)> handler) {
  _saveLocks.Subscribe(lifetime, std::move(handler));
}
void MapEngineBrushProvider::SubscribeOnBackgroundSaveData(const Lifetime& lifetime,
                                                           std::function<void(IMapBackgroundWriteData*)> handler) {
  _backgroundSave.Subscribe(lifetime, std::move(handler));
}
void MapEngineBrushProvider::SubscribeOnBackgroundRandomize(const Lifetime& lifetime, std::function<void()> handler) {
  _backgroundRandomize.Subscribe(lifetime, std::move(handler));
}
void MapEngineBrushProvider::SubscribeOnRemoveCrossDecor(const Lifetime& lifetime, std::function<void()> handler) {
  _removeCrossDecor.Subscribe(lifetime, std::move(handler));
}
void MapEngineBrushProvider::SubscribeOnRemoveAll(const Lifetime& lifetime, std::function<void()> handler) {
  _removeAll.Subscribe(lifetime, std::move(handler));
}
void MapEngineBrushProvider::SubscribeOnLockCell(const Lifetime& lifetime, std::function<void(const Point&)> handler) {
  _lockCell.Subscribe(lifetime, std::move(handler));
}
void MapEngineBrushProvider::SubscribeOnMove(const Lifetime& lifetime, std::function<void(const Point&)> handler) {
  _move.Subscribe(lifetime, std::move(handler));
}
void MapEngineBrushProvider::SubscribeOnUndo(const Lifetime& lifetime, std::function<void()> handler) {
  _undo.Subscribe(lifetime, std::move(handler));
}
void MapEngineBrushProvider::SubscribeOnRedo(const Lifetime& lifetime, std::function<void()> handler) {
  _redo.Subscribe(lifetime, std::move(handler));
}
void MapEngineBrushProvider::SubscribeOnFill(const Lifetime& lifetime, std::function<void(const float&)> handler) {
  _fill.Subscribe(lifetime, std::move(handler));
}
void MapEngineBrushProvider::SubscribeOnRemoveFilled(const Lifetime& lifetime,
                                                     std::function<void(const float&)> handler) {
  _removeFilled.Subscribe(lifetime, std::move(handler));
}
void MapEngineBrushProvider::SubscribeOnRemoveDecorByLockCells(const Lifetime& lifetime,
                                                               std::function<void()> handler) {
  _removeDecorByLockCells.Subscribe(lifetime, std::move(handler));
}
void MapEngineBrushProvider::SubscribeOnTextureMaskActionExecute(
    const Lifetime& lifetime, std::function<void(const TextureMaskActionData&)> handler) {
  _textureMaskAction.Subscribe(lifetime, std::move(handler));
}
// The event belongs to whoever made the request, so a handler must fill it during the call and not
// keep the pointer.
void MapEngineBrushProvider::SubscribeOnCollectByTextureMask(const Lifetime& lifetime,
                                                             std::function<void(CollectByTextureMaskEvent*)> handler) {
  _collect.Subscribe(lifetime, std::move(handler));
}
// Handlers hear changes only; a tool that subscribes later reads the current value from
// ShowFilledCells.
void MapEngineBrushProvider::SubscribeOnShowFilledCells(const Lifetime& lifetime,
                                                        std::function<void(const bool&)> handler) {
  _showFilled.Subscribe(lifetime, std::move(handler));
}

}  // namespace orbisk
