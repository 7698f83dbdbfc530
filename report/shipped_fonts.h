#pragma once

// The report's fonts shipped beside the program where the system has none of its own, and the
// font engine that measures them alike on every system.

#include <QFont>

namespace heatload {

// On Windows, loads the fonts of the program's "fonts" folder (DejaVu Sans), once, so that a
// report made there has the same sheets and breaks as on Linux, where the system's DejaVu is
// used. Needs the application object; does nothing on Linux.
void LoadShippedFonts();

// On Windows, before the application object exists: the desktop program's windows and reports
// drawn and measured by FreeType, as on Linux and as the command line's reports, unless the
// platform is chosen by -platform or QT_QPA_PLATFORM. Windows' own GDI engine measures the
// report's font otherwise, and under Wine it puts the fields' figures below the field's edge.
// Does nothing on Linux.
void ChooseFontEngine(int argc, char** argv);

// The report's font as it is measured: unhinted, so that the glyphs' advances are the font's
// own and not rounded to the pixels of one system's screen, and a line breaks at the same word
// on Linux and Windows.
QFont MeasuredFont(const QString& family);

}  // namespace heatload
