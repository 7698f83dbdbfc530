#pragma once

// The report's fonts shipped beside the program where the system has none of its own.

namespace heatload {

// On Windows, loads the fonts of the program's "fonts" folder (DejaVu Sans), once, so that a
// report made there has the same sheets and breaks as on Linux, where the system's DejaVu is
// used. Needs the application object; does nothing on Linux.
void LoadShippedFonts();

}  // namespace heatload
