// IconPreloader: the one place that knows how the picture of a game object is named. Each operation turns an object
// into a sprite name (the last path component, in underscore form) and asks the sprite source for it; the answer is
// the shared handle, or null when there is no such picture. A missing picture is no error: callers hide their image.
// The preloader holds nothing of its own; game data is needed only by the rules that look descriptors up (boosters,
// monsters, quests on research), which give null without it. Social pictures come from an ISocialTextureSource (the
// social manager's adapter); without one LoadSocialAvatar loads nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/lifetime.h"
#include "core/ref.h"
#include "engine/render/texture.h"
#include "model/icons/icon_kinds.h"
#include "model/icons/social_texture_source.h"
#include "model/icons/sprite_source.h"
#include "protocol/city/item_id.h"
#include "protocol/messages.h"

namespace orbisk {

class CityManager;
class GameDataStorage;

class IconPreloader {
 public:
  using Sprite = assets::AsyncSprite*;

  explicit IconPreloader(ISpriteSource& sprites, const GameDataStorage* data = nullptr,
                         ISocialTextureSource* social = nullptr)
      : _sprites(sprites), _data(data), _social(social) {}

  // The name in underscore form, if the source has it.
  Sprite LoadExternalSprite(std::string_view spriteName) const;
  // The path's last component ("Loots/LootCommon" is loot_common); the folders only document where the art sits.
  // A missing picture is empty whatever `nullError` says.
  Sprite LoadPreview(std::string_view path, bool nullError = false) const;

  // Heroes and avatars.
  Sprite LoadHeroAvatar(HeroKind kind) const;
  Sprite LoadHeroSkin(HeroKind kind) const;
  // The kind's class: AnimalMale and AnimalFemale are both animal_icon.
  Sprite LoadHeroClassIcon(HeroKind kind) const;
  Sprite LoadAvatar(UserAvatarKind avatar, bool small) const;
  // The hero's skin read as a hero kind.
  Sprite LoadHeroAvatar(const HeroInfo& hero) const;
  Sprite LoadHeroSkin(const HeroInfo& hero) const;
  // Null for no avatar info.
  Sprite LoadAvatar(const UserAvatarInfo* avatarInfo, bool small) const;
  Sprite LoadAvatar(const UserInfoCropped& user, bool smallAvatar) const;
  Sprite LoadSmallAvatar(const UserInfoCropped& user) const { return LoadAvatar(user, true); }
  // The id whose social picture a player shows: the first "fb" id of the player's social ids, else the main one.
  static std::string SocialAvatarId(const UserInfoCropped& user);
  // Asks for the social picture of SocialAvatarId when it is a Facebook id ("fb..."); nothing for any other id. The
  // answer becomes a sprite of the whole texture handed to `action`, as long as `owner` lives and the player's
  // record still names that id; no picture, or an answer for an id the player no longer has, calls nothing.
  void LoadSocialAvatar(const Lifetime& owner, const Ref<UserInfoCropped>& user,
                        std::function<void(const engine::Sprite&)> action) const;

  // Items, troops and boosts.
  Sprite LoadIcon(const ItemId& id, bool preferSmallIcon = false) const;
  // Whether the id's picture is its kind's, the same whatever amount the id names (the energy cards of 10, 50 and
  // 200): a card then says the amount over it.
  static bool SharesPicture(const ItemId& id);
  // ArgumentNullError for an item without an id.
  Sprite LoadIcon(const InventoryItem& item) const;
  Sprite LoadTroopIcon(const ItemId& id, bool big) const;
  Sprite LoadIcon(const CombatUnitType& unit, bool big) const;
  Sprite LoadCategoryIcon(ItemCategory category) const;
  // The category of the item's kind.
  Sprite LoadCategoryIcon(const ItemId& id) const;
  Sprite LoadIcon(EquipmentKind kind, bool shieldSlot) const;
  Sprite LoadIcon(const BoosterDescriptor& booster) const;
  Sprite LoadIcon(BoostKind kind) const;
  Sprite LoadEventIcon(BoostKind kind) const;
  Sprite LoadBackground(BoostKind kind) const;

  // Buildings, research, talents and quests.
  Sprite LoadIcon(BuildingType building, std::int32_t level) const;
  // The building on the player's cell, a level below 1 counting as 1; null for an empty cell, without asking.
  // IndexOutOfRangeError for a cell number the city does not have.
  Sprite LoadIcon(const CityManager& city, const CityCellId& cell) const;
  static std::int32_t MagicCitadelLevelToIconNumFormula(std::int32_t citadelLevel);
  // Null, and an error logged, for a descriptor without an icon.
  Sprite LoadIcon(const ResearchDescriptor& research) const;
  Sprite LoadIcon(const HeroTalentDescriptor& talent) const;
  static std::string GetIconFolderById(std::string_view id);
  Sprite LoadIcon(ResearchVisualGroup group) const;
  // Null for a trigger that has no picture of its own, or whose target is missing.
  Sprite LoadIcon(const QuestDescriptor& quest) const;

  // Kingdom map objects.
  // A null cell is the empty cell.
  Sprite LoadPreview(const KingdomCellObjectRpc* obj) const;
  // Null for no object.
  Sprite LoadPreview(const WatchTowerObject* obj) const;
  Sprite LoadNpcPreview(KingdomCellObjectType type, std::int32_t level) const;
  // allianceHallId < 0: none given.
  Sprite LoadKingdomCellPreview(KingdomCellObjectType type, KingdomCellGeneratorType generator,
                                std::int32_t monsterKind, std::int32_t level, std::int32_t allianceHallId = -1) const;
  static std::string GetPreviewNameCellGenerator(KingdomCellGeneratorType generator, std::int32_t level,
                                                 std::int32_t monsterKind);
  Sprite LoadMonsterIcon(std::string_view monsterName) const;
  Sprite LoadMonsterIconBig(std::string_view monsterName) const;
  Sprite LoadMonsterBackgroundBig(BiomeZoneEnum biome) const;
  Sprite LoadEventMonsterIcon(std::string_view monsterName) const;
  Sprite LoadResourceIcon(KingdomCellGeneratorType generator) const;
  // A ruin generator's plain generator; any other kind unchanged.
  static KingdomCellGeneratorType CheckGeneratorType(KingdomCellGeneratorType generator);
  Sprite LoadResourceGeneratorPreview(KingdomCellGeneratorType generator, std::int32_t level) const;
  Sprite LoadInviderResourceGeneratorPreview(std::int32_t level) const;
  Sprite LoadSatelliteIcon(std::int32_t level) const;
  Sprite LoadIcon(const RpcSatelliteData& satellite) const { return LoadSatelliteIcon(satellite.Level); }
  Sprite LoadIcon(const LostSatelliteLogData& satellite) const { return LoadSatelliteIcon(satellite.Level); }

  // Alliances, ranks, languages.
  Sprite LoadAllianceHallBackground(std::int32_t hallId) const;
  // Null for a hall without an id.
  Sprite LoadBackground(const AllianceHallInfoCropped& hall) const;
  Sprite LoadAHPreview(const AllianceHallInfoCropped& hall) const;
  Sprite LoadPictogram(const AllianceHallInfoCropped& hall) const;
  Sprite LoadTabIcon(const AllianceHallInfoCropped& hall) const;
  Sprite LoadAHPreview(std::int32_t hallId) const;
  Sprite LoadPictogram(std::int32_t hallId) const;
  static std::string GetTabIconName(std::int32_t hallId);
  Sprite LoadTabIcon(std::int32_t hallId) const;
  Sprite LoadAllianceRankIcon(AllianceMemberRank rank) const;
  Sprite LoadAllianceRankIconShine(AllianceMemberRank rank) const;
  // Null, without asking, for UndefinedRank and NotAMember.
  Sprite LoadAllianceRankSmallIcon(AllianceMemberRank rank) const;
  static std::string GetIconName(LanguageKind language);
  static std::string GetRoundIconName(LanguageKind language);
  Sprite LoadLanguageIcon(LanguageKind language) const;
  Sprite LoadLanguageIcon(std::string_view language) const;

  // Campaign, events, reports, shop.
  // The image number of an act by its id text; 1 for an id the table lacks.
  static std::int32_t GetIconInde(std::string_view actId);
  Sprite LoadCampaignActImage(std::string_view actId) const;
  Sprite LoadCampaignActImage(const CampaignActState& act) const;
  Sprite LoadCampaignChapterImage(std::int32_t index) const;
  // Chapters are pictured by their place in the campaign, not by their state.
  Sprite LoadCampaignChapterImage(const ChapterState& chapter, std::int32_t index) const;
  Sprite LoadEventIcon(LadderGoalKind kind) const;
  Sprite LoadEventBigPreview(LadderGoalKind kind) const;
  Sprite LoadIcon(ReportIconType type) const;
  Sprite LoadIcon(LeagueType league) const;
  Sprite LoadVipLevelIcon(std::uint32_t vipLevel) const;
  // ArgumentOutOfRangeError for a bundle type the table does not know.
  Sprite LoadIcon(const BankOffer& offer) const;
  Sprite LoadGoldPackIcon(const BankOffer& offer) const;

 private:
  Sprite TwoAttempts(std::string_view folder, std::string_view cropped, bool preferSmallIcon) const;
  Sprite LoadDescriptorIcon(const NullableString& icon, std::string_view what, const NullableString& id) const;

  ISpriteSource& _sprites;
  const GameDataStorage* _data;
  ISocialTextureSource* _social;
};

}  // namespace orbisk
