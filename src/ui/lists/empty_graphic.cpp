/*
 * Registers the graphic, whose whole behaviour is inline in its header.
 */
#include "ui/lists/empty_graphic.h"

#include "engine/templates/component_members.h"

ORBISK_REGISTER_COMPONENT(orbisk::EmptyGraphic)
