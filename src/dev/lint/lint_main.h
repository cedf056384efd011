#pragma once
// The checker's command line, apart from main so tests can run it.
#include <ostream>
#include <string>
#include <vector>

namespace cupid::lint {

// Exit codes: 0 clean or warnings only, 1 errors found, 2 bad command line.
int lint_main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace cupid::lint
