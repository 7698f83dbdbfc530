#pragma once

// The summary's pieces as HTML: its table of the buildings in runs of rows, and each building's
// section, made again when it is asked for, so that a summary of any size holds no more than a
// row's text per building.

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "batch/result_rows.h"
#include "engine/tables.h"
#include "report/html.h"
#include "report/options.h"
#include "report/title.h"
#include "storage/buildings_document.h"

namespace heatload {

// How a run of the table's rows begins: the summary's opening (its title block, heading and
// caption), "Продолжение таблицы 1" over the repeated header on a sheet of its own, or the bare
// header, for a writer that joins the runs into one table.
enum class TableRun { Opening, Continued, Joined };

class SummaryTable {
  public:
    // Calculates every building, as a batch row, for its row of the table and the totals.
    SummaryTable(std::span<const Building> buildings, const ReportTitle& title,
                 const ReportOptions& options);
    ~SummaryTable();
    SummaryTable(const SummaryTable&) = delete;
    SummaryTable& operator=(const SummaryTable&) = delete;

    std::size_t Buildings() const { return buildings_.size(); }
    // Whether the table is printed on landscape sheets: its names, addresses or references do
    // not fit upright sheets beside the figures, an address within two lines, no word broken.
    bool Landscape() const { return landscape_; }
    // The table's rows from `first` to before `last`, begun as `run` says; the run that ends
    // with the last building closes the table with the totals, the notes and the exact totals.
    ReportHtml Rows(std::size_t first, std::size_t last, TableRun run) const;
    // Building `index`'s section, calculated again; safe to call from several threads at once.
    ReportHtml Section(std::size_t index) const;

    class Calculators;

  private:
    struct TextWidths;
    QString TableStart() const;
    QByteArray RowHtml(std::size_t index, const RowCalculator& calculator, bool completed,
                       int stopped) const;
    QString TotalsRow() const;
    QString ExactTotals(Numbering& numbering) const;
    bool FitWordColumns(const TextWidths& names, const TextWidths& addresses,
                        const TextWidths& stopped);
    int FigureWidth(int portraitPercent) const;

    std::span<const Building> buildings_;
    const ReportTitle title_;
    const ReportOptions options_;
    const ReferenceGrids grids_ = LoadReferenceGrids();
    std::unique_ptr<Calculators> calculators_;
    Totals totals_;
    std::vector<QByteArray> rows_;  // each building's row, UTF-8
    // The reasons of the stopped runs, under the table, which refers to each by its number.
    QString stoppedNotes_;
    // The widths of the columns of words, per cent of the table: the building's name, its
    // address and the stopped run's reference.
    struct WordColumns {
        int name = 10;
        int address = 9;
        int stopped = 11;
    };
    WordColumns wordColumns_;
    bool landscape_ = false;
};

}  // namespace heatload
