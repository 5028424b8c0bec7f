// levelwalk: walks the built-in graph level by level from vertex 1 and prints
// every vertex met, level after level, as one list.
#include "common/line_output.h"
#include "common/run_program.h"
#include "levelwalk/level_walk.h"
#include "levelwalk/walk_graph.h"

namespace {

void listLevelWalk() {
    common::printValue(levelwalk::levelWalk(levelwalk::walkGraph(), levelwalk::kWalkStartLevel));
}

}  // namespace

int main(int argc, char** argv) { common::runProgram(argc, argv, listLevelWalk); }
