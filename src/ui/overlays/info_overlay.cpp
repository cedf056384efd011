/*
 * Builds message and question dialogs on one shared layout. build() fills title and body, create()
 * makes OkBtn close the dialog, and create_confirm() adds captions, an action and CancelBtn.
 * create_guard() reuses create_confirm() with the keeping answer on OkBtn, then links the other
 * action to CancelBtn. Once the dialog is ready, layout passes fit the scrolling body to its text.
 */
#include "ui/overlays/info_overlay.h"

#include "engine/button.h"
#include "engine/label.h"
#include "engine/scroll_container.h"

namespace cupid {

std::unique_ptr<InfoOverlay> InfoOverlay::build(const std::string& title, const std::string& body) {
  std::unique_ptr<InfoOverlay> overlay = load_layout<InfoOverlay>(LAYOUT);
  if (!overlay) overlay = std::make_unique<InfoOverlay>();  // still modal and closable
  if (auto* t = overlay->find<Label>("TitleLabel")) t->set_text(title);
  if (auto* b = overlay->find<Label>("BodyLabel")) b->set_text(body);
  return overlay;
}

std::unique_ptr<InfoOverlay> InfoOverlay::create(const std::string& title, const std::string& body) {
  std::unique_ptr<InfoOverlay> overlay = build(title, body);
  InfoOverlay* self = overlay.get();
  if (auto* ok = overlay->find<Button>("OkBtn")) {
    overlay->links_.push_back(ok->pressed.connect([self] { self->dismiss(); }));
    overlay->set_key_buttons({ok}, 0, ok);
  }
  return overlay;
}

std::unique_ptr<InfoOverlay> InfoOverlay::create_confirm(const std::string& title,
                                                         const std::string& body,
                                                         std::function<void()> confirm,
                                                         std::weak_ptr<void> alive,
                                                         const std::string& ok_caption,
                                                         const std::string& cancel_caption) {
  std::unique_ptr<InfoOverlay> overlay = build(title, body);
  InfoOverlay* self = overlay.get();
  if (auto* ok = overlay->find<Button>("OkBtn")) {
    ok->set_text(ok_caption);
    overlay->links_.push_back(ok->pressed.connect([self, confirm, alive] {
      // A press that arrives after the dialog was dismissed, such as OK just after Cancel, must
      // not run confirm.
      if (self->is_dismissed()) return;
      // alive is weak, so the dialog does not keep the owner existing. An empty weak_ptr counts as
      // expired, so a caller that passes one gets a dialog that closes without running confirm.
      if (confirm && !alive.expired()) confirm();
      self->dismiss();
    }));
  }
  if (auto* cancel = overlay->find<Button>("CancelBtn")) {
    cancel->set_text(cancel_caption);
    cancel->show();
    overlay->links_.push_back(cancel->pressed.connect([self] { self->dismiss(); }));
  }
  // Enter confirms, Esc cancels; the arrows step between the two in the order they stand.
  Button* ok = overlay->find_node("OkBtn") ? overlay->find<Button>("OkBtn") : nullptr;
  Button* cancel = overlay->find_node("CancelBtn") ? overlay->find<Button>("CancelBtn") : nullptr;
  overlay->set_key_buttons({cancel, ok}, cancel != nullptr ? 1 : 0, cancel);
  return overlay;
}

// keep runs before the dialog closes and go after it. That order rests on create_confirm() linking
// CancelBtn to dismiss() before go is linked here.
std::unique_ptr<InfoOverlay> InfoOverlay::create_guard(const std::string& title, const std::string& body,
                                                       const std::string& keep_caption, std::function<void()> keep,
                                                       const std::string& go_caption, std::function<void()> go,
                                                       std::weak_ptr<void> alive) {
  std::unique_ptr<InfoOverlay> overlay = create_confirm(title, body, std::move(keep), alive, keep_caption, go_caption);
  Button* keep_button = overlay->find_node("OkBtn") ? overlay->find<Button>("OkBtn") : nullptr;
  Button* go_button = overlay->find_node("CancelBtn") ? overlay->find<Button>("CancelBtn") : nullptr;
  if (go_button != nullptr) {
    // Runs after the cancel link has closed the dialog.
    overlay->links_.push_back(go_button->pressed.connect([go = std::move(go), alive] {
      if (go && !alive.expired()) go();
    }));
    // Replaces the keys set by create_confirm(). Esc would otherwise press CancelBtn, which goes
    // ahead here; now both Enter (index 1) and Esc press the button that keeps the work.
    overlay->set_key_buttons({go_button, keep_button}, 1, keep_button);
  }
  return overlay;
}

void InfoOverlay::on_ready() {
  OverlayBase::on_ready();
  // Text is measured during layout, so the card is centred by the layout pass of the frame
  // that filled it, and again whenever the window changes.
  body_scroll_ = find<ScrollContainer>("BodyScroll");
  keep_card_centered();
}

// The scrolling area gets its height first, so the base class lays out the card with the new size.
// body_scroll_ is null until on_ready() has looked it up, and the fitting is skipped then.
void InfoOverlay::layout_children() {
  if (body_scroll_ != nullptr) fit_scroll_to_content(*body_scroll_);
  OverlayBase::layout_children();
}

}  // namespace cupid
