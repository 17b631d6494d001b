#pragma once
// One application-layer message handed from the ZYL-II receive thread to the
// application layer: the payload of a frame whose first byte is 0x12, without
// that byte. Every constructed packet takes the next process-wide sequence id;
// a copy keeps the id of its source.

#include <cstddef>
#include <cstdint>
#include <vector>

class TPacket {
 public:
  TPacket();
  TPacket(const TPacket&) = default;
  TPacket& operator=(const TPacket&) = default;
  ~TPacket() = default;

  // The data becomes exactly these bytes. Returns the packet's sequence id.
  uint32_t SetData(const uint8_t* bytes, uint32_t count);
  // Without a buffer: the stored length. Otherwise copies up to `max` bytes
  // from the start and returns how many.
  uint32_t GetData(uint8_t* buffer, uint32_t max) const;

  uint32_t Length() const { return length_; }
  uint32_t SequenceId() const { return sequenceId_; }
  const std::vector<uint8_t>& Data() const { return data_; }

  // Carried along with the packet; nothing gives them another value yet.
  uint64_t tag1 = 0;
  uint64_t tag2 = 0;

 private:
  std::vector<uint8_t> data_;
  uint32_t length_ = 0;
  uint32_t sequenceId_;
};
