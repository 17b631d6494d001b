/*
 * Turns an MSM result code into the text the programs log. kMsmStatusTextTable is a fixed array
 * indexed directly by code, so each initializer must stay at its code's position; the trailing
 * comments mark those positions. All unassigned codes share one "Reserved" view, and MsmStatusText
 * checks the index before reading a row.
 */
#include "msm/MsmStatusText.h"

namespace msm {

namespace {
// One view shared by every unassigned row. The anonymous namespace keeps the name visible only in
// this file.
constexpr std::string_view kR = "Reserved";
}  // namespace

// clang-format off
const std::array<std::string_view, kMsmStatusTextRows> kMsmStatusTextTable = {
    "SUCCESS",                                      // 0
    "Unable to send link request",                  // 1
    kR,                                             // 2
    "Unable to send link version reply",            // 3
    "Timeout waiting for link confirm",             // 4
    kR, kR,                                         // 5, 6
    "Link confirm: schema text too long",           // 7
    kR,                                             // 8
    "Link confirm: reserved byte set",              // 9
    kR, kR, kR, kR, kR, kR, kR,                     // 10-16
    "MSM replied Failure for read request",         // 17
    "MSM reply invalid",                            // 18
    "MSM increased blocklen in read reply",         // 19
    kR,                                             // 20
    "Writing in progress",                          // 21
    "ImageUploadReq: no response",                  // 22
    kR, kR, kR, kR, kR, kR,                         // 23-28
    "ImageUploadCnf: Wrong image type",             // 29
    "Incorrect blocknumber in block data",          // 30
    "Block data beyond the read length",            // 31
    "Block number 0 in block data",                 // 32
    "Block data CRC mismatch",                      // 33
    "MSM replied Failure for block data",           // 34
    "Malformed MSM message",                        // 35
    "RCI message id not accepted",                  // 36
    "RCI service not accepted",                     // 37
    "MSM message accepted",                         // 38
    kR,                                             // 39
    "Waiting for MSM confirm",                      // 40
    kR, kR,                                         // 41, 42
    "EC_ABANDONED_WAIT",                            // 43
    "EC_UNEXPECTED_WAIT",                           // 44
    "EC_WAIT_FAILED",                               // 45
    kR, kR, kR, kR, kR,                             // 46-50
    "Check value mismatch",                         // 51
    kR,                                             // 52
    "Write thread failed",                          // 53
    "User requested abort",                         // 54
    "Timeout waiting for MSM reply",                // 55
    "In progress",                                  // 56
    kR, kR, kR,                                     // 57-59
    "Update verify",                                // 60
    "MSM replied Failure in image verify cnf",      // 61
    "Unable to send image verify request",          // 62
    "Unable to send image update request",          // 63
    "Failed Image Update Confirm",                  // 64
    "MSM database image parse failed",              // 65
    "MSM replied Failure for Image cnf",            // 66
    "MSM increated blocklen in image update cnf",   // 67
    "MSM image array not created",                  // 68
    "Failed image block download confirm",          // 69
    "Incorrect blocknumber in image download cnf",  // 70
    "Unable to send image commit request",          // 71
    "MSM image too large to upload",                // 72
    kR, kR,                                         // 73, 74
    "MSM transfer status 0 (155)",                  // 75
    "MSM transfer status 0 (157)",                  // 76
    "Commit fail",                                  // 77
    kR, kR, kR, kR, kR, kR, kR,                     // 78-84
    "Unexpected MSM message type",                  // 85
    "Invalid error code?",                          // 86
};
// clang-format on

std::string_view MsmStatusText(uint32_t code) {
  // Code 0 gives an empty view even though row 0 reads "SUCCESS", so this function never returns
  // row 0. A code at or past the array's size also gives an empty view instead of reading past the
  // end: with 87 rows, code 87 gives "", while code 86 gives its own row.
  if (code == 0 || code >= kMsmStatusTextTable.size()) return {};
  // An unassigned code inside the table returns "Reserved" rather than empty, so a caller can tell
  // it apart from a code outside the table. The view refers to a string literal, so it stays valid
  // for the whole run.
  return kMsmStatusTextTable[code];
}

}  // namespace msm
