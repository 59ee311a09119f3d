// The size an SVG file declares in its <svg> element: width and height, or
// else the viewBox. Reads only the file's head, so it is cheap enough to call
// for every art file a scene names, on any thread.
#pragma once
#include <string>

bool ReadSvgSize(const std::string& path, int& width, int& height);
