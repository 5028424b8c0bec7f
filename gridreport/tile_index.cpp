/*
 * Writes a tile index as its text pair, for example (1,-3).
 */
#include "gridreport/tile_index.h"

#include "common/value_text.h"

namespace gridreport {

void appendValue(std::string& out, const TileIndex& index) {
    out += '(';
    common::appendValue(out, index.x);
    out += ',';
    common::appendValue(out, index.y);
    out += ')';
}

}  // namespace gridreport
