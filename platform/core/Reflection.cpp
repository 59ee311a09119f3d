/*
 * Keeps a process-wide map of types by name, while a type's operations and settings are found by
 * scanning its own lists, where the first match wins.
 */
#include "platform/core/Reflection.h"

#include <map>

namespace {
std::map<std::string, const TypeInfo*, std::less<>>& registry() {
  static std::map<std::string, const TypeInfo*, std::less<>> r;
  return r;
}
}  // namespace

const OperationInfo* TypeInfo::FindOperation(std::string_view opName) const {
  for (auto& op : operations)
    if (op.name == opName) return &op;
  return nullptr;
}

const SettingInfo* TypeInfo::FindSetting(std::string_view settingName) const {
  for (auto& s : settings)
    if (s.name == settingName) return &s;
  return nullptr;
}

namespace TypeRegistry {

// Stores the address, not a copy, so info must outlive its entry; a repeated name replaces the
// earlier one.
void Add(const TypeInfo& info) { registry()[info.name] = &info; }

const TypeInfo* Find(std::string_view typeName) {
  auto it = registry().find(typeName);
  return it == registry().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> All() {
  std::vector<const TypeInfo*> out;
  for (auto& [name, info] : registry()) out.push_back(info);
  return out;
}

}  // namespace TypeRegistry
