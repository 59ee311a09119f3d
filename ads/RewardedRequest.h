// The request both rewarded-video requesters make: with the scene object
// "RewardedVideoCaller" present and active, store the requester's own object
// name under "ObjectToFind" and send that object "ShowRewardedAd".
#pragma once
#include <string>

class Component;

namespace RewardedRequest {
// `logLine`, when given, is written once the service is found. False when it is not.
bool Ask(Component& requester, const std::string& logLine = {});
}  // namespace RewardedRequest
