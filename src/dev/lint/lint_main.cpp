/*
 * Turns the command line into either one check of the content or the printed key reference.
 * Arguments are handled from left to right, and --help and --reference return at once, leaving
 * later ones unread. Otherwise one Findings collects what loading and then the checks report, and
 * it is located only when printed. Complaints about the arguments go to err, findings to out.
 */
#include "dev/lint/lint_main.h"

#include "dev/lint/checks.h"
#include "dev/lint/reference.h"
#include "platform/files.h"
#include "platform/paths.h"

namespace cupid::lint {

namespace {
constexpr const char* USAGE =
    "usage: cupid-lint [--config PACK]... [--base DIR]\n"
    "       cupid-lint --reference\n"
    "Checks the eight content files as the game reads them and lists each problem as\n"
    "\"file: json.path: message\", errors first, then warnings; an entry of a list is named by its\n"
    "position and its id: \"events[60] (m_bookmark).success_texts[1]\".\n"
    "  --config PACK  lay the content pack in the folder PACK over the content (repeatable, in\n"
    "                 order) and check them together; a problem in what a pack wrote is named\n"
    "                 at that pack's file: \"PACK/events.json: events[0] (my_event)...\"\n"
    "  --base DIR     check the content files in DIR instead of the packaged config/\n"
    "A file that is not JSON is named with its line and column, and nothing else is checked\n"
    "until it is. Prints nothing when the content is clean. Exit status: 1 when there are\n"
    "errors, else 0. --reference prints the key reference (config/REFERENCE.md) as Markdown\n"
    "instead.\n";
}

int lint_main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string dir = default_config_dir();
  std::vector<ContentPack> packs;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--help" || args[i] == "-h") {
      out << USAGE;
      return 0;
    }
    if (args[i] == "--reference") {
      write_reference(out);
      return 0;
    }
    std::string name = args[i];
    std::string value;
    // Both "--base=DIR" and "--base DIR" work. The split is at the first '=', so "--config=a=b"
    // gives the name "--config" and the value "a=b".
    if (const size_t eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
    } else if ((name == "--config" || name == "--base") && i + 1 < args.size()) {
      value = args[++i];
    }
    // An option left without a value ends here as well, such as a final "--config" or a bare
    // "--base=".
    if ((name != "--config" && name != "--base") || value.empty()) {
      err << "cupid-lint: unknown argument \"" << args[i] << "\"\n" << USAGE;
      return 2;
    }
    if (!is_directory(value)) {
      err << "cupid-lint: " << value << " is not a directory\n";
      return 2;
    }
    if (name == "--base") {
      // A repeated --base replaces the one before, while packs add up in the order given, which is
      // the order they are laid over the content.
      dir = value;
    } else {
      packs.push_back(pack_at(value));
    }
  }
  Findings findings;
  const LintContext ctx = load_context(dir, findings, packs);
  // A file that is not JSON leaves the others naming what it held: those findings would only
  // hide the one to fix first.
  if (!findings.has_errors()) check_all(ctx, findings);
  located(ctx, findings).print(out);
  return findings.has_errors() ? 1 : 0;
}

}  // namespace cupid::lint
