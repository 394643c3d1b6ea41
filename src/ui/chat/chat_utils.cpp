/*
 * Prepares chat text for posting and translation, and merges messages into the row list of a room.
 * Every row is a shared container made by one of three factories, and day lines and loaders carry
 * a message too, which supplies their date or paging position. New messages grow the list at its
 * back and older pages at its front. Both paths decide where a day line goes by comparing GetDay
 * results in the context's zone, so Zone must point to a live time zone for them.
 */
#include "ui/chat/chat_utils.h"

#include <algorithm>
#include <utility>

#include "core/enum_names.h"
#include "game/settings_manager.h"
#include "model/format/data_format_ex.h"
#include "protocol/messages.h"
#include "services/translation/machine_translation.h"

namespace orbisk {

namespace {
void TrimChar(std::string& text, char c) {
  const auto first = text.find_first_not_of(c);
  // npos covers both an empty text and one made up wholly of c; either becomes empty.
  if (first == std::string::npos) {
    text.clear();
    return;
  }
  // A first match guarantees a last one at or after it, so the length cannot underflow: "  a b "
  // gives 2 and 4, and substr(2, 3) is "a b".
  const auto last = text.find_last_not_of(c);
  text = text.substr(first, last - first + 1);
}
}  // namespace

bool ChatUtils::MessageIsEmpty(std::string_view message) {
  for (const char c : message) {
    // Anything outside these four, a tab included, counts as content. An empty view never enters
    // the loop and is empty.
    if (c != ' ' && c != '\n' && c != '\r' && c != '\0') return false;
  }
  return true;
}

std::string ChatUtils::NormalizeMessage(std::string_view message) {
  std::string text(message);
  // Each trim runs once, so the order matters: "hi\r\n" loses its line feed first, which exposes
  // the carriage return to the last trim. The other way round, the carriage return would stay.
  TrimChar(text, ' ');
  TrimChar(text, '\n');
  TrimChar(text, '\r');
  std::erase(text, '\0');
  return text;
}

std::string ChatUtils::TranslationCodeOf(std::string_view languageKindName) {
  const auto kind = ParseEnum<LanguageKind>(languageKindName);
  if (!kind) return std::string(EnumName(LanguageKindShort::en));
  // The two enums are matched by number, not by name: a language and its code must hold the same
  // value, so an entry inserted into just one of them shifts the codes after it.
  return std::string(EnumName(static_cast<LanguageKindShort>(static_cast<std::int32_t>(*kind))));
}

std::string ChatUtils::GetTranslationLanguage(const SettingsManager& settings) {
  return TranslationCodeOf(settings.ChatTranslationLanguage());
}

void ChatUtils::Translate(const SettingsManager& settings, std::string text, std::function<void(std::string)> done) {
  MachineTranslation::Translate(std::move(text), GetTranslationLanguage(settings), std::move(done));
}

LineBreakData::LineBreakData(std::string text) : Text(std::move(text)) {
  // These keys must stay equal to the ones GetDayStr returns, or the day line would show the raw
  // key as its text.
  IsLocalizationKey = Text == "Chat_Today" || Text == "Chat_Yesterday";
}

namespace ChatMessageEntryEx {

DateTime GetDay(const ChatMessageEntry& message, const ITimeZone& zone) {
  // Ticks outside DateTime's range are pulled to its ends before the conversion, so a negative
  // time counts as tick 0.
  return zone.ToLocal(DateTime(std::clamp<std::int64_t>(message.TimeUtcTicks, 0, DateTime::kMaxTicks))).Date();
}

DateTime GetDay(const ClientChatMessageEntry& message, const ITimeZone& zone) {
  return GetDay(*message.GetChatMessageEntry(), zone);
}

std::string GetDayStr(const ChatMessageEntry& message, DateTime utcNow, const ITimeZone& zone) {
  const DateTime day = GetDay(message, zone);
  const DateTime today = zone.ToLocal(utcNow).Date();
  if (day == today) return "Chat_Today";
  // Local dates are compared, not elapsed time: a message from 23:55 seen at 00:05 is ten minutes
  // old and still "Chat_Yesterday". A day after today falls through to the date.
  if (day.Ticks() == today.Ticks() - TimeSpan::FromDays(1).Ticks()) return "Chat_Yesterday";
  return DataFormatEx::ToDayMonthYearString(day);
}

std::string GetDayStr(const ClientChatMessageEntry& message, DateTime utcNow, const ITimeZone& zone) {
  return GetDayStr(*message.GetChatMessageEntry(), utcNow, zone);
}

}  // namespace ChatMessageEntryEx

std::shared_ptr<ChatMessageContainer> ChatMessageContainer::CreateMessage(const Ref<ClientChatMessageEntry>& m,
                                                                          const ChatListContext& context) {
  auto entry = std::make_shared<ChatMessageContainer>();
  entry->Message = m;
  // The ban flag is tested first, so a ban message about the player is still a ban row. With no
  // IsPlayer callback, the rest become MessageOther.
  if (m->IsBanMessage)
    entry->_entryType = ChatEntryType::MessageBan;
  else if (context.IsPlayer && context.IsPlayer(m->UserId()))
    entry->_entryType = ChatEntryType::MessageMy;
  else
    entry->_entryType = ChatEntryType::MessageOther;
  return entry;
}

std::shared_ptr<ChatMessageContainer> ChatMessageContainer::CreateLine(const Ref<ClientChatMessageEntry>& m,
                                                                       const ChatListContext& context) {
  auto entry = std::make_shared<ChatMessageContainer>();
  entry->Message = m;
  entry->_entryType = ChatEntryType::LineBreak;
  // The text is worked out here from UtcNow and stored; the row does not recompute it.
  entry->LineData = LineBreakData(ChatMessageEntryEx::GetDayStr(*m, context.UtcNow, *context.Zone));
  return entry;
}

std::shared_ptr<ChatMessageContainer> ChatMessageContainer::CreateLoader(const Ref<ClientChatMessageEntry>& m) {
  auto entry = std::make_shared<ChatMessageContainer>();
  entry->Message = m;
  entry->_entryType = ChatEntryType::Loader;
  return entry;
}

void ChatUtils::AddNewMessage(ChatRoomList& list, const Ref<ClientChatMessageEntry>& message,
                              const ChatListContext& context) {
  // Searches from the back for a real message, since day lines and loaders also carry one and must
  // not decide the day.
  const auto last = std::find_if(list.rbegin(), list.rend(), [](const auto& entry) { return entry->IsMessage(); });
  if (last == list.rend() || ChatMessageEntryEx::GetDay(*(*last)->Message, *context.Zone) !=
                                 ChatMessageEntryEx::GetDay(*message, *context.Zone)) {
    list.push_back(ChatMessageContainer::CreateLine(message, context));
  }
  list.push_back(ChatMessageContainer::CreateMessage(message, context));
}

void ChatUtils::AddHistoryMessages(ChatRoomList& list, const std::vector<Ref<ClientChatMessageEntry>>& page,
                                   const ChatListContext& context) {
  // The code below relies on at least one message: prev and page.back() are used without a check
  // after the loop.
  if (page.empty()) return;
  const auto first = std::find_if(list.begin(), list.end(), [](const auto& entry) { return entry->IsMessage(); });
  std::shared_ptr<ChatMessageContainer> prev;
  if (first == list.end()) {
    // Nothing left to join the page to (the list was emptied meanwhile): the page starts the list afresh.
    list.clear();
  } else {
    prev = *first;
    // The page may continue the first message's day, so its day line comes off and is put back
    // once the day's true start is known. Only the front row is examined, so a loader from an
    // earlier page must be removed before this call.
    if (list.front()->EntryType() == ChatEntryType::LineBreak) list.erase(list.begin());
  }
  const auto dayOf = [&](const ChatMessageContainer& entry) {
    return ChatMessageEntryEx::GetDay(*entry.Message, *context.Zone);
  };
  // Each message goes to the front, which turns the newest-first page into oldest-first rows. With
  // C (10 May) in the list and a page of B (10 May) and A (9 May), the result is loader, 9 May, A,
  // 10 May, B, C.
  for (const auto& message : page) {
    auto entry = ChatMessageContainer::CreateMessage(message, context);
    // The day line is made from prev, the newer message, because it heads the rows already below
    // it. On a fresh list prev is null for the first message, so nothing is compared.
    if (prev && dayOf(*prev) != dayOf(*entry))
      list.insert(list.begin(), ChatMessageContainer::CreateLine(prev->Message, context));
    list.insert(list.begin(), entry);
    prev = entry;
  }
  // No older message is left to compare with, so the oldest day gets its line here, and the loader
  // then goes above it.
  list.insert(list.begin(), ChatMessageContainer::CreateLine(prev->Message, context));
  list.insert(list.begin(), ChatMessageContainer::CreateLoader(page.back()));
}

}  // namespace orbisk
