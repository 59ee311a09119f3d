// How the speed readout, the records panel and the game-over pop-up write
// speeds and lengths of time, so the three always read alike.
#pragma once
#include <string>

namespace RecordTexts {

std::string Speed(int rpm);  // "612 RPM"
// "48 s", "3 min 05 s", "2 h 07 min": the two largest units that apply.
std::string Duration(long long seconds);

}  // namespace RecordTexts
