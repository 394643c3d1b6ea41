// The form with which a player who belongs to no alliance founds one: name, tag, description, language and banner,
// sent in one request. A new opening of its window clears the three texts; the banner (drawn at random the first
// time) and the language stay from one opening to the next. Name and tag are trimmed of spaces and checked before
// anything is sent; the server charges the price and refuses what it refuses, and the form keeps its contents.
#pragma once

#include <any>
#include <string>

#include "core/lifetime.h"
#include "core/ref.h"
#include "engine/scene/handle.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"
#include "ui/tab.h"

namespace orbisk {

class GenericAllianceBannerWidget;

class Alliance_CreateTab : public Tab {
 public:
  static void Describe(engine::Members<Alliance_CreateTab>& members);

  Alliance_CreateTab() = default;
  Alliance_CreateTab(const Alliance_CreateTab& other) : Tab(other), _bannerWidget(other._bannerWidget) {}

  engine::Handle<GenericAllianceBannerWidget> _bannerWidget;
  std::string AllianceDesc;

  // Opens the creation window on this tab with the texts cleared.
  static void Open();

  std::string AllianceName;
  std::string AllianceTag;
  IconPreloader::Sprite AllianceLanguageFlag() const;
  std::string AllianceLanguageName() const;
  const Ref<orbisk::AllianceBanner>& Banner() const noexcept { return _banner; }
  LanguageKind SelectedLanguage() const noexcept { return _selectedLanguage; }
  // The founding price, which the server checks and charges; grouped as every amount of gold is shown.
  static std::string CreateAllianceCost();

  void RandomCrest();
  void EditAllianceBanner();
  void ChangeLanguage();
  void CreateAlliance();
  void OnFinishEdit(const Ref<orbisk::AllianceBanner>& banner);
  void OnLanguageChange(int selected);

 protected:
  bool ReadsPlayerState() const override { return true; }
  void ActivateCore(const std::any& data) override;

 private:
  void RandomizeBanner();

  Ref<orbisk::AllianceBanner> _banner;
  LanguageKind _selectedLanguage = LanguageKind::English;
  // The showing of the window last activated in: a new one is a new opening.
  Lifetime _openedIn;
  bool _sending = false;
};

}  // namespace orbisk
