// TimerInfoEx, the screens' side: a timer kind's name, speed-up text and pictogram, whether a timer may be finished
// for free, and whether its bar runs backwards. The countdown itself is the shared rules' (gamedata's TimerInfoEx).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "gamedata/messages/timer_info_ex.h"
#include "model/icons/icon_preloader.h"
#include "protocol/messages.h"

namespace orbisk {

class CityManager;

namespace TimerInfoEx {

std::string GetLocalizedName(TimerKind kind);
std::string GetLocalizedBoostDesc(TimerKind kind);
IconPreloader::Sprite GetIcon(const IconPreloader& icons, TimerKind kind);
// Constructions, research, crafting and fusing.
bool CanFinishTimerForFree(const TimerInfo& timer);
// Such a timer with time left, less than the player's free-finish time (`freeTimerValue`, in seconds).
bool CanBoostFree(const TimerInfo& timer, LocalTicks now, std::uint64_t freeTimerValue);
// A march going home, or a demolition; false when no march or cell holds the timer.
bool IsInverse(const TimerInfo& timer, const CityManager& city, std::span<const Ref<MarchInfo>> userMarches);

}  // namespace TimerInfoEx
}  // namespace orbisk
