#include "dev/lint/lint_main.h"

#include "dev/lint/checks.h"
#include "dev/lint/reference.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace cupid::lint {

namespace {
constexpr const char* USAGE =
    "usage: cupid-lint [--config DIR]\n"
    "       cupid-lint --reference\n"
    "Checks the eight content files in DIR (default: the packaged config/) as the game reads them\n"
    "and lists each problem as \"file: json.path: message\", errors first, then warnings.\n"
    "Prints nothing when the content is clean. Exit status: 1 when there are errors, else 0.\n"
    "--reference prints the key reference (config/REFERENCE.md) as Markdown instead.\n";
}

int lint_main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string dir = default_config_dir();
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--help" || args[i] == "-h") {
      out << USAGE;
      return 0;
    }
    if (args[i] == "--reference") {
      write_reference(out);
      return 0;
    }
    if (args[i] == "--config" && i + 1 < args.size()) {
      dir = args[++i];
    } else if (args[i].rfind("--config=", 0) == 0) {
      dir = args[i].substr(9);
    } else {
      err << "cupid-lint: unknown argument \"" << args[i] << "\"\n" << USAGE;
      return 2;
    }
  }
  if (!is_directory(dir)) {
    err << "cupid-lint: " << dir << " is not a directory\n";
    return 2;
  }
  Findings findings;
  const LintContext ctx = load_context(dir, findings);
  check_all(ctx, findings);
  findings.print(out);
  return findings.has_errors() ? 1 : 0;
}

}  // namespace cupid::lint
