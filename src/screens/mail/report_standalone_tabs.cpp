/*
 * Registers the two standalone report list tabs as engine components.
 */
#include "screens/mail/report_standalone_tabs.h"

#include "engine/templates/component_members.h"

ORBISK_REGISTER_COMPONENT(orbisk::MailsReportsStandaloneTab)
ORBISK_REGISTER_COMPONENT(orbisk::MailsSystemReportsStandaloneTab)
