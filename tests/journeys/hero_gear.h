// What the journeys of the hero's gear share.
#pragma once

#include "journeys/support/shown_screen.h"
