#pragma once
// What the updater hands its collaborators (the MSM half, the Flash and
// Debug menus): the objects on the line, where they report, and what the
// update knows. All of it belongs to the updater or its owner and outlives
// the collaborators.

#include <atomic>

class FlashProg;
class TES_AppLayer;
class TRadio;

namespace flashupdate {

class FlashLine;
class RadioVersions;
class UpdateLog;
class UpdateView;
struct FirmwareImages;
struct FlashCommandLine;
struct UpdateTimings;

struct UpdateParts {
  FlashProg& prog;
  TRadio& radio;
  TES_AppLayer& appLayer;
  UpdateView& view;
  UpdateLog& log;
  FlashLine& line;
  RadioVersions& versions;
  const FirmwareImages& images;
  const UpdateTimings& timings;
  const FlashCommandLine& commandLine;
  const std::atomic<bool>& verbose;
};

}  // namespace flashupdate
