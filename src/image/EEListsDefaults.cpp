// The record every list entry starts as when a list is sized. Radios and
// editors show these texts for entries that were never filled in.

#include "image/EELists.h"

namespace image {

// Each default is initialised in the order of its record's members. The readable name follows the
// leading bytes and is padded with 0 bytes, and EEPROM::ReadText stops at the first 0.
const rcm_eerom_p25_unit kDefaultP25Unit = {
    {0xFF, 0, 0, 0, 0, 0, 0, 0x01, 0, 0, 0, 'P', '2', '5', ' ', 'U', 'n', 'i', 't', 0, 0, 0, 0}};

const rcm_eerom_p25_talkgroup kDefaultP25Talkgroup = {
    {0xFF, 0, 0, 0, 0, 0, 0, 0x01, 0, 'P', '2', '5', ' ', 'T', 'G', 0, 0, 0, 0, 0, 0}};

// Holds two texts, a string of digits and then, after its 0 padding, the name.
const rcm_eerom_p25_pstn kDefaultP25Pstn = {{0xFF, '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'P', '*', 0, 0,
                                             0,    0,   0,   'P', '2', '5', ' ', 'P', 'S', 'T', 'N', 0,   0,   0, 0}};

const rcm_eerom_p25_site kDefaultP25Site = {{0xFF, 0x01, 0x01, 'P', '2', '5', ' ', 'S', 'i', 't', 'e', 0, 0, 0, 0}};

// Initialised member by member: one byte, a two-byte array, then a 12-byte name.
const rcm_eerom_p25_message kDefaultMessage = {0xFF, {0x01, 0x00}, {'M', 'e', 's', 's', 'a', 'g', 'e', 0, 0, 0, 0, 0}};

const rcm_eerom_p25_status kDefaultStatus = {0xFF, {0x01, 0x00}, {'S', 't', 'a', 't', 'u', 's', 0, 0, 0, 0, 0, 0}};

// Only two arrays: 17 bytes of digits and a 12-byte name.
const rcm_eerom_dtmf kDefaultDtmf = {{'1', '2', '3', '4', '5', '6', '7', '8', 0, 0, 0, 0, 0, 0, 0, 0, 0},
                                     {'D', 'T', 'M', 'F', 0, 0, 0, 0, 0, 0, 0, 0}};

// Four bytes followed by a 12-byte name.
const rcm_eerom_selcall kDefaultSelcall = {{0x12, 0x34, 0x56, 0x78},
                                           {'S', 'e', 'l', 'c', 'a', 'l', 'l', 0, 0, 0, 0, 0}};

// The name lies inside the last array, after its leading bytes.
const rcm_eerom_recent_call kDefaultRecentCall = {
    0x01, {0x01, 0x00}, 0x01, {0x01, 0,   0, 0, 0x01, 0, 0x01, 0, 0, 0, 'R', 'e', 'c', 'C', 'a',
                               'l',  'l', 0, 0, 0,    0, 0,    0, 0, 0, 0,   0,   0,   0}};

const rcm_eerom_recent_message kDefaultRecentMessage = {0x01,
                                                        {0x01, 0x00},
                                                        0x01,
                                                        {0x01, 0, 0, 0, 0x01, 0},
                                                        {0x01, 0, 0, 0},
                                                        {0x01, 0x00},
                                                        {'R', 'e', 'c', 'M', 's', 'g', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}};

// The only default with no text, just bytes.
const rcm_eerom_trunked_system kDefaultTrunkedSystem = {{0, 0x01, 0, 0, 0, 0x01, 0, 0x01, 0x01, 0, 0, 0, 0, 0}};

}  // namespace image
