// ChatRooms: the sandbox's public chat. A kingdom's room and each chat language's start with three days of lines by
// the lords the sandbox plays (each with the rank his card holds, and none asks for an alliance while in one) and,
// between them, by the members of the first kingdom's alliance that the sandbox plays, with their ranks; an alliance's
// with three days of lines by its members that the sandbox plays (none for an alliance that has no such member, and
// none before a player founded it). Every room is read page by page from the newest line back, and takes every post,
// which goes as a push to everyone in the room. Now and then one of the lords speaks in the first kingdom's room and in
// the English room. The rooms are tables of the world that its store keeps, each room with its newest lines only: the
// alliances' rooms one table (AllianceTable), the kingdoms' and the languages' another with the chat's moderation
// (PublicTable).
//
// The rooms also keep the chat's moderation: the queue of reported players that the moderators work through (the
// players banned from the kingdom and language rooms until a time are marked on their own records).
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/date_time.h"
#include "core/ref.h"
#include "protocol/messages.h"
#include "sandbox/change_stamp.h"

namespace orbisk::sandbox {

class SandboxWorld;

class ChatRooms {
 public:
  using Lines = std::vector<Ref<ChatMessageEntry>>;
  using Members = std::vector<Ref<UserInfoCropped>>;
  static constexpr std::size_t kPageSize = 20;
  static constexpr int kHistoryDays = 3;

  // Each room, with its history made on first use; the members of an alliance speak in a kingdom's or a language's
  // history between the lords.
  const Lines& Kingdom(std::int32_t kingdomId, DateTime now, const Members& members = {});
  const Lines& Language(const std::string& language, DateTime now, const Members& members = {});
  // A line posted in a kingdom's room, or in a language's when `language` is not empty; past kRoomLines its oldest
  // lines go.
  void PostInKingdom(std::int32_t kingdomId, const std::string& language, Ref<ChatMessageEntry> line, DateTime now,
                     const Members& members = {});
  // An alliance's history starts no earlier than `since`, when a player founded it (none for the sandbox's own).
  const Lines& Alliance(const std::string& allianceId, const std::string& allianceName,
                        const std::vector<Ref<UserInfoCropped>>& speakers, DateTime now, DateTime since = {});
  // A line posted in the alliance's room; past kAllianceRoomLines its oldest lines go.
  void PostInAlliance(const std::string& allianceId, Ref<ChatMessageEntry> line);
  // The player's own lines leave every room, the kingdoms', the languages' and the alliances'; the count of lines
  // gone. The moderators' queue keeps the lines reported.
  std::size_t RemoveLinesOf(std::int64_t userId);
  static constexpr std::size_t kAllianceRoomLines = 500;
  static constexpr std::size_t kRoomLines = 500;

  // Rooms by their ids, as the world's store keeps them: every change renews the stamp.
  class KeptRooms {
   public:
    struct Room {
      Lines Said;
      template <class V>
      void Fields(V&& field) {
        field(1, Said);
      }
    };
    // The room, made of `history` when there was none.
    const Lines& Open(const std::string& id, const std::function<Lines()>& history);
    // The line joins the room; past `most` lines its oldest go.
    void Add(const std::string& id, Ref<ChatMessageEntry> line, std::size_t most);
    // Every line of the author leaves every room; the count of lines gone.
    std::size_t RemoveLinesOf(std::int64_t userId);

    std::uint64_t Revision() const noexcept { return _stamp.Value(); }
    template <class V>
    void Fields(V&& field) {
      field(1, _rooms);
    }

   private:
    std::map<std::string, Room> _rooms;
    ChangeStamp _stamp;
  };
  KeptRooms& AllianceTable() noexcept { return _alliances; }

  // A reported player waiting for a moderator, with the lines reported.
  struct Report {
    std::int64_t UserId = 0;
    std::string Name;
    std::vector<Ref<Blame>> Blames;
    template <class V>
    void Fields(V&& field) {
      field(1, UserId);
      field(2, Name);
      field(3, Blames);
    }
  };

  // The kingdoms' and the languages' rooms, the moderation's queue and the lords' turn to talk, as the world's store
  // keeps them.
  class PublicRooms {
   public:
    KeptRooms Rooms;
    std::vector<Report> Queue;  // oldest first
    bool QueueMade = false;
    std::int64_t Talks = 0;
    DateTime NextTalk;
    // Every change of the queue or the talk renews the stamp; the rooms keep their own.
    void Changed() noexcept { _stamp.Renew(); }

    std::uint64_t Revision() const noexcept { return std::max(_stamp.Value(), Rooms.Revision()); }
    template <class V>
    void Fields(V&& field) {
      field(1, Rooms);
      field(2, Queue);
      field(3, QueueMade);
      field(4, Talks);
      field(5, NextTalk);
    }

   private:
    ChangeStamp _stamp;
  };
  PublicRooms& PublicTable() noexcept { return _public; }

  // The newest page of lines before `beforeTicks` (0: the newest of all), oldest first.
  static ChatMessageList Page(const Lines& room, std::int64_t beforeTicks);

  // A speaker's name by id; empty for an id that is none of the lords.
  static std::string NameOf(std::int64_t userId);

  // A lord's line, at most one a call, when one is due; pushed to every player of the room.
  void Talk(SandboxWorld& world);

  // Where the rooms read a lord's card (his alliance and rank), by account id; null for a lord not yet made.
  using Cards = std::function<const UserInfoCropped*(std::int64_t)>;
  void ReadCardsFrom(Cards cards) { _cards = std::move(cards); }

  // The queue, oldest report first; it starts with two of the lords, one of them with no line left to show.
  const std::vector<Report>& Reports(DateTime now);
  // Adds the line to its author's report, or queues a new one.
  void AddBlame(const ChatMessageEntry& line, std::int64_t fromUser, ChatKind chat, DateTime now,
                std::string comment = {});
  // Takes the player's report off the queue; false when none waits.
  bool Resolve(std::int64_t userId, DateTime now);

 private:
  const UserInfoCropped* CardOf(std::size_t speaker) const;
  // The lord's saying, with the rank of his card.
  Ref<ChatMessageEntry> LordLine(std::size_t speaker, std::size_t saying, const std::string& language,
                                 DateTime at) const;
  Lines History(const std::string& room, DateTime now, const Members& members) const;
  static Lines AllianceHistory(const std::string& allianceName, const std::vector<Ref<UserInfoCropped>>& speakers,
                               DateTime now, DateTime since);

  Cards _cards;
  KeptRooms _alliances;
  PublicRooms _public;
};

// The line a player posts, with his marks.
Ref<ChatMessageEntry> ChatLineOf(const UserInfoCropped& user, std::string text, std::string language, DateTime now);

}  // namespace orbisk::sandbox
