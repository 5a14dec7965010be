#pragma once

// The sky's mesh, with its pictures for fair weather and for rain.
[[nodiscard]] bool WriteSky();
