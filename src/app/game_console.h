// GameConsole: the in-game log console, with the developer console's command line, behind whatever draws it.
//
// It is the first sink of the log handler (LogHandler), which hands it every record and every logged exception: it
// formats each one and keeps the last 1000 in a ring. It does not pass records on; its own entries (AddMessage and
// the like) reach the client's log only while forwarding is on, which the log handler turns off. Records may come
// from any thread: they wait in a locked queue, and the ring, which the main thread reads and draws, takes them in
// Update. The queue holds no more than the ring does: a record that would push the ring's oldest out before the next
// Update pushes the queue's oldest out instead, and is counted as the ring would count it. The command line keeps a
// history and runs nothing.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/log.h"
#include "core/log_console.h"

namespace orbisk {

class GameConsole final : public ILogConsole {
 public:
  static constexpr std::size_t Capacity = 1000;
  static constexpr float RowHeight = 64;
  // The first row's distance below the top of the list.
  static constexpr float FirstRowOffset = 32;

  struct Entry {
    LogType Type = LogType::Log;
    std::string Message;
    std::string Details;
    bool ShowDetails = false;
  };

  GameConsole() = default;
  GameConsole(const GameConsole&) = delete;
  GameConsole& operator=(const GameConsole&) = delete;

  // One record of the log handler, any thread: an entry of the severity's type with the formatted text.
  void Record(std::string_view channel, const LogContext* context, ConsoleSeverity severity, std::string_view format,
              std::span<const std::string> args) override;
  void SetForwardToLog(bool forward) override { _forwardToLog = forward; }
  bool ForwardsToLog() const noexcept { return _forwardToLog; }

  // Whether messages and warnings are kept; errors are always. What the console keeps does not change what the
  // rest of the log's sinks see.
  void SetLogEnabled(bool enabled) noexcept { _logEnabled = enabled; }
  bool LogEnabled() const noexcept { return _logEnabled; }

  // Main thread: takes the records that arrived since the last call into the ring.
  void Update();
  // Any thread.
  void AddMessage(std::string message, std::string details = {}, bool showDetails = false);
  void AddWarning(std::string message, std::string details = {}, bool showDetails = false);
  void AddError(std::string message, std::string details = {}, bool showDetails = false);
  void AddMessageToContainer(LogType type, std::string message, std::string details, bool showDetails);

  // The ring, oldest first; main thread.
  std::size_t Count() const noexcept { return _count; }
  std::size_t FilteredCount() const noexcept { return _filteredCount; }
  const Entry& At(std::size_t index) const;
  // The ring position of the index-th oldest entry; the ring must not be empty.
  std::size_t GetRecursiveEntryIndex(std::size_t index) const;
  void Clear();
  void ApplyFilter();

  // A row in view: which entry it shows and where it stands (y up, from the top of the list).
  struct Row {
    std::size_t Entry;
    float Y;
  };
  // The rows to show for the list scrolled to `scrollY`, at most `rowCount` of them.
  std::vector<Row> VisibleRows(float scrollY, std::size_t rowCount) const;

  // The command line. Enter runs the input (when not empty) and empties it; Up and Down step through the history
  // and replace the input with what they find.
  void EnterButtonClick(std::string& input);
  bool ExecuteCommand(std::string_view input);
  void UpButtonClick(std::string& input);
  void DownButtonClick(std::string& input);
  // Trims the input; there are no commands to complete it with.
  void TabButtonClick(std::string& input);
  // Adds the line to the history, with the history's position after it.
  void AppendHistory(std::string command);
  const std::vector<std::string>& History() const noexcept { return _history; }
  // The arguments of the last command run: its words after the first.
  const std::vector<std::string>& LastArguments() const noexcept { return _lastArguments; }
  static bool CheckArguments(const std::vector<std::string>& args, std::size_t amount) { return args.size() == amount; }

 private:
  void AddEntry(Entry entry);
  std::string GetPrevHistory();
  std::string GetNextHistory();

  std::atomic<bool> _logEnabled{true};
  std::atomic<bool> _forwardToLog{true};
  // Under the lock: the newest records since the last Update, at most Capacity of them, oldest at _incomingStart once
  // full, and how many older ones they pushed out.
  void Queue(Entry entry);
  std::mutex _incomingMutex;
  std::vector<Entry> _incoming;
  std::size_t _incomingStart = 0, _incomingDropped = 0;
  // The queue Update last took, emptied: the two trade places and keep their room, so that a frame's records are
  // neither grown into a new block by doublings nor let go in one at each Update.
  std::vector<Entry> _taken;
  std::array<Entry, Capacity> _entries;
  std::size_t _start = 0, _count = 0, _filteredCount = 0;
  std::vector<std::string> _history;
  std::int32_t _historyIndex = 0;
  std::vector<std::string> _lastArguments;
};

}  // namespace orbisk
