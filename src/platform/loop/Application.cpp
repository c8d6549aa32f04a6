/*
 * Opens outside addresses after a check on scheme and characters, and answers what environment and
 * build this is. The opener is kept here at file level, while the rest of the state is in the
 * class's static fields.
 */
#include "platform/loop/Application.h"

#include <cctype>
#include <cstdlib>
#include <string>

#include "platform/text/Log.h"

namespace Ostrel::Framework {

namespace {
std::function<void(const std::string&)> g_Opener;

bool StartsWith(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

bool IsOpenable(std::string_view address) {
  static constexpr std::string_view schemes[] = {"http://", "https://", "market://", "itms-apps://"};
  bool known = false;
  for (std::string_view scheme : schemes)
    if (StartsWith(address, scheme) && address.size() > scheme.size()) known = true;
  if (!known) return false;
  // Read as unsigned, bytes from 0x80 up pass; as signed values they would fall below 0x20 and be
  // refused.
  for (unsigned char c : address)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}
}  // namespace

bool Application::OpenURL(std::string_view address) {
  if (!IsOpenable(address)) {
    Log::Error("Refused to open the address \"" + std::string(address.substr(0, 200)) + "\"");
    return false;
  }
  // Recorded before the opener runs, so the list also fills when none is set.
  s_OpenedUrls.emplace_back(address);
  if (g_Opener) g_Opener(s_OpenedUrls.back());
  return true;
}

void Application::SetUrlOpener(std::function<void(const std::string&)> opener) {
  g_Opener = std::move(opener);
}

bool Application::IsDevelopmentEnvironment() {
  if (s_Development < 0) {
    // Read once and then remembered; only the exact value "1" turns it on.
    const char* value = std::getenv("KORVANE_DEVELOPMENT");
    s_Development = value && std::string_view(value) == "1" ? 1 : 0;
  }
  return s_Development == 1;
}

bool Application::IsDebugBuild() {
#ifdef NDEBUG
  return false;
#else
  return true;
#endif
}

// An installed opener stays in place.
void Application::Reset() {
  s_QuitRequested = false;
  s_OpenedUrls.clear();
  s_Development = -1;
  s_TargetFrameRate = DEFAULT_FRAME_RATE;
  s_VSyncCount = 1;
  s_Dpi = DEFAULT_DPI;
  s_ScreenSize = {1080, 1920};
  s_Focus = true;
}

}  // namespace Ostrel::Framework
