/*
 * Holds a scene's root objects and keeps each root's scene_ pointer in step as it enters or leaves
 * the list.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/GameObject.h"

GameObject* Scene::CreateRoot(std::string objectName) {
  auto root = std::make_shared<GameObject>(std::move(objectName));
  AdoptRoot(root);
  return root.get();
}

void Scene::AdoptRoot(std::shared_ptr<GameObject> root) {
  root->scene_ = this;
  root->parent_ = nullptr;
  roots.push_back(std::move(root));
}

std::shared_ptr<GameObject> Scene::ReleaseRoot(GameObject* root) {
  auto it = std::find_if(roots.begin(), roots.end(), [root](auto& p) { return p.get() == root; });
  if (it == roots.end()) return nullptr;
  // The copy keeps the object alive through the erase; a pointer that is no root here gives null
  // instead.
  auto owned = *it;
  roots.erase(it);
  owned->scene_ = nullptr;
  return owned;
}

GameObject* Scene::FindRoot(std::string_view rootName) const {
  for (auto& r : roots)
    if (r->name == rootName && !r->IsDestroyed()) return r.get();
  return nullptr;
}
