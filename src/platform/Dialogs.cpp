/*
 * Holds the process-wide dialog layer and a fallback that answers every prompt without asking
 * anyone, writing it to standard error instead. CurrentDialogs hands out whichever layer is
 * installed, and ShowMessage packs its arguments into a request for that layer.
 */
#include "platform/Dialogs.h"

#include <cstdio>

namespace platform {
namespace {

// Used until a program installs its dialog layer: nobody can answer, so
// every prompt is refused and reported on standard error.
class RefusingDialogs : public Dialogs {
 public:
  // Picks the most cautious answer the buttons allow: Cancel before No, and OK for a lone OK
  // button. Any other set, such as Yes with Retry, gets None.
  DialogResult Message(const MessageRequest& request) override {
    std::fprintf(stderr, "[%s] %s\n", request.caption.c_str(), request.text.c_str());
    if (request.buttons & kButtonCancel) return DialogResult::Cancel;
    if (request.buttons & kButtonNo) return DialogResult::No;
    return request.buttons == kButtonOk ? DialogResult::Ok : DialogResult::None;
  }
  std::optional<std::string> Input(const InputRequest& request) override {
    std::fprintf(stderr, "[%s] %s (no answer)\n", request.caption.c_str(), request.prompt.c_str());
    return std::nullopt;
  }
  std::optional<std::string> OpenFile(const FileRequest&) override { return std::nullopt; }
  std::optional<std::string> SaveFile(const FileRequest&) override { return std::nullopt; }
};

RefusingDialogs g_refusing;
Dialogs* g_current = nullptr;

}  // namespace

// This base version serves layers that do not override Print, the fallback among them: it reports
// the title and refuses the job.
std::optional<PrintTarget> Dialogs::Print(const PrintRequest& request) {
  std::fprintf(stderr, "[Print] %s (no printer)\n", request.title.c_str());
  return std::nullopt;
}

Dialogs& CurrentDialogs() { return g_current ? *g_current : g_refusing; }

Dialogs* SetDialogs(Dialogs* dialogs) {
  Dialogs* old = g_current;
  g_current = dialogs;
  return old;
}

DialogResult ShowMessage(const std::string& text, const std::string& caption, DialogIcon icon, unsigned buttons,
                         DialogResult defaultButton) {
  return CurrentDialogs().Message(MessageRequest{text, caption, icon, buttons, defaultButton});
}

}  // namespace platform
