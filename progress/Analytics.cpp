// Analytics events travel to the host as one text; failures never reach the caller.
#include "platform/core/Log.h"
#include "platform/device/HostActivity.h"
#include "progress/GlobalVariables.h"

void GlobalVariables::SendAnalyticsEvent(const std::string& eventName, const std::string& key,
                                         const std::string& value) {
  const std::string wire = eventName + "#" + key + "#" + value;
  HostActivity* host = HostActivity::Current();
  if (!host && HostActivity::AbsentOnPurpose()) return;  // analytics off, as chosen
  std::string error = "no Android host";
  if (host && host->Call("AnalyticsEvents", wire, error)) return;
  Log::Error("analytics event \"" + wire + "\" not sent: " + error);
}

void GlobalVariables::DisableLog(std::string) { Log::SetEnabled(false); }
