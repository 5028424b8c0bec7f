// gridreport: builds a hexagonal grid of size 4, a rectangular grid of 3 rows
// and 5 columns, and a map of the values 1, 2, 3, ... over the hexagonal grid,
// and prints five answers about them, each under a label line.
#include <gmpxx.h>

#include <optional>
#include <string_view>

#include "common/line_output.h"
#include "common/run_program.h"
#include "gridreport/hexagonal_grid.h"
#include "gridreport/rectangular_grid.h"
#include "gridreport/tile_value_map.h"

namespace {

using gridreport::TileIndex;

constexpr std::string_view kHexIndicesLabel = "Indices of hex grid:";
constexpr std::string_view kHexNeighboursLabel = "Neighbors around (1,1) of hex grid:";
constexpr std::string_view kRectIndicesLabel = "Indices of rect grid:";
constexpr std::string_view kRectNeighboursLabel = "Neighbors around (1,1) of rect grid:";
constexpr std::string_view kHexValueLabel = "value of hex at index (1,1)";

// Each label line is preceded by an empty line.
void printLabel(std::string_view label) {
    std::string line(1, '\n');
    line += label;
    common::printLine(line);
}

void reportGrids() {
    const gridreport::HexagonalGrid hexGrid = gridreport::makeHexagonalGrid(4);
    const gridreport::RectangularGrid rectGrid = gridreport::makeRectangularGrid(3, 5);
    // The integers 1, 2, 3, ... without end.
    auto hexValues = gridreport::makeTileValueMap(
        hexGrid, [next = mpz_class(1)]() mutable -> std::optional<mpz_class> { return next++; });
    const TileIndex probe{1, 1};

    printLabel(kHexIndicesLabel);
    common::printValue(gridIndices(hexGrid));
    printLabel(kHexNeighboursLabel);
    common::printValue(gridNeighbours(hexGrid, probe));
    printLabel(kRectIndicesLabel);
    common::printValue(gridIndices(rectGrid));
    printLabel(kRectNeighboursLabel);
    common::printValue(gridNeighbours(rectGrid, probe));
    printLabel(kHexValueLabel);
    common::printValue(tileValueAt(hexValues, probe));
}

}  // namespace

int main(int argc, char** argv) { common::runProgram(argc, argv, reportGrids); }
