#pragma once
// Channel records to and from the current row of the zones and channels
// editor's channel table: what each column of a row means in an analog or a
// group record. The table is the caller's.

#include "editors/common/DataTable.h"
#include "image/ChData.h"

namespace editors {

class ChannelRowCodec {
 public:
  explicit ChannelRowCodec(DataTable& rows) : rows_(rows) {}

  // The record into the current row (edited and posted).
  void FillAnalogRow(const image::ch_analog_struct& channel);
  void FillGroupRow(const image::ch_group_struct& group);
  // The current row as a new record: reset, then the row's fields.
  void ReadAnalogRow(image::ch_analog_struct& channel) const;
  void ReadGroupRow(image::ch_group_struct& group) const;
  // The current row's fields over a record: only what the row shows
  // changes, so the id and the bits the grid has no column for are kept.
  void TakeAnalogRow(image::ch_analog_struct& channel) const;
  void TakeGroupRow(image::ch_group_struct& group) const;

 private:
  DataTable& rows_;
};

}  // namespace editors
