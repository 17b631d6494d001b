#pragma once
// Single flag bits of a channel record's option and flag bytes, which the
// channel editors read and write one check box at a time.

namespace editors {

inline bool Bit(unsigned value, int bit) { return ((value >> bit) & 1u) != 0; }

template <typename T>
void SetBit(T& value, int bit, bool on) {
  value = static_cast<T>(on ? (value | (1u << bit)) : (value & ~(1u << bit)));
}

}  // namespace editors
