// Durable whole-file replacement: a reader of the target always sees either the
// complete old bytes or the complete new bytes, even after a crash or power cut.
// Used by the preference store and the promotion cache. Holds no state, so it
// may be called from any thread (one writer per target path at a time).
#pragma once
#include <string>
#include <string_view>

// Writes `bytes` to a fresh temporary file beside `path`, flushes it to disk,
// renames it over `path` and flushes the folder. On failure *error (when given)
// says why and false is returned; the temporary file is removed and the old file
// is untouched, except when only the final folder flush failed (the new file is
// then in place but may not survive a power cut). The folder must exist already.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error);

// Removes temporary files left beside `path` by writers that were killed before
// their rename. Call when no write to `path` is in flight (e.g. when opening it).
void RemoveStaleTempFiles(const std::string& path);
