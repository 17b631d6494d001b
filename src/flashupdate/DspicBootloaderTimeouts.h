#pragma once
// Every wait of the dsPIC bootloader conversation, in one place, so that
// tests can shorten them. The defaults are the bootloader's own needs.

namespace flashupdate {

struct DspicBootloaderTimeouts {
  int pingMs = 5;  // the 0xA5 answer to one 0x55
  int setBaudRateMs = 500;
  int readVersionMs = 500;
  int readWordsBaseMs = 500;  // plus readWordsPerWordMs for each word asked
  int readWordsPerWordMs = 20;
  int eraseMs = 5000;
  int encryptedBlockMs = 8500;  // 20 ms a byte for 400 bytes, plus 500
  int readCrcMs = 1500;
  int configWriteMs = 500;
};

}  // namespace flashupdate
