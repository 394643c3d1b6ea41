/*
 * Registers the three union tabs; their constructors hold the whole setup.
 */
#include "screens/army/union_tabs.h"

#include "engine/templates/component_members.h"

ORBISK_REGISTER_COMPONENT(orbisk::BarracksUnionTab)
ORBISK_REGISTER_COMPONENT(orbisk::HospitalUnionTab)
ORBISK_REGISTER_COMPONENT(orbisk::StaffUnionTab)
