// Where the C library can be told so, every block of a megabyte or more gets
// its own mapping, given back to the system the moment it is freed. By
// default glibc raises that threshold after each large free, so later
// pictures land on heaps that keep their pages: rasters and their uploads
// then leave the process holding memory it no longer uses.
#pragma once

namespace LargeAllocations {

inline constexpr int kThresholdBytes = 1 << 20;

// Call once, first thing in main, before threads start.
void MapSeparately();

// Gives back to the system the free memory the heaps still hold, each
// thread's heap included: after a burst of work on many threads, such as
// drawing the first screen's art. Takes a few milliseconds; call it off
// the main thread.
void ReturnFreeMemory();

}  // namespace LargeAllocations
