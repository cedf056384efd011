// cupid-lint: checks the content files the way the game reads them and lists every problem as
// "file: json.path: message", errors apart from warnings. Exit 1 on any error, 0 otherwise.
#include <iostream>
#include <string>
#include <vector>

#include "dev/lint/lint_main.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return cupid::lint::lint_main(args, std::cout, std::cerr);
}
