#include "app/game_console.h"

#include <cmath>
#include <memory>
#include <thread>

#include "core/errors.h"
#include "core/string_ex.h"

namespace orbisk {

// The handler that a console installs. A thread may have read the installed handler just before the console went,
// so a relay is never freed: retired ones are kept for the rest of the process and pass every call on.
class GameConsole::Relay final : public ILogHandler {
 public:
  Relay(GameConsole& console, ILogHandler& previous) : _console(&console), _previous(previous) {}

  void LogFormat(LogType type, const LogContext* context, std::string_view format,
                 std::span<const std::string> args) override {
    Entered entered(*this);
    if (auto* console = _console.load()) {
      console->LogFormat(type, context, format, args);
    } else {
      _previous.LogFormat(type, context, format, args);
    }
  }
  void LogException(const std::exception_ptr& error, const LogContext* context) override {
    Entered entered(*this);
    if (auto* console = _console.load()) {
      console->LogException(error, context);
    } else {
      _previous.LogException(error, context);
    }
  }

  // From now on calls pass straight on; returns once the calls inside the console have left it.
  void Detach() {
    _console.store(nullptr);
    while (_inside.load() > 0) std::this_thread::yield();
  }
  ILogHandler& Previous() const noexcept { return _previous; }

  static Relay* Make(GameConsole& console, ILogHandler& previous) {
    std::lock_guard lock(Mutex());
    return All().emplace_back(std::make_unique<Relay>(console, previous)).get();
  }

 private:
  struct Entered {
    explicit Entered(Relay& relay) : relay(relay) { ++relay._inside; }
    ~Entered() { --relay._inside; }
    Relay& relay;
  };
  static std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
  }
  static std::vector<std::unique_ptr<Relay>>& All() {
    static std::vector<std::unique_ptr<Relay>> relays;
    return relays;
  }

  std::atomic<GameConsole*> _console;
  std::atomic<int> _inside{0};
  ILogHandler& _previous;
};

GameConsole::GameConsole() : _relay(Relay::Make(*this, Log::Handler())), _defaultLogHandler(&_relay->Previous()) {
  Log::SetHandler(_relay);
}

GameConsole::~GameConsole() {
  _relay->Detach();
  // A later handler that still leads to the relay keeps reaching the replaced handler through it.
  if (&Log::Handler() == _relay) Log::SetHandler(_defaultLogHandler);
}

void GameConsole::LogFormat(LogType type, const LogContext* context, std::string_view format,
                            std::span<const std::string> args) {
  const bool kept =
      _logEnabled.load() || type == LogType::Error || type == LogType::Exception || type == LogType::Assert;
  if (!kept) return;
  AddMessageToContainer(type, FormatComposite(format, args), {}, false);
  _defaultLogHandler->LogFormat(type, context, format, args);
}

void GameConsole::LogException(const std::exception_ptr& error, const LogContext* context) {
  _defaultLogHandler->LogException(error, context);
}

void GameConsole::AddMessage(std::string message, std::string details, bool showDetails) {
  AddMessageToContainer(LogType::Log, std::move(message), std::move(details), showDetails);
}

void GameConsole::AddWarning(std::string message, std::string details, bool showDetails) {
  AddMessageToContainer(LogType::Warning, std::move(message), std::move(details), showDetails);
}

void GameConsole::AddError(std::string message, std::string details, bool showDetails) {
  AddMessageToContainer(LogType::Error, std::move(message), std::move(details), showDetails);
}

void GameConsole::AddMessageToContainer(LogType type, std::string message, std::string details, bool showDetails) {
  std::lock_guard lock(_incomingMutex);
  _incoming.push_back({type, std::move(message), std::move(details), showDetails});
}

void GameConsole::Update() {
  std::vector<Entry> arrived;
  {
    std::lock_guard lock(_incomingMutex);
    arrived.swap(_incoming);
  }
  for (auto& entry : arrived) AddEntry(std::move(entry));
}

void GameConsole::AddEntry(Entry entry) {
  const std::size_t slot = (_start + _count) % Capacity;
  _count = std::min(_count + 1, Capacity);
  if (_count == Capacity && slot == _start) _start = (slot + 1) % Capacity;
  _entries[slot] = std::move(entry);
  ++_filteredCount;
}

const GameConsole::Entry& GameConsole::At(std::size_t index) const {
  if (index >= _count) throw IndexOutOfRangeError("No console entry " + std::to_string(index));
  return _entries[(index + _start) % Capacity];
}

void GameConsole::Clear() { _start = _count = _filteredCount = 0; }

void GameConsole::ApplyFilter() { _filteredCount = 0; }

std::vector<GameConsole::Row> GameConsole::VisibleRows(float scrollY, std::size_t rowCount) const {
  const auto first = static_cast<std::size_t>(std::trunc(std::abs(scrollY) / RowHeight));
  std::vector<Row> rows;
  for (std::size_t i = 0; i < rowCount && first + i < _count; ++i) {
    rows.push_back(
        {first + i, -RowHeight * static_cast<float>(first) - FirstRowOffset - RowHeight * static_cast<float>(i)});
  }
  return rows;
}

void GameConsole::EnterButtonClick(std::string& input) {
  if (input.empty()) return;
  ExecuteCommand(input);
  input.clear();
}

bool GameConsole::ExecuteCommand(std::string_view input) {
  const auto line = StringEx::Trim(input);
  if (line.empty()) return false;
  _history.emplace_back(line);
  _historyIndex = static_cast<std::int32_t>(_history.size());
  _lastArguments.clear();
  bool first = true;
  for (std::size_t at = 0; at <= line.size();) {
    auto end = line.find(' ', at);
    if (end == std::string_view::npos) end = line.size();
    if (!first && end > at) _lastArguments.emplace_back(line.substr(at, end - at));
    first = false;
    at = end + 1;
  }
  return true;
}

std::string GameConsole::GetPrevHistory() {
  if (_historyIndex < 1) return {};
  return _history[static_cast<std::size_t>(--_historyIndex)];
}

std::string GameConsole::GetNextHistory() {
  if (_historyIndex >= static_cast<std::int32_t>(_history.size()) - 1) return {};
  return _history[static_cast<std::size_t>(++_historyIndex)];
}

void GameConsole::UpButtonClick(std::string& input) {
  if (auto found = GetPrevHistory(); !found.empty()) input = std::move(found);
}

void GameConsole::DownButtonClick(std::string& input) {
  if (auto found = GetNextHistory(); !found.empty()) input = std::move(found);
}

}  // namespace orbisk
