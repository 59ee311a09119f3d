// Writes a drawn picture as a PNG file for a person to look at. Quick rather
// than small: the layout tests write hundreds of them on every run.
#pragma once
#include <SDL.h>

#include <filesystem>
#include <string>

// False, with the reason in `why`, when the file cannot be written.
bool WritePicture(SDL_Surface* surface, const std::filesystem::path& file, std::string& why);
