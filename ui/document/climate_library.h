#pragma once

// The climate directories the windows offer: the built-in one and the user's own, kept in the
// user's data folder; the wind column last chosen.

#include <QString>
#include <optional>

#include "storage/buildings_document.h"
#include "ui/widgets/climate_dialog.h"

namespace heatload {

class ClimateLibrary {
  public:
    // The user's own directory as last installed, when its copy still reads.
    ClimateLibrary();

    ClimateDirectories Directories() const;
    bool HasOwn() const { return own_.has_value(); }
    // Reads the file at `path` with `edition` for a file without a column `source` and keeps a
    // copy in the data folder; the problem in Russian when it is refused (the line and the
    // column named), or ClimateSourceMissing when it needs an edition.
    std::optional<QString> Install(const QString& path, const QString& edition);
    // Back to the built-in directory alone.
    void Remove();

    // The row a building's climate came from, when a directory still holds it.
    const ClimateRow* RowOf(const Building& building) const;

    static WindColumn RememberedWind();
    static void RememberWind(WindColumn wind);
    // The copy of the user's directory: "…/heatload/heatload/climate.csv".
    static QString OwnFile();

  private:
    std::optional<ClimateDirectory> own_;
};

}  // namespace heatload
