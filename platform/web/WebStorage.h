// The persistent data folder in the browser (IndexedDB, set up by the page's
// storage.js before the game starts). Owns writing it through after each
// save and telling when the browser refused storage.
#pragma once
#include <string>

namespace WebStorage {

// The folder the game keeps its data in.
inline constexpr const char* kDataDir = "/data";

// Why the browser keeps nothing (private window, no quota); empty when it does.
std::string RefusedReason();
// Writes the folder to the browser's storage now (asynchronously; a write
// asked for while one is on its way follows it). `savedFile` is the file
// just written.
void Persist(const std::string& savedFile);

}  // namespace WebStorage
