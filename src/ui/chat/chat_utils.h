// ChatUtils: what every chat input does to a text before posting it, the language that chat lines, wall messages
// and private messages are translated into, and the merging of a room's lines into the list that its view shows.
//
// A sender posts nothing when MessageIsEmpty holds for the raw input, and otherwise posts
// WordsCensor(NormalizeMessage(input)). Only spaces, line feeds, carriage returns and NUL characters count as blank;
// the length of a message is the input field's limit or the server's.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/date_time.h"
#include "core/ref.h"
#include "core/time_zone.h"
#include "state/client_chat_manager.h"

namespace orbisk {

class SettingsManager;

// The kinds of rows of a room list; the last three are messages.
enum class ChatEntryType : std::int32_t { Loader = 0, LineBreak = 1, MessageMy = 2, MessageOther = 3, MessageBan = 4 };

// A day line's text: "Chat_Today" and "Chat_Yesterday" are terms, any other text (a date) is shown as it is.
class LineBreakData {
 public:
  LineBreakData() = default;
  explicit LineBreakData(std::string text);
  std::string Text;
  bool IsLocalizationKey = false;
};

// What the list needs to know of the moment and the player to sort lines into days and rows.
struct ChatListContext {
  const ITimeZone* Zone = nullptr;
  DateTime UtcNow;
  std::function<bool(const Ref<UserId>&)> IsPlayer;
};

// The local day of a line and the name of that day.
namespace ChatMessageEntryEx {
DateTime GetDay(const ChatMessageEntry& message, const ITimeZone& zone);
DateTime GetDay(const ClientChatMessageEntry& message, const ITimeZone& zone);
// "Chat_Today", "Chat_Yesterday", or the date as dd/MM/yyyy.
std::string GetDayStr(const ChatMessageEntry& message, DateTime utcNow, const ITimeZone& zone);
std::string GetDayStr(const ClientChatMessageEntry& message, DateTime utcNow, const ITimeZone& zone);
}  // namespace ChatMessageEntryEx

// One row of a room list. The translation and the row's last height stay with the entry, so a row shown again for
// it shows them again.
class ChatMessageContainer {
 public:
  Ref<ClientChatMessageEntry> Message;
  bool Translated = false;
  std::string TranslatedText;
  float ItemHeight = 0;
  LineBreakData LineData;

  ChatEntryType EntryType() const noexcept { return _entryType; }
  void SetEntryType(ChatEntryType type) noexcept { _entryType = type; }
  const Ref<ChatMessageEntry>& ChatMessage() const { return Message->GetChatMessageEntry(); }
  bool IsMessage() const noexcept {
    return _entryType == ChatEntryType::MessageMy || _entryType == ChatEntryType::MessageOther ||
           _entryType == ChatEntryType::MessageBan;
  }

  static std::shared_ptr<ChatMessageContainer> CreateMessage(const Ref<ClientChatMessageEntry>& m,
                                                             const ChatListContext& context);
  static std::shared_ptr<ChatMessageContainer> CreateLine(const Ref<ClientChatMessageEntry>& m,
                                                          const ChatListContext& context);
  static std::shared_ptr<ChatMessageContainer> CreateLoader(const Ref<ClientChatMessageEntry>& m);

 private:
  ChatEntryType _entryType = ChatEntryType::MessageOther;
};

using ChatRoomList = std::vector<std::shared_ptr<ChatMessageContainer>>;

class ChatUtils {
 public:
  static bool MessageIsEmpty(std::string_view message);
  // Trims spaces, then line feeds, then carriage returns from both ends, and removes every NUL character.
  static std::string NormalizeMessage(std::string_view message);
  // The hook for a word filter; the client filters nothing.
  static std::string WordsCensor(std::string_view input) { return std::string(input); }
  // The two-letter code of the chat translation setting ("Portuguese" gives "pt"); "en" for a setting that names no
  // language.
  static std::string GetTranslationLanguage(const SettingsManager& settings);
  static std::string TranslationCodeOf(std::string_view languageKindName);
  // Asks the platform's translation, from a detected language into the player's chat translation language.
  static void Translate(const SettingsManager& settings, std::string text, std::function<void(std::string)> done);

  // A new line at the end: a day line before it when it starts a new local day (or the list holds no message).
  static void AddNewMessage(ChatRoomList& list, const Ref<ClientChatMessageEntry>& message,
                            const ChatListContext& context);
  // An older page, newest first and not empty, in front of the list: its lines with their day lines, the first
  // message's day line put back where it belongs, and a loader with the page's oldest line as the next cursor. A
  // list without any message is started afresh from the page.
  static void AddHistoryMessages(ChatRoomList& list, const std::vector<Ref<ClientChatMessageEntry>>& page,
                                 const ChatListContext& context);
};

}  // namespace orbisk
