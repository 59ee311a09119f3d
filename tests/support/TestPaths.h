// Names of temporary files and folders that belong to the running test, so
// test processes running side by side never share one.
#pragma once
#include <filesystem>
#include <string>

// temp/<prefix>-<process>-<suite>-<test><suffix>, not created.
std::filesystem::path TestTempPath(const std::string& prefix, const std::string& suffix = "");
