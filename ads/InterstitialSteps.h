// The steps an interstitial waterfall is made of. Each either shows an
// advertisement (true: the waterfall ends) or asks the network to prepare one
// for next time and lets the waterfall go on. Each step adds what it asked
// to `asked` ("A(Static)", "B", ...), so the order can be logged.
#pragma once
#include <string>

namespace InterstitialSteps {
bool AskA(const std::string& location, std::string& asked);
bool AskB(std::string& asked);
bool AskC(std::string& asked);
bool AskD(std::string& asked);
// Plays network E's advertisement when it has one; the waterfall ends either way.
bool AskE(std::string& asked);
}  // namespace InterstitialSteps
