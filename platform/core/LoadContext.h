// What a setting reader needs while a scene is built: where it is (for error
// lines), and a place to leave references that resolve once every object of
// the scene exists.
#pragma once
#include <functional>
#include <string>
#include <vector>

class GameObject;
class Scene;

struct LoadContext {
  std::string file;
  Scene* scene = nullptr;
  GameObject* object = nullptr;  // the object whose component is being read
  std::vector<std::function<void()>> deferred;
  int errors = 0;

  // Logs "FILE: OBJECT/PATH: what" as an error line.
  void Error(const std::string& what);
  // Finds an object by a reference path: "./Child" and "../Sibling" relative
  // to `from`, otherwise from a root of the scene being built (then any scene).
  GameObject* Resolve(const std::string& path, GameObject* from) const;
};
