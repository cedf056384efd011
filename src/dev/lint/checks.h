#pragma once
// The checker's passes. Each reads the context and adds what it finds; none changes anything.
#include "dev/lint/findings.h"
#include "dev/lint/lint_context.h"

namespace cupid::lint {

// Keys the game never reads, values of the wrong kind, unknown types and modes.
void check_structure(const LintContext& ctx, Findings& out);
// Ids that name nothing, and ids given twice.
void check_references(const LintContext& ctx, Findings& out);
// Placeholders a text will not get filled, and text keys the game falls back on.
void check_texts(const LintContext& ctx, Findings& out);
// Numbers outside the range where they mean something.
void check_values(const LintContext& ctx, Findings& out);
// Content that can never appear in a run.
void check_reachability(const LintContext& ctx, Findings& out);
// Texts longer than the boxes that show them.
void check_text_fit(const LintContext& ctx, Findings& out);

// Every pass, in a fixed order.
inline void check_all(const LintContext& ctx, Findings& out) {
  check_structure(ctx, out);
  check_references(ctx, out);
  check_texts(ctx, out);
  check_values(ctx, out);
  check_reachability(ctx, out);
  check_text_fit(ctx, out);
}

}  // namespace cupid::lint
