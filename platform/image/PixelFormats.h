// SDL shares one record per pixel format among all the surfaces of that
// format, makes it with the first and frees it with the last, under a spin
// lock of its own. The thread checker cannot see that lock, and so reports a
// record made on one drawing thread and used or freed on another. Held from
// before those threads start to the end of the run, the records of the
// formats they draw in are made once, by the thread that starts them, and
// never made or freed again while they run.
#pragma once

namespace PixelFormats {

// The formats of SVG pictures as read and as drawn (kRasterFormat). Safe to
// call more than once; the first call holds them.
void KeepForTheRun();

}  // namespace PixelFormats
