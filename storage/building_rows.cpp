// The input file of a batch: its header as columns, then its rows checked one by one.
#include "storage/building_rows.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "storage/text_checks.h"

namespace heatload {
namespace {

// The columns of the header on `line`, the document's apart; a misspelt or repeated key stops
// the reading, so that it never falls back to a default.
void CheckKeys(const std::vector<std::string>& header, std::size_t line) {
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string& key = header[i];
        if (std::find(header.begin(), header.begin() + i, key) != header.begin() + i) {
            throw DocumentProblem{line, key, "столбец повторяется"};
        }
        if (!DetailFromKey(key) && !FieldFromKey(key) && !DocumentDetailFromKey(key)) {
            throw DocumentProblem{line, key, "неизвестный столбец"};
        }
    }
}

bool IsBlank(std::string_view cell) {
    return cell.find_first_not_of(" \t") == std::string_view::npos;
}

bool IsBlankRow(const Row& row) { return std::all_of(row.cells.begin(), row.cells.end(), IsBlank); }

}  // namespace

std::string DescribeProblem(const DocumentProblem& problem) {
    std::string place;
    if (problem.line > 0) place = "строка " + std::to_string(problem.line);
    if (!problem.column.empty()) {
        if (!place.empty()) place += ", ";
        place += "столбец «" + EchoedText(problem.column) + "»";
    }
    return place.empty() ? problem.problem : place + ": " + problem.problem;
}

RowReader::RowReader(std::istream& in) try : reader_(in) {
    if (!reader_.Next(header_)) throw DocumentProblem{0, {}, "в файле нет строки заголовка"};
    CheckKeys(header_, reader_.RecordLine());
    for (std::size_t i = 0; i < header_.size(); ++i) {
        const std::string& key = header_[i];
        if (const std::optional<Detail> own = DocumentDetailFromKey(key)) {
            documentColumns_.emplace_back(i, *own);
            continue;
        }
        const std::optional<Detail> detail = DetailFromKey(key);
        columns_.push_back(detail ? Column{detail} : Column{std::nullopt, *FieldFromKey(key)});
        keys_.push_back(key);
    }
} catch (const CsvError& error) {
    throw DocumentProblem{error.line, {}, error.problem};
}

bool RowReader::Next(Row& row) {
    try {
        while (reader_.Next(row.cells)) {
            row.line = reader_.RecordLine();
            if (IsBlankRow(row)) continue;
            Check(row);
            TakeDocumentCells(row);
            if (!documentColumns_.empty() && IsBlankRow(row)) continue;  // the document's alone
            return true;
        }
    } catch (const CsvError& error) {
        throw ProblemOf(error);
    }
    return false;
}

// The document's cells out of the row, last first so that the places of the others stay; a
// column's first text that is not blank is the document's entry.
void RowReader::TakeDocumentCells(Row& row) {
    for (auto column = documentColumns_.rbegin(); column != documentColumns_.rend(); ++column) {
        const auto [place, detail] = *column;
        std::string& cell = row.cells[place];
        if (details_.Text(detail).empty() && !IsBlank(cell)) details_.SetText(detail, cell);
        row.cells.erase(row.cells.begin() + static_cast<std::ptrdiff_t>(place));
    }
}

// The reader's problem with the column it is in, when the record's field is known.
DocumentProblem RowReader::ProblemOf(const CsvError& error) const {
    const bool known = error.field && *error.field < header_.size();
    return DocumentProblem{error.line, known ? header_[*error.field] : std::string(),
                           error.problem};
}

void RowReader::Check(const Row& row) const {
    if (row.cells.size() != header_.size()) {
        throw DocumentProblem{row.line,
                              {},
                              "число полей (" + std::to_string(row.cells.size()) +
                                  ") не совпадает с числом столбцов заголовка (" +
                                  std::to_string(header_.size()) + ")"};
    }
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
        if (row.cells[c].find('\0') != std::string::npos) {
            throw DocumentProblem{row.line, header_[c], "в поле есть нулевой байт"};
        }
    }
}

}  // namespace heatload
