/*
 * Runs the popup in which a banner is put together from a logo, a shield and a colour. Show keeps
 * the data and InitContent fills the three scrolls; a pick is written straight into the Banner of
 * _data and followed by a rebind. Skins and colours are numbered from 1 and scroll positions from
 * 0, so one is added or taken away wherever the two meet. In edit mode the item card is shown as
 * well, and its action leads to Save, which closes the popup and hands the banner to OnEndEdit.
 */
#include "screens/alliance/alliance_banner_editor.h"

#include <algorithm>

#include "engine/templates/component_members.h"
#include "protocol/city/item_id.h"
#include "screens/alliance/alliance_windows.h"
#include "state/client_inventory.h"
#include "state/player_state.h"
#include "ui/lists/horizontal_infinity_scroll_view.h"
#include "ui/widgets/game/generic_alliance_banner_widget.h"
#include "ui/widgets/game/generic_item_widget.h"
#include "ui/widgets/game/widget_services.h"
#include "ui/widgets/panel.h"

namespace orbisk {
namespace {

IconPreloader::Sprite Picture(const std::string& name) { return WidgetServices::Icons().LoadExternalSprite(name); }

// Picks out the inventory changes for which the card is set up again: the banner card itself and
// gold. A null list or null entries count as no change.
bool TouchesCard(const Ref<InventoryItems>& changed) {
  if (!changed) return false;
  return std::ranges::any_of(changed->Items, [](const Ref<InventoryItem>& item) {
    if (!item) return false;
    const auto kind = ItemId(item->Itemid).Kind();
    return kind == ItemKind::Gold || kind == ItemKind::CardChangeAllianceBanner;
  });
}

}  // namespace

void AllianceBannerScrollItem::Describe(engine::Members<AllianceBannerScrollItem>& members) {
  members.Base<InfinityScrollContent>()
      .Field("image", &AllianceBannerScrollItem::image)
      .Field("back", &AllianceBannerScrollItem::back);
}

void AllianceBannerScrollItem::InitContent(const Ref<InfinityScrollData>& data, ClickAction onItemClick) {
  InfinityScrollContent::InitContent(data, std::move(onItemClick));
  // A cast that fails gives null and both pictures are cleared. Logos carry just a front, colours
  // just a back and shields both, so passing null on keeps a reused item from showing a former
  // picture.
  const auto entry = RefCast<BannerPartData>(data);
  if (image) image->SetPicture(entry ? entry->Front : nullptr);
  if (back) back->SetPicture(entry ? entry->Back : nullptr);
}

using Self = AllianceBannerEditorContent;

void Self::Describe(engine::Members<Self>& members) {
  members.Base<PopupContent>()
      .Field("logosScroll", &Self::logosScroll)
      .Field("shieldsScroll", &Self::shieldsScroll)
      .Field("colorsScroll", &Self::colorsScroll)
      .Field("_changeBannetItem", &Self::_changeBannetItem)
      .Field("_bannerWidget", &Self::_bannerWidget)
      .Property("Banner", &Self::Banner)
      .Property("IsEditMode", &Self::IsEditMode)
      .Action("Save", &Self::Save);
}

void Self::Show(const std::any& data) {
  const auto* given = std::any_cast<Data>(&data);
  // InitLogos and the pick handlers use Banner without a null check, so data without one has to be
  // turned away here.
  if (!given || !given->Banner) return;
  _data = *given;
  InitContent();
  PopupContent::Show(data);
}

void Self::InitContent() {
  InitLogos();
  if (IsEditMode()) {
    // The listener reports later changes only, hence the direct InitCard call after it for the
    // first state.
    State().Inventory().OnListenInventoryChanged(Showing(), [this](const Ref<InventoryItems>& changed) {
      if (TouchesCard(changed)) InitCard();
    });
    InitCard();
  } else if (_changeBannetItem) {
    _changeBannetItem->Object().SetActive(false);
  }
  MakeBindReadyAndRebindAll();
}

void Self::InitLogos() {
  // The banner widget supplies the counts and picture names, so without it no scroll is filled.
  if (!_bannerWidget) return;
  const auto& banner = *_data->Banner;
  if (logosScroll) {
    std::vector<Ref<InfinityScrollData>> logos;
    // With three logos the numbers 1, 2 and 3 land at positions 0, 1 and 2; a banner with logo 3
    // therefore opens the scroll at position 2.
    for (int logo = 1; logo <= _bannerWidget->GetBannerLogosCount(); ++logo) {
      AllianceBanner shown;
      shown.AllianceLogoSkin = logo;
      logos.push_back(MakeRef<BannerPartData>(Picture(_bannerWidget->LogoName(shown)), nullptr));
    }
    logosScroll->Initialize(logos, banner.AllianceLogoSkin - 1, [self = engine::HandleOf(*this)](int index) {
      if (self) self->OnSelectLogo(index);
    });
  }
  FillShields();
  if (colorsScroll) {
    std::vector<Ref<InfinityScrollData>> colors;
    for (int color = 1; color <= GenericAllianceBannerWidget::GetBannerColorsCount(); ++color) {
      AllianceBanner shown;
      // Colours are drawn on shield 1 whatever shield is chosen, so this list need not be built
      // again when the shield changes.
      shown.AllianceShieldSkin = 1;
      shown.AllianceColorCode = color;
      colors.push_back(MakeRef<BannerPartData>(nullptr, Picture(_bannerWidget->BackName(shown))));
    }
    colorsScroll->Initialize(colors, banner.AllianceColorCode - 1, [self = engine::HandleOf(*this)](int index) {
      if (self) self->OnSelectColor(index);
    });
  }
}

// Shields are drawn in the banner's current colour, which is why this step stands apart: it runs
// at the start and after a colour pick. Starting the scroll at the banner's own shield keeps the
// player's choice through the refill.
void Self::FillShields() {
  if (!_bannerWidget || !shieldsScroll) return;
  std::vector<Ref<InfinityScrollData>> shields;
  for (int shield = 1; shield <= _bannerWidget->GetBannerShieldsCount(); ++shield) {
    AllianceBanner shown;
    shown.AllianceShieldSkin = shield;
    shown.AllianceColorCode = _data->Banner->AllianceColorCode;
    shields.push_back(
        MakeRef<BannerPartData>(Picture(_bannerWidget->ShieldName(shown)), Picture(_bannerWidget->BackName(shown))));
  }
  shieldsScroll->Initialize(shields, _data->Banner->AllianceShieldSkin - 1,
                            [self = engine::HandleOf(*this)](int index) {
                              if (self) self->OnSelectShield(index);
                            });
}

void Self::OnSelectLogo(int index) {
  if (!_data) return;
  // Position 2 is stored as logo 3, the reverse of the start position given in InitLogos.
  _data->Banner->AllianceLogoSkin = index + 1;
  RebindAll();
}

void Self::OnSelectShield(int index) {
  if (!_data) return;
  _data->Banner->AllianceShieldSkin = index + 1;
  RebindAll();
}

void Self::OnSelectColor(int index) {
  if (!_data) return;
  // The colour must be stored before FillShields, which reads it from the banner; the other way
  // round the shields would show the former colour.
  _data->Banner->AllianceColorCode = index + 1;
  FillShields();
  RebindAll();
}

void Self::InitCard() {
  if (!_changeBannetItem) return;
  // Undoes the hiding that InitContent does when the popup is shown outside edit mode.
  _changeBannetItem->Object().SetActive(true);
  AllianceWindows::InitCard(*_changeBannetItem, ItemKind::CardChangeAllianceBanner, [self = engine::HandleOf(*this)] {
    if (self) self->Save();
  });
}

void Self::Save() {
  if (!_data || !AcceptsInput()) return;
  // The data is copied before the popup closes, and nothing after CloseSelf reads a member, so
  // OnEndEdit gets its banner even if closing clears or destroys this content.
  const auto data = *_data;
  CloseSelf();
  if (data.OnEndEdit) data.OnEndEdit(data.Banner);
}

}  // namespace orbisk

ORBISK_REGISTER_COMPONENT(orbisk::AllianceBannerScrollItem)
ORBISK_REGISTER_COMPONENT(orbisk::AllianceBannerEditorContent)
