#include "promo/PromoHandler.h"

#include "platform/app/LaunchOptions.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/device/Application.h"
#include "platform/net/Http.h"
#include "platform/net/HttpAwait.h"
#include "promo/DescriptorParser.h"

namespace Pexwick {
namespace {

HttpLimits LimitsFor(std::size_t maxBytes) {
  HttpLimits limits;
  limits.maxBytes = maxBytes;
  limits.connectTimeoutMs = PromoHandler::connectTimeLimitMs;
  limits.totalTimeoutMs = PromoHandler::totalTimeLimitMs;
  return limits;
}

}  // namespace

std::string PromoHandler::DescriptorUrl() const {
  const std::string& fromCommandLine = LaunchOptions::Current().promoUrl;
  return fromCommandLine.empty() ? configFileUrl : fromCommandLine;
}

PromoCache PromoHandler::Cache() const { return PromoCache(Kind(), Paths::DataDir()); }

void PromoHandler::Info(const std::string& text) const {
  if (logOn) Log::Info(std::string(Kind().logPrefix) + text);
}

void PromoHandler::Error(const std::string& text) const { Log::Error(std::string(Kind().logPrefix) + text); }

void PromoHandler::checkForUpdates() {
  UpdatesChecked() = true;
  // The game ships with no address of its own: without --promo-url nothing
  // is asked, and the views keep to their cache and the built-in list.
  if (DescriptorUrl().empty()) {
    if (!noAddressTold) Log::Info("Promotion: no promotion address (--promo-url); the built-in list is shown");
    noAddressTold = true;
    return;
  }
  StartCoroutine(DownloadJsonDescriptor(), "DownloadJsonDescriptor");
}

void PromoHandler::loadConfig() {
  PromoCache cache = Cache();
  auto text = cache.ReadDescriptor();
  _currentDesc = text ? parseResponse(Kind(), *text, Application::identifier()) : std::nullopt;
  if (!_currentDesc && cache.ConfigFileExists()) ReplaceBrokenCache(cache);
}

// A cached descriptor that cannot be read would keep the handler idle for as
// long as the file is there: it goes, with its icons, and a fresh one is
// downloaded at once, so that the view is not empty for the rest of the run.
void PromoHandler::ReplaceBrokenCache(PromoCache& cache) {
  Error("cached descriptor " + cache.GetSettingsFilePath() +
        " cannot be used; deleted with its icons and downloaded afresh");
  cache.DeleteDescriptor();
  cache.DeleteAllIcons();
  if (!IconsNeedConnection() || Application::internetReachable()) checkForUpdates();
}

Routine PromoHandler::DownloadJsonDescriptor() {
  auto request = Http::GetText(DescriptorUrl(), LimitsFor(kMaxDescriptorBytes));
  co_await HttpAwait(request);
  if (!request->Succeeded()) {
    Error("Descriptor download failed: " + request->Error());
    co_return;
  }
  Info("Descriptor downloaded");
  co_await updateDescriptor(request->Text());
}

Routine PromoHandler::updateDescriptor(std::string responseJson) {
  auto downloaded = parseResponse(Kind(), responseJson, Application::identifier());
  if (!downloaded) {
    Error("Error parsing downloaded descriptor file");
    co_return;
  }
  PromoCache cache = Cache();
  bool forceReplace = false;
  if (cache.ConfigFileExists()) {
    if (_currentDesc && _currentDesc->Version >= downloaded->Version) {
      Info("Downloaded version is not new.");
      co_return;
    }
    if (_currentDesc) cache.DeleteIcons(downloaded->AppsCount, _currentDesc->AppsCount);
    forceReplace = true;
  } else {
    Info("First time file load");
  }
  cache.WriteDescriptor(responseJson);
  _currentDesc = std::move(downloaded);
  co_await updateUI(forceReplace);
}

Routine PromoHandler::downloadImage(int index, RoutineWithData<bool>::Slot result) {
  if (IconsNeedConnection() && !Application::internetReachable()) co_return;
  if (!_currentDesc || index < 0 || index >= static_cast<int>(_currentDesc->Items.size())) {
    *result = false;
    co_return;
  }
  // Copied: a newer descriptor may replace the current one while this waits.
  const std::string url = _currentDesc->Items[index].IconUrl;
  auto request = Http::GetBytes(url, LimitsFor(kMaxIconBytes));
  co_await HttpAwait(request);
  if (!request->Succeeded()) {
    Error("Icon download failed: " + request->Error());
    failedIconUrls.insert(url);
    *result = false;
    co_return;
  }
  const bool stored = Cache().WriteIcon(index, request->Body());
  if (!stored) failedIconUrls.insert(url);
  *result = stored;
}

bool PromoHandler::IconFailedInThisRun(int index) const {
  if (!_currentDesc || index < 0 || index >= static_cast<int>(_currentDesc->Items.size())) return false;
  return failedIconUrls.count(_currentDesc->Items[index].IconUrl) > 0;
}

}  // namespace Pexwick
