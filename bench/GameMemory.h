// The game's own peak memory, measured on the executable rather than on the bench process.
#pragma once

namespace ra::bench {

/// Plays level 5 with the bot in the shipped executable (a child process) and reports its peak
/// resident memory as level5.bot.peakMemory. Call it before any benchmark runs: a spawned child
/// starts out sharing this process's memory, so its peak counts ours at the moment it starts.
void reportGamePeakMemory();

}  // namespace ra::bench
