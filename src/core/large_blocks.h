// How the process's heap treats large blocks (decoded pictures, texture copies, the driver's storage for them).
// Left to itself, the allocator raises its bar for taking a block straight from the system each time it frees such a
// block, and from then on carves the next ones from the heap of the thread that asks: the pool's threads decode the
// sprite pages and the main thread makes the driver's textures, so each new game left another thread's heap holding
// tens of megabytes that nothing used any more, and resident memory grew with every restart.
#pragma once

#include <cstddef>

namespace orbisk {

// Blocks of this size and more are the system's.
inline constexpr std::size_t kLargeBlockBytes = std::size_t{8} << 20;

// The most heaps the threads' blocks come from, the main thread's among them: each keeps a free top of up to twice
// kLargeBlockBytes.
inline constexpr std::size_t kHeaps = 4;

// From now on, blocks of kLargeBlockBytes and more come from the system and go back to it when freed, whichever
// thread frees them, and threads after the first few share heaps. True if the allocator took the setting (false under
// one that has no such setting, as the sanitizers' own). Called as the program starts, before any thread; safe to
// call again.
bool KeepLargeBlocksWithTheSystem() noexcept;

// Gives the pages that the heaps of all threads hold free back to the system: after a game ends, so that the next
// one starts on fresh pages as the first did, rather than on those the last one touched, and now and then while it
// plays, so that what play freed does not stay resident.
void GiveFreePagesBack() noexcept;

// Asks for the free pages to be given back soon, where much has just been let go at once (pooled screens let go):
// the playing client does it at its next quiet frame rather than at the end of its minute. Any thread.
void AskToGiveFreePagesBack() noexcept;
// Whether that was asked since the last call; the call takes the ask.
bool TakeAskToGiveFreePagesBack() noexcept;

}  // namespace orbisk
