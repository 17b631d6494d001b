#pragma once
// The question asked before a command replaces or drops a modified
// configuration (Exit, File / Open, File / New, Read Radio, the older-radio
// import, loading the default file): save the changes first, drop them, or
// stay.

#include "shell/MainWindowContract.h"

namespace shell {

class ConfigDocument;

inline constexpr const char* kSaveChangesQuestion =
    "The configuration has been modified.\nDo you want to save the changes?";
inline constexpr const char* kSaveChangesCaption = "Save changes";

// The states whose changes no file holds yet.
bool HoldsUnsavedChanges(DataState state);

// True when the command may go on: nothing is modified, the user dropped
// the changes (No), or they were saved (Yes; Save As when the configuration
// has no file yet). Cancel, or a save that was cancelled or failed, stops it.
bool SaveChangesFirst(DataState state, ConfigDocument& document);

}  // namespace shell
