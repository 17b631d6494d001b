#pragma once
// The help under the alignment pages: what to do on each page, which differs
// with the calibration layout and the band, and the note on red edits.

#include <string>

#include "service/AlignView.h"

namespace service {

std::string AlignHelpText(AlignPage page, bool newerLayout, int bandIndex);

}  // namespace service
