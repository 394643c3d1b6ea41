// MapDataFileProvider: loads one of the map's data files once and hands the one parsed grid to everyone who asks.
//
// A file that is missing or damaged still delivers: the failure is logged and an empty grid of the expected size
// stands in, so that what waits for the grid (taps on the map, the tutorial's search for a free cell) never waits
// for ever. A missing file is a warning, a damaged one an error.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "assets/storage/streaming_asset_file_loader.h"
#include "core/errors.h"
#include "core/log.h"
#include "core/promise_task.h"
#include "core/signal.h"
#include "map/data/map_data_folder.h"

namespace orbisk {

template <class T>
class MapDataFileProvider {
 public:
  using Grid = std::shared_ptr<T>;
  using Task = std::shared_ptr<PromiseTask<Grid>>;

  virtual ~MapDataFileProvider() { _own.Terminate(); }
  MapDataFileProvider(const MapDataFileProvider&) = delete;
  MapDataFileProvider& operator=(const MapDataFileProvider&) = delete;

  // The same task on every call; the first starts the load.
  Task GetGrid() {
    if (_grid) return _grid;
    _grid = PromiseTask<Grid>::Create(_folder.Dispatcher);
    _grid->Then(_own.Lifetime(), [this](const Grid& grid) { _ready.Fire(grid); });
    auto grid = _grid;
    _file.Result()->Then(
        _own.Lifetime(), [this, grid](const std::vector<std::byte>& bytes) { Parse(bytes, grid); },
        [this, grid](const std::exception_ptr& error) {
          Log::Warning(Prefix() + "No " + _fileName + " (" + DescribeException(error) + "); the map goes without");
          grid->Resolve(Empty());
        });
    return _grid;
  }

  // Calls back once with the grid: at once when it is there, else when it arrives, unless `lifetime` ends first.
  void GetGridAsync(const Lifetime& lifetime, std::function<void(const Grid&)> callback) {
    auto grid = GetGrid();
    if (grid->Finished()) {
      if (grid->Succeeded()) callback(grid->Result());
      return;
    }
    _ready.Subscribe(lifetime, std::move(callback));
  }

  const std::string& FileName() const noexcept { return _fileName; }

 protected:
  MapDataFileProvider(std::string className, std::string fileName, const MapDataFolder& folder)
      : _className(std::move(className)),
        _fileName(std::move(fileName)),
        _folder(folder),
        _own(Lifetimes::Define(folder.Lifetime, "mapData")),
        _file(folder.Root, _fileName, folder.DispatcherOrInline(), folder.Http),
        _ready(_own.Lifetime()) {}

  // Turns the file's bytes into the grid and resolves `grid`, here or from another thread.
  virtual void Parse(const std::vector<std::byte>& bytes, const Task& grid) = 0;
  // What stands in for a file that cannot be had.
  virtual Grid Empty() const = 0;

  // A damaged file: logged, and the empty grid delivered.
  void Damaged(const Task& grid, const std::exception_ptr& error) const {
    Log::Error(Prefix() + "The map's " + _fileName + " is damaged (" + DescribeException(error) +
               "); the map goes without");
    grid->Resolve(Empty());
  }
  const MapDataFolder& Folder() const noexcept { return _folder; }
  // Ends with the provider: what calls back into it belongs to this.
  const Lifetime& Own() const noexcept { return _own.Lifetime(); }

 private:
  std::string Prefix() const { return "[" + _className + "] - "; }

  std::string _className;
  std::string _fileName;
  MapDataFolder _folder;
  // Ends with the provider, so that no delivery reaches it afterwards.
  LifetimeDefinition _own;
  assets::StreamingAssetFileLoader _file;
  Signal<Grid> _ready;
  Task _grid;
};

}  // namespace orbisk
