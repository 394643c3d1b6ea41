"""The rights of the alliance member roles, and the categories of push notifications.

Roles and actions are plain numbers on the wire; the tables below name them (the schema's AllianceMemberRole and
AllianceManagementActionType). Every role may do what the roles before it in `_RIGHTS` may, except the punished
role, which may do nothing.
"""

ROLES = {"UndefinedRole": 0, "TreasurerRole": 1, "RecruiterRole": 2, "WarmongerRole": 3, "PunishedRole": 4,
         "NoRole": 5, "ChiefRole": 6}

ACTIONS = {
    "NothingAllowed": 0, "KickMember": 1, "AcceptSubmissionRequest": 2, "DeclineSubmissionRequest": 3,
    "ChangeAdmissionType": 4, "ViewSubmissionRequests": 5, "DeleteWallMessage": 6, "InviteNewUser": 7,
    "RecallInvite": 8, "ChangeAllianceDescriptionAction": 9, "ChangeAllianceBannerAction": 10,
    "ChangeAllianceNameAction": 11, "DisbandAllianceAction": 12, "SendAllianceMessageToAllMembers": 13,
    "InitiateJointAttackAction": 14, "SetAHTaxAction": 15, "SendAHResourcesAction": 16, "ViewAHResources": 17,
    "ViewAHConvoysAction": 18, "ChangeAHRole": 19, "JoinJointAttackAction": 20, "ManageAllianceShop": 21,
    "ShowAlliancePresige": 22,
}

_MEMBER = ["JoinJointAttackAction", "ViewAHConvoysAction", "ShowAlliancePresige"]
_RIGHTS = {
    "NoRole": _MEMBER,
    "UndefinedRole": _MEMBER,
    "RecruiterRole": _MEMBER + ["ViewSubmissionRequests", "AcceptSubmissionRequest", "DeclineSubmissionRequest",
                                "InviteNewUser", "RecallInvite"],
    "WarmongerRole": _MEMBER + ["InitiateJointAttackAction", "SendAllianceMessageToAllMembers"],
    "TreasurerRole": _MEMBER + ["ViewAHResources", "SendAHResourcesAction", "SetAHTaxAction", "ManageAllianceShop"],
    "PunishedRole": ["NothingAllowed"],
    "ChiefRole": [name for name in ACTIONS if name != "NothingAllowed"],
}

AllianceRoles = [{"MemberRole": ROLES[role], "AllowedAction": [ACTIONS[action] for action in actions]}
                 for role, actions in _RIGHTS.items()]

# Push kinds 1 to 20; attacks on the player, the shield's end and the alliance hall's battles are critical (2), the
# rest usual (1).
_CRITICAL = {1, 2, 3, 9, 14}

PushCategories = [{"PushNotificationKind": kind, "PushNotificationCategory": 2 if kind in _CRITICAL else 1}
                  for kind in range(1, 21)]
