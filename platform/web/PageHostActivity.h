// The browser's stand-in for the application's host: calls of one method go
// to the browser console and to a function of the embedding page, when the
// page defines one (window.spinnerAnalytics for the analytics texts).
#pragma once
#include <memory>
#include <string>

#include "platform/device/HostActivity.h"

std::unique_ptr<HostActivity> MakePageHostActivity(std::string method, std::string pageFunction);
