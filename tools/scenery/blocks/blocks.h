#pragma once

// What a race sets up on a course: stalls, vehicles, hedges and markers. docs/race_assets.md gives their measures.
[[nodiscard]] bool WriteBlocks();
