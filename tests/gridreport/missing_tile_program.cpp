// A test-only program that looks up a tile outside its map's grid after
// printing a label, so that the report of the failed lookup can be checked
// from outside, as a user meets it.
#include <gmpxx.h>

#include <optional>

#include "common/line_output.h"
#include "common/run_program.h"
#include "gridreport/hexagonal_grid.h"
#include "gridreport/tile_value_map.h"

namespace {

void lookUpOutsideTile() {
    const gridreport::HexagonalGrid grid = gridreport::makeHexagonalGrid(4);
    auto values = gridreport::makeTileValueMap(
        grid, [next = mpz_class(1)]() mutable -> std::optional<mpz_class> { return next++; });
    common::printLine("value of hex at index (4,0)");
    common::printValue(tileValueAt(values, {4, 0}));
}

}  // namespace

int main(int argc, char** argv) { common::runProgram(argc, argv, lookUpOutsideTile); }
