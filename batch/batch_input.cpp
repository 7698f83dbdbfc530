// The input file of a batch: its header as columns, then its rows checked one by one.
#include "batch/batch_input.h"

#include <algorithm>
#include <string_view>

#include "batch/text_checks.h"

namespace heatload {
namespace {

// The columns of the header on `line`; a misspelt or repeated key stops the reading, so that it
// never falls back to a default.
std::vector<Column> ColumnsOf(const std::vector<std::string>& header, std::size_t line) {
    std::vector<Column> columns;
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string& key = header[i];
        if (std::find(header.begin(), header.begin() + i, key) != header.begin() + i) {
            throw DocumentProblem{line, key, "столбец повторяется"};
        }
        if (const std::optional<Detail> detail = DetailFromKey(key)) {
            columns.push_back({detail});
        } else if (const std::optional<Field> field = FieldFromKey(key)) {
            columns.push_back({std::nullopt, *field});
        } else {
            throw DocumentProblem{line, key, "неизвестный столбец"};
        }
    }
    return columns;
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
    if (!reader_.Next(keys_)) throw DocumentProblem{0, {}, "в файле нет строки заголовка"};
    columns_ = ColumnsOf(keys_, reader_.RecordLine());
} catch (const CsvError& error) {
    throw DocumentProblem{error.line, {}, error.problem};
}

bool RowReader::Next(Row& row) {
    try {
        while (reader_.Next(row.cells)) {
            row.line = reader_.RecordLine();
            if (IsBlankRow(row)) continue;
            Check(row);
            return true;
        }
    } catch (const CsvError& error) {
        throw ProblemOf(error);
    }
    return false;
}

// The reader's problem with the column it is in, when the record's field is known.
DocumentProblem RowReader::ProblemOf(const CsvError& error) const {
    const bool known = error.field && *error.field < keys_.size();
    return DocumentProblem{error.line, known ? keys_[*error.field] : std::string(), error.problem};
}

void RowReader::Check(const Row& row) const {
    if (row.cells.size() != columns_.size()) {
        throw DocumentProblem{row.line, {},
                              "число полей (" + std::to_string(row.cells.size()) +
                                  ") не совпадает с числом столбцов заголовка (" +
                                  std::to_string(columns_.size()) + ")"};
    }
    for (std::size_t c = 0; c < row.cells.size(); ++c) {
        if (row.cells[c].find('\0') != std::string::npos) {
            throw DocumentProblem{row.line, keys_[c], "в поле есть нулевой байт"};
        }
    }
}

}  // namespace heatload
