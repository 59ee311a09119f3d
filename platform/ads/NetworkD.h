// Network D, simulated: started with a game id; placements (from the
// network's dashboard for the game) become ready some time after start and
// again after every show; a show reports one result to its callback.
// Readiness questions are logged ("network D: is ... ready? yes") so the
// order in which the game asks its networks can be read back.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace NetworkD {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

struct ShowOptions {
  std::function<void(ShowResult)> resultCallback;
};

struct Placement {
  std::string id;
  bool rewarded = false;  // played to the end, or not at all; never closed early by the viewer
};

// What the network's dashboard holds for this game; the first is the default placement.
std::vector<Placement>& dashboard();

// An empty game id is refused: the network stays unstarted and nothing becomes ready.
void Initialize(const std::string& gameId, bool testMode);
bool isInitialized();
bool testMode();

bool IsReady();  // the default placement
bool IsReady(const std::string& placementId);
void Show();
void Show(const std::string& placementId);
void Show(const std::string& placementId, ShowOptions options);

void Reset();

}  // namespace NetworkD
