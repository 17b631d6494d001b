#pragma once
// The two channel dialogs' controls as rows and fields: which named control
// edits which member of the dialog's control values, and the rule each
// user change runs (hidden against zone scan, receive subtone following the
// transmit one, ...). The windows bind their controls through ControlBinder
// over these tables, so no value is copied between a control and its model
// by hand.

#include <span>

#include "editors/channels/AnalogChannelEdit.h"
#include "editors/channels/GroupChannelEdit.h"
#include "editors/common/ControlRow.h"
#include "editors/common/MemberFields.h"

namespace editors {

using AnalogChannelField = MemberField<AnalogChannelEdit, AnalogChannelControls>;
using AnalogChannelFields = MemberFieldModel<AnalogChannelEdit, AnalogChannelControls>;
using GroupChannelField = MemberField<GroupChannelEdit, GroupChannelControls>;
using GroupChannelFields = MemberFieldModel<GroupChannelEdit, GroupChannelControls>;

// Keyed by the members' names ("txSubtone").
std::span<const AnalogChannelField> AnalogChannelFieldTable();
std::span<const GroupChannelField> GroupChannelFieldTable();

// The bound controls of each dialog. Lists that depend on the channel and
// the radio (zones, power levels) are filled by the window at each showing;
// fixed lists come with their rows.
ControlRows AnalogChannelControlRows();
ControlRows GroupChannelControlRows();

}  // namespace editors
