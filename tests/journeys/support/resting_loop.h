// RestingLoop: what the program's loop does with a client at rest, played on the journey's clock. The client is
// stepped every frame, drawn and with unchanged frames skipped, while the loop's own choice is followed beside it:
// after each frame it would step on, or sleep until the frame that the stage asks for, the next input or dispatched
// work, or its longest sleep. A frame that changes the picture while the loop would sleep is a miss: what a player
// would see late, as nothing asked for it. Each frame the loop steps is recorded with why it was stepped.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "journeys/support/journey.h"

namespace orbisk::journeys {

struct RestReport {
  // Why the loop stepped a frame: the input, window events or dispatched work it handed over, a frame asked for at
  // the frame rate, the frame after a drawn one or one within the settling time after the lively ones, or the wake
  // it slept until (a routine's time, a frame asked for later, the longest sleep).
  enum class Why { First, Lively, NextFrameAsked, AfterDrawn, Settling, RoutineDue, WakeAsked, LongestSleep };
  struct Step {
    double at = 0;
    Why why = Why::First;
  };

  double seconds = 0;
  // The frames the loop would step, and those of them in which layout ran or text was shaped.
  int steps = 0;
  int laidOut = 0;
  int shaped = 0;
  // Of the frames stepped, those that changed the picture (a countdown's second, an animation), and of the others
  // those in which layout ran or text was shaped: work that showed nothing.
  int drawn = 0;
  int laidOutUnseen = 0;
  int shapedUnseen = 0;
  // Frames that changed the picture while the loop would sleep, by their time from the start.
  std::vector<double> misses;
  // The hosts of the routines that wait frame by frame at the end (what keeps the loop awake), with their objects.
  std::vector<std::string> frameWaiters;
  std::vector<Step> stepped;

  double StepsPerSecond() const { return seconds > 0 ? steps / seconds : 0; }
  std::map<Why, int> CountByWhy() const;
  std::string Describe() const;
};

// Plays `seconds` of rest: no input, the clock and the sandbox going on.
RestReport Rest(Player& player, double seconds);

// Takes every monster off the cells within `radius` of the player's city, in the sandbox's world, before the map is
// shown: a part of the map where nothing wanders.
void ClearMonstersAroundTheCity(sandbox::SandboxServer& server, int radius);

}  // namespace orbisk::journeys
