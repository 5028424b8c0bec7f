// cliques: lists the maximal cliques of the built-in vertices 1 to 6 under the
// built-in adjacency predicate, as one list of value lists.
#include "cliques/clique_data.h"
#include "cliques/clique_enumerator.h"
#include "common/line_output.h"
#include "common/run_program.h"

namespace {

void listCliques() {
    common::printValue(cliques::enumerateCliques(cliques::isAdjacent, cliques::cliqueVertices()));
}

}  // namespace

int main(int argc, char** argv) { common::runProgram(argc, argv, listCliques); }
