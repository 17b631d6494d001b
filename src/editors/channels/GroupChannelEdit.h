#pragma once
// What the scan and voting group editor decides, without any widgets: the
// zone list, the available channels and the ordered members (two tables the
// dialog's grids show), the scan-type and option bits, adding, removing and
// reordering members, and the OK store. TfrmGrpEdit shows these and forwards
// its events here; tests drive this class directly.
//
// The member order is the scan order: the members table is always shown by
// its SortIndex, which runs 1..n after every change. The caller's record is
// written only by a successful OK.

#include <cstdint>
#include <string>
#include <vector>

#include "editors/channels/ChannelEditData.h"
#include "editors/common/DataTable.h"
#include "editors/common/HelpTable.h"
#include "image/ChData.h"

namespace editors {

struct GroupChannelControls {
  std::string name;
  int zoneItem = -1;
  bool hidden = false;                // flags bit 7
  bool quiet = false;                 // flags bit 6
  bool zoneScan = false;              // flags bit 5
  int scanType = 0;                   // kGroupScanTypeTexts
  bool rssiUsesCtcss = false;         // options bit 5
  bool rssiDisableCtcssHold = false;  // options bit 9
  bool displayChannelName = false;    // options bit 4
};

inline constexpr const char* kGroupScanTypeTexts[] = {"Open scan", "Priority scan", "RSSI voting", "Busy voting"};

class GroupChannelEdit : public ChannelEditData<image::ch_group_struct> {
 public:
  static constexpr int kMaxMembers = 128;
  static constexpr int kVotingMemberLimit = 64;

  GroupChannelEdit();

  // --- what the caller hands over besides FillChannelIdList and SetEditData ---
  // What the dialog reads besides: the analog feature of the configuration,
  // and zones switched off in the image (byte 35 bit 3).
  bool analogFeature = true;
  bool zonesSwitchedOff = false;

  // --- showing ---
  void Show();

  DataTable& Available() { return available_; }
  DataTable& Members() { return members_; }
  GroupChannelControls& Controls() { return controls_; }
  const GroupChannelControls& Controls() const { return controls_; }

  // "[n]" of each grid.
  std::string AvailableCountText() const;
  std::string MemberCountText() const;
  bool AddEnabled() const;
  bool RemoveEnabled() const { return members_.RecordCount() > 0; }
  // The CTCSS/DCS boxes only mean something for RSSI voting.
  bool CtcssOptionsEnabled() const { return controls_.scanType == 2; }
  bool ZoneScanEnabled() const { return !controls_.hidden; }
  bool HiddenEnabled() const { return !controls_.zoneScan; }

  // --- rules while the dialog is open ---
  void HiddenClicked(bool ticked);
  void ZoneScanClicked(bool ticked);
  // " Add" or a double click on an available row: appended at the end of
  // the scan order; the same channel may be added more than once.
  void AddMember(int availableRow);
  // "Remove": the member row goes and the others are numbered 1..n again.
  void RemoveMember(int memberRow);
  // A member dragged onto another member's row takes that row's place.
  void DragMember(int fromRow, int ontoRow);
  // A click on a column header: the members are ordered by that field and
  // the order becomes the scan order.
  void SortMembersBy(const std::string& field);
  // Channel numbers of the members in scan order.
  std::vector<int> MemberNumbers() const;

  // The OK button: true when the caller's record now holds the group (the
  // dialog closes); false when the user stays in the dialog.
  bool Ok();

 private:
  void FillAvailableChannels();
  void FillMembers();
  void LoadControls();
  void AppendChannelRow(DataTable& table, int index);
  void Renumber();
  std::vector<int64_t> MemberIdsInRowOrder() const;
  // Numbers the members 1..n in the order of the given record ids.
  void NumberInOrder(const std::vector<int64_t>& ids);

  DataTable available_;
  DataTable members_;
  GroupChannelControls controls_;
};

HelpTable GroupChannelHelp(bool longNames);

}  // namespace editors
