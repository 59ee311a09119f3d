// A loaded scene: its name, its position in the scene list and its root objects.
#pragma once
#include <memory>
#include <string>
#include <vector>

class GameObject;

class Scene {
 public:
  std::string name;
  int buildIndex = -1;
  std::vector<std::shared_ptr<GameObject>> roots;

  GameObject* CreateRoot(std::string objectName);
  void AdoptRoot(std::shared_ptr<GameObject> root);
  std::shared_ptr<GameObject> ReleaseRoot(GameObject* root);
  GameObject* FindRoot(std::string_view rootName) const;
};
