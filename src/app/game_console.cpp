/*
 * Takes log records in two stages: writers on any thread push entries into a mutex-guarded queue,
 * and Update moves them in order into a fixed ring that At and VisibleRows read without a lock.
 * Both stages overwrite their oldest entry when full. The command line is separate, unlocked
 * state: ExecuteCommand splits a line into arguments and stores it in the history that Up and Down
 * step through.
 */
#include "app/game_console.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/errors.h"
#include "core/string_ex.h"

namespace orbisk {

void GameConsole::Record(std::string_view, const LogContext*, ConsoleSeverity severity, std::string_view format,
                         std::span<const std::string> args) {
  if (severity != ConsoleSeverity::Error && !_logEnabled.load()) return;
  const LogType type = severity == ConsoleSeverity::Error     ? LogType::Error
                       : severity == ConsoleSeverity::Warning ? LogType::Warning
                                                              : LogType::Log;
  Entry entry{type, FormatComposite(format, args), {}, false};
  std::lock_guard lock(_incomingMutex);
  Queue(std::move(entry));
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
  // Logged before locking: if the log hands the record back to Record on this thread, the
  // non-recursive mutex would be locked twice. Passing the message as an argument keeps its braces
  // from being read as placeholders.
  if (_forwardToLog.load()) Log::Format(type, "{0}", {message});
  std::lock_guard lock(_incomingMutex);
  Queue({type, std::move(message), std::move(details), showDetails});
}

void GameConsole::Queue(Entry entry) {
  if (_incoming.size() < Capacity) {
    _incoming.push_back(std::move(entry));
    return;
  }
  _incoming[_incomingStart] = std::move(entry);
  _incomingStart = (_incomingStart + 1) % Capacity;
  ++_incomingDropped;
}

void GameConsole::Update() {
  std::size_t start = 0, dropped = 0;
  {
    std::lock_guard lock(_incomingMutex);
    // The last Update left _taken empty, so the swap also empties the queue, and writers wait only
    // for this exchange.
    _taken.swap(_incoming);
    start = std::exchange(_incomingStart, 0);
    dropped = std::exchange(_incomingDropped, 0);
  }
  // The records the queue pushed out move the ring as their entries would have: the ring's next slot goes on by one
  // each, its oldest with it once full. The Capacity records that follow them then fill every slot.
  if (dropped > 0) {
    // With 10 entries from slot 0 and 5 dropped, next and the count become 15 and the start stays
    // 0; in a full ring starting at 998, next and the start both become 3.
    const std::size_t next = (_start + _count + dropped) % Capacity;
    _count = std::min(_count + dropped, Capacity);
    _start = (next + Capacity - _count) % Capacity;
    _filteredCount += dropped;
  }
  for (std::size_t i = 0; i < _taken.size(); ++i) AddEntry(std::move(_taken[(start + i) % _taken.size()]));
  _taken.clear();
}

void GameConsole::AddEntry(Entry entry) {
  const std::size_t slot = (_start + _count) % Capacity;
  _count = std::min(_count + 1, Capacity);
  // The start moves only when the oldest entry is overwritten: the entry that first fills the ring
  // takes slot 999 while the start is still 0.
  if (_count == Capacity && slot == _start) _start = (slot + 1) % Capacity;
  _entries[slot] = std::move(entry);
  ++_filteredCount;
}

const GameConsole::Entry& GameConsole::At(std::size_t index) const {
  if (index >= _count) throw IndexOutOfRangeError("No console entry " + std::to_string(index));
  return _entries[GetRecursiveEntryIndex(index)];
}

std::size_t GameConsole::GetRecursiveEntryIndex(std::size_t index) const {
  if (_count == 0) throw InvalidOperationError("The console holds no entries");
  // Wrapping by _count works because the start leaves 0 only once the ring is full, when _count
  // equals Capacity.
  return (index + _start) % _count;
}

// Records still waiting in the queue survive this and enter at the next Update.
void GameConsole::Clear() { _start = _count = _filteredCount = 0; }

void GameConsole::ApplyFilter() { _filteredCount = 0; }

std::vector<GameConsole::Row> GameConsole::VisibleRows(float scrollY, std::size_t rowCount) const {
  // The scroll's sign is ignored: 200 and -200 both give first = 3, whose row stands at -192 - 32
  // = -224.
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
  AppendHistory(std::string(line));
  _lastArguments.clear();
  bool first = true;
  for (std::size_t at = 0; at <= line.size();) {
    auto end = line.find(' ', at);
    if (end == std::string_view::npos) end = line.size();
    // Skips the command word and the empty pieces between repeated spaces.
    if (!first && end > at) _lastArguments.emplace_back(line.substr(at, end - at));
    first = false;
    at = end + 1;
  }
  return true;
}

void GameConsole::AppendHistory(std::string command) {
  _history.push_back(std::move(command));
  _historyIndex = static_cast<std::int32_t>(_history.size());
}

void GameConsole::TabButtonClick(std::string& input) { input = std::string(StringEx::Trim(input)); }

std::string GameConsole::GetPrevHistory() {
  if (_historyIndex < 1) return {};
  return _history[static_cast<std::size_t>(--_historyIndex)];
}

std::string GameConsole::GetNextHistory() {
  // The signed cast matters for an empty history, where the size minus one must be -1 and not wrap
  // round.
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
