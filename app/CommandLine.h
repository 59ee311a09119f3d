// The program's options, read into LaunchOptions.
#pragma once
#include <optional>

#include "platform/app/LaunchOptions.h"

// The options, or the exit status when the program must stop (help, or an
// invalid option already reported).
std::optional<LaunchOptions> ParseCommandLine(int argc, char** argv, int& exitStatus);
