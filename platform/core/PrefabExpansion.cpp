/*
 * Turns an object description that names prefabs into a plain one. Expand loads the named prefab
 * as a base, lays the instance's own fields over it, expands the children, and last applies the
 * overrides by child path. Problems are added to the caller's error list and the work goes on with
 * an empty object or without the override. Each file consulted is also listed with its stamp for
 * the caller.
 */
#include "platform/core/PrefabExpansion.h"

#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/JsonDepth.h"

using json = nlohmann::json;

namespace {

constexpr int kMaxPrefabDepth = 16;  // a prefab that includes itself stops here

// A text field, or `fallback` when it is absent or not a text (reading it as
// text would throw).
std::string TextOr(const json& desc, const char* key, const std::string& fallback) {
  auto it = desc.find(key);
  return it != desc.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// The merges take the instance's fields over: each description is expanded once.
void MergeObject(json& base, json&& over);

// Matches components by type and replaces single fields: {type A, x 1, y 2} under {type A, x 5}
// gives x 5, y 2. A type the base lacks is appended.
void MergeComponents(json& base, json&& over) {
  if (!over.is_array()) return;
  if (!base.is_array()) base = json::array();
  for (auto& oc : over) {
    if (!oc.is_object()) continue;
    bool merged = false;
    for (auto& bc : base)
      if (bc.is_object() && TextOr(bc, "type", "") == TextOr(oc, "type", "")) {
        for (auto& [k, v] : oc.items()) bc[k] = std::move(v);
        merged = true;
        break;
      }
    if (!merged) base.push_back(std::move(oc));
  }
}

void MergeObject(json& base, json&& over) {
  for (auto& [key, value] : over.items()) {
    if (key == "components") MergeComponents(base["components"], std::move(value));
    else if (key == "children") {
      // Children are added after the base's, not matched by name: two in the prefab and one in the
      // instance make three.
      if (!base["children"].is_array()) base["children"] = json::array();
      for (auto& c : value) base["children"].push_back(std::move(c));
    } else if (key != "prefab" && key != "override") {
      base[key] = std::move(value);
    }
  }
}

// Walks the path one name at a time, taking the first child with that name; null if a step fails,
// and desc itself for an empty path.
json* FindChildDescription(json& desc, const std::string& path) {
  json* current = &desc;
  std::stringstream ss(path);
  std::string name;
  while (std::getline(ss, name, '/')) {
    json* next = nullptr;
    if ((*current).contains("children") && (*current)["children"].is_array())
      for (auto& c : (*current)["children"])
        if (c.is_object() && TextOr(c, "name", "") == name) {
          next = &c;
          break;
        }
    if (!next) return nullptr;
    current = next;
  }
  return current;
}

struct Expander {
  const std::string& scenesDir;
  std::vector<std::string>& errors;
  std::vector<SourceFile>& read;
  struct Prefab {
    bool readable = false;
    json data;
  };
  std::map<std::string, Prefab> prefabs;  // the files read so far, each read once

  const Prefab& Read(const std::string& path) {
    auto it = prefabs.find(path);
    if (it != prefabs.end()) return it->second;
    // Listed even when the file turns out to be unreadable, and once per path because later
    // requests end at the map.
    read.push_back({path, FileStamp::Of(path)});  // stamped before reading
    Prefab prefab;
    std::string text;
    prefab.readable = PrefabExpansion::ReadFile(path, text);
    if (prefab.readable) prefab.data = PrefabExpansion::ParseOrNull(text);
    return prefabs.emplace(path, std::move(prefab)).first->second;
  }

  json LoadPrefab(const std::string& name, int depth) {
    // A name with a slash or ".." is never looked up on disk and is reported as not found.
    const bool safeName = name.find('/') == std::string::npos && name.find("..") == std::string::npos;
    const Prefab* prefab = safeName ? &Read(scenesDir + "/prefabs/" + name + ".json") : nullptr;
    if (!prefab || !prefab->readable) {
      errors.push_back("prefab \"" + name + "\" not found");
      return json::object();
    }
    if (!prefab->data.is_object()) {
      errors.push_back("prefab \"" + name + "\" is not a JSON object");
      return json::object();
    }
    // Expand works on its own copy, so the stored data stays as read for the next instance.
    return Expand(prefab->data, depth + 1);
  }

  json Expand(json desc, int depth) {
    if (!desc.is_object()) return desc;
    // Child levels raise the depth as well as prefab includes do.
    if (depth > kMaxPrefabDepth) {
      errors.push_back("prefabs nested too deeply");
      return json::object();
    }
    json overrides;
    // Taken out before the merge, because the paths may point at children that exist only once the
    // prefab is loaded and expanded.
    if (auto it = desc.find("override"); it != desc.end() && it->is_object()) overrides = std::move(*it);
    json result;
    if (auto it = desc.find("prefab"); it != desc.end() && it->is_string()) {
      result = LoadPrefab(it->get<std::string>(), depth);
      MergeObject(result, std::move(desc));
    } else {
      result = std::move(desc);
    }
    // Children from the prefab pass through again, but the merge left out their prefab names, so
    // nothing is loaded for them twice.
    if (auto it = result.find("children"); it != result.end() && it->is_array())
      for (auto& child : *it) child = Expand(std::move(child), depth + 1);
    for (auto& [path, change] : overrides.items()) {
      json* target = FindChildDescription(result, path);
      if (!target) {
        errors.push_back("override of a missing child \"" + path + "\"");
        continue;
      }
      // The change is expanded first, so it may name a prefab itself.
      MergeObject(*target, Expand(std::move(change), depth + 1));
    }
    return result;
  }
};

}  // namespace

namespace PrefabExpansion {

json Expand(json desc, const std::string& scenesDir, std::vector<std::string>& errors, std::vector<SourceFile>& read) {
  return Expander{scenesDir, errors, read, {}}.Expand(std::move(desc), 0);
}

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

// Text nested too deeply gives null and malformed text gives a discarded value, without throwing;
// neither is an object, so LoadPrefab reports both the same way.
json ParseOrNull(const std::string& text) {
  if (JsonDepth::Exceeds(text, JsonDepth::kMaxFileDepth)) return json();
  return json::parse(text, nullptr, false);
}

}  // namespace PrefabExpansion
