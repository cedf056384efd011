#pragma once
// Where a program looks for the packaged files (config/, scenes/, assets/), whichever way it was
// installed. Kept apart from the process so that the order can be tried on any tree.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cupid {

// The places to look, in order: beside the executable (a build tree or an unpacked folder),
// ../share/cupid-intern beside it (any install prefix, so a moved tree still works), then the
// source tree the program was built from (empty: none). Never the current directory.
std::vector<std::string> package_root_candidates(std::string_view executable_dir, std::string_view source_root);

// True when the directory holds config/, scenes/ and assets/.
bool holds_package(const std::string& dir);

// The first candidate that holds a package; nullopt when none does.
std::optional<std::string> first_package_root(const std::vector<std::string>& candidates,
                                              const std::function<bool(const std::string&)>& holds = holds_package);

}  // namespace cupid
