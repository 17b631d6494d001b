/*
 * Checks TPacket: default construction draws the next sequence id from a counter, while a copy
 * keeps the source's id without using one up. GetData copies at most the given maximum and returns
 * that count, or returns the stored length when given a null buffer of size zero.
 */
#include "link/TPacket.h"

#include <gtest/gtest.h>

namespace {

TEST(TPacket, SequenceIdsCountUpAndCopiesKeepTheirs) {
  TPacket a;
  TPacket b;
  EXPECT_EQ(b.SequenceId(), a.SequenceId() + 1);
  TPacket copy(a);
  EXPECT_EQ(copy.SequenceId(), a.SequenceId());
  TPacket c;
  EXPECT_EQ(c.SequenceId(), b.SequenceId() + 1);  // the copy took no id
  EXPECT_EQ(a.tag1, 0u);
  EXPECT_EQ(a.tag2, 0u);
}

TEST(TPacket, SetAndGetData) {
  TPacket p;
  uint8_t out[8] = {};
  EXPECT_EQ(p.GetData(out, 8), 0u);
  EXPECT_EQ(p.GetData(nullptr, 0), 0u);

  const uint8_t five[] = {1, 2, 3, 4, 5};
  // SetData returns the packet's own sequence id, not the number of bytes stored.
  EXPECT_EQ(p.SetData(five, 5), p.SequenceId());
  EXPECT_EQ(p.GetData(nullptr, 0), 5u);
  EXPECT_EQ(p.GetData(out, 3), 3u);
  EXPECT_EQ(out[0], 1);
  EXPECT_EQ(out[2], 3);
  EXPECT_EQ(out[3], 0);  // nothing beyond the maximum was copied

  const uint8_t two[] = {9, 8};
  p.SetData(two, 2);
  EXPECT_EQ(p.Length(), 2u);
  EXPECT_EQ(p.Data().size(), 2u);
  EXPECT_EQ(p.GetData(out, 8), 2u);
  EXPECT_EQ(out[0], 9);
  EXPECT_EQ(out[1], 8);
}

}  // namespace
