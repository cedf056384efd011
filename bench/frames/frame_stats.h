#pragma once
// CPU time per frame, grouped by the scene a script is playing, with the figures the frame
// budget is judged by.
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace cupid::bench {

struct SceneFrames {
  std::vector<double> working_ms;  // frames that composed or presented something
  int rest_frames = 0;             // frames stepped while the scene waited for the player
  int rest_presents = 0;           // of those, the ones that presented anything
};

class FrameStats {
 public:
  void work(const std::string& scene, double ms) { scene_(scene).working_ms.push_back(ms); }
  void rest(const std::string& scene, bool presented) {
    SceneFrames& s = scene_(scene);
    ++s.rest_frames;
    s.rest_presents += presented ? 1 : 0;
  }
  // A table: scene, frames, median, p99, max, frames over the budget, frames presented at rest.
  void print(std::ostream& out, const std::string& title, double budget_ms) const;

 private:
  SceneFrames& scene_(const std::string& name);
  std::vector<std::string> order_;
  std::map<std::string, SceneFrames> scenes_;
};

}  // namespace cupid::bench
