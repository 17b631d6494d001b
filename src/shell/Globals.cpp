/*
 * Defines the process-wide pointers, each null until its object is assigned.
 */
#include "shell/Globals.h"

EEPROM* g_EEPROM = nullptr;
TradioInfo* g_ConfigRadioInfo = nullptr;
TradioInfo* g_ConnectedRadioInfo = nullptr;
TES_AppLayer* g_ES_AppLayer = nullptr;
