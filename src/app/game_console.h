// GameConsole: the developer console's log and command line, behind whatever draws it.
//
// While it lives every log call reaches it: it keeps the last 1000 records in a ring and passes every call on,
// unchanged, to the handler it replaced; exceptions only pass on. What it installs is a small relay that outlives
// it: the console's destruction cuts the relay over to the replaced handler, waits for calls that other threads
// are making into the console, and puts the replaced handler back when the relay is still the installed one, so no
// log call reaches a console that is gone, also when a later handler still leads to the relay. Records may come
// from any thread: they wait in a locked queue, and the ring, which the main thread reads and draws, takes them in
// Update. The command line keeps a history and runs nothing.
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

namespace orbisk {

class GameConsole final : public ILogHandler {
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

  // Installs the console's relay as the log handler.
  GameConsole();
  ~GameConsole() override;
  GameConsole(const GameConsole&) = delete;
  GameConsole& operator=(const GameConsole&) = delete;

  void LogFormat(LogType type, const LogContext* context, std::string_view format,
                 std::span<const std::string> args) override;
  void LogException(const std::exception_ptr& error, const LogContext* context) override;

  // Whether messages and warnings are kept and passed on; errors and exceptions always are.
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
  const std::vector<std::string>& History() const noexcept { return _history; }
  // The arguments of the last command run: its words after the first.
  const std::vector<std::string>& LastArguments() const noexcept { return _lastArguments; }
  static bool CheckArguments(const std::vector<std::string>& args, std::size_t amount) { return args.size() == amount; }
  // What the console's input field takes: anything but the backquote, which toggles the console.
  static bool AcceptsCharacter(char32_t character) { return character != U'`'; }

 private:
  void AddEntry(Entry entry);
  std::string GetPrevHistory();
  std::string GetNextHistory();

  class Relay;
  Relay* _relay;
  ILogHandler* _defaultLogHandler = nullptr;
  std::atomic<bool> _logEnabled{true};
  std::mutex _incomingMutex;
  std::vector<Entry> _incoming;
  std::array<Entry, Capacity> _entries;
  std::size_t _start = 0, _count = 0, _filteredCount = 0;
  std::vector<std::string> _history;
  std::int32_t _historyIndex = 0;
  std::vector<std::string> _lastArguments;
};

}  // namespace orbisk
