/*
 * Keeps the chosen gender and look index, and redraws buttons, label, arrows and preview from them
 * in refresh(). The setters and set_context() end in refresh(), so it has to cope with a context
 * that is still null. confirm() hands the same two values to the game. The tip rotates separately,
 * driven by a timer.
 */
#include "ui/setup_screen.h"

#include <algorithm>

#include "audio/sfx.h"
#include "core/game.h"
#include "engine/button.h"
#include "engine/label.h"
#include "engine/scene_tree.h"
#include "engine/screen_shell.h"
#include "engine/timer.h"
#include "engine/tween.h"
#include "platform/text_format.h"
#include "ui/portrait_rect.h"

namespace cupid {

namespace {

Color toward(const Color& c, double target, double amount) {
  // Moves each channel part of the way to the target and keeps alpha: 0.8 toward 1 by 0.1 gives
  // 0.82, and toward 0 by 0.05 gives 0.76.
  auto mix = [&](double v) { return v + (target - v) * amount; };
  return Color{mix(c.r), mix(c.g), mix(c.b), c.a};
}

}  // namespace

void SetupScreen::on_ready() {
  auto connect = [this](const char* name, std::function<void()> fn) {
    if (auto* b = find<Button>(name)) links_.push_back(b->pressed.connect(std::move(fn)));
  };
  connect("FemaleBtn", [this] { choose_gender("女"); });
  connect("MaleBtn", [this] { choose_gender("男"); });
  connect("ArrowL", [this] { step_look(-1); });
  connect("ArrowR", [this] { step_look(1); });
  connect("ConfirmBtn", [this] { confirm(); });
  // The 4 is the index of ConfirmBtn in this list, the button Enter presses at first.
  keys_.set({find<Button>("FemaleBtn"), find<Button>("MaleBtn"), find<Button>("ArrowL"), find<Button>("ArrowR"),
             find<Button>("ConfirmBtn")},
            4);
  if (auto* timer = find<Timer>("TipTimer")) {
    links_.push_back(timer->timeout.connect([this] { next_tip(); }));
  }
  refresh();
}

void SetupScreen::set_context(AppContext* context) {
  context_ = context;
  refresh();
}

// The result is at least 1, even without a context or with empty lists, because step_look divides
// by it.
int SetupScreen::look_count() const {
  if (context_ == nullptr) return 1;
  // The arrows step through what the preview shows: the cupid portraits, else the drawn looks.
  const size_t faces = context_->game.faces().cupid_faces(gender_).size();
  if (faces > 0) return static_cast<int>(faces);
  const Value& looks = list_of(dict_of(context_->config.characters, "player_looks"), gender_);
  return std::max<int>(1, static_cast<int>(looks.size()));
}

void SetupScreen::choose_gender(const std::string& gender) {
  gender_ = gender;
  // Each gender has its own list, so an index from the other one would mean a different look or
  // none.
  look_index_ = 0;
  Sfx::splay("click");
  refresh();
}

void SetupScreen::step_look(int delta) {
  const int count = look_count();
  // The remainder of a negative number is negative in C++, hence the added count: from 0 of 3, a
  // step of -1 gives -1, then 2.
  look_index_ = ((look_index_ + delta) % count + count) % count;
  Sfx::splay("click");
  refresh();
}

void SetupScreen::style_gender_button(Button& button, const Color& base) {
  auto style = [](const Color& c) {
    BoxStyle s = BoxStyle::flat(c, GENDER_RADIUS);
    s.content_margins = Edges{14, 8, 14, 8};
    return s;
  };
  button.set_style(ButtonState::normal, style(base));
  button.set_style(ButtonState::hover, style(toward(base, 1.0, GENDER_HOVER)));
  button.set_style(ButtonState::pressed, style(toward(base, 0.0, GENDER_PRESS)));
}

void SetupScreen::refresh() {
  if (auto* f = find<Button>("FemaleBtn")) style_gender_button(*f, gender_ == "女" ? GENDER_FEMALE : GENDER_IDLE);
  if (auto* m = find<Button>("MaleBtn")) style_gender_button(*m, gender_ == "男" ? GENDER_MALE : GENDER_IDLE);
  if (auto* label = find<Label>("LookLabel")) {
    label->set_text(fill("形象 %d", {std::to_string(look_index_ + 1)}));
  }
  // With one look there is nothing to step through.
  const bool several = look_count() > 1;
  for (const char* arrow : {"ArrowL", "ArrowR"}) {
    if (Widget* w = find_node(arrow)) w->set_visible(several);
  }
  // What stands above needs no context; the preview does, as its pictures and looks come from
  // there.
  if (context_ == nullptr) return;
  auto* preview = find<PortraitRect>("Preview");
  if (preview == nullptr) return;
  const auto& faces = context_->game.faces().cupid_faces(gender_);
  if (!faces.empty()) {
    preview->set_face_path(faces[look_index_ % faces.size()]);
    return;
  }
  const Value& looks = list_of(dict_of(context_->config.characters, "player_looks"), gender_);
  if (!looks.empty()) preview->set_look(gender_, looks[look_index_ % looks.size()]);
}

void SetupScreen::on_key(KeyEvent& event) {
  if (event.alt || event.ctrl) return;
  // The arrows step the look; Tab chooses a button; Enter presses it, at first 开始实习.
  if ((event.key == Key::left || event.key == Key::right) && look_count() > 1) {
    event.accept();
    step_look(event.key == Key::left ? -1 : 1);
    return;
  }
  // Up and Down, and Left and Right when there is a single look, are left unaccepted and do not
  // reach the button choice.
  if (event.key == Key::left || event.key == Key::right || event.key == Key::up || event.key == Key::down) return;
  if (keys_.handle(event)) event.accept();
}

void SetupScreen::next_tip() {
  tip_index_ = (tip_index_ + 1) % 2;
  auto* label = find<Label>("TipLabel");
  if (label == nullptr) return;
  const char* text = TIPS[tip_index_];
  auto fade = label->create_tween();
  // The text is swapped between two quarter-second fades, while the label is fully transparent.
  fade->opacity(*label, 0, 0.25).callback([label, text] { label->set_text(text); }).opacity(*label, 1, 0.25);
}

void SetupScreen::hold_tips_while(Widget& cover) {
  auto* timer = find<Timer>("TipTimer");
  if (timer == nullptr || cover.tree() == nullptr) return;
  // Read before stop(), so that a timer which was already stopped is not started when the cover
  // leaves.
  const bool running = timer->is_running();
  timer->stop();
  if (!running) return;
  // The timer may be gone before the cover leaves the tree; the weak pointer tells the handler so
  // without keeping the timer alive.
  const std::weak_ptr<void> alive = timer->lifetime();
  links_.push_back(cover.tree_exiting.connect([timer, alive] {
    if (!alive.expired()) timer->start();
  }));
}

void SetupScreen::confirm() {
  if (context_ == nullptr) return;
  Sfx::splay("match");
  context_->game.new_game(gender_, look_index_);
  // Outside a tree there is no shell to look for, so the run starts without a change of screen.
  if (tree() == nullptr) return;
  if (ScreenShell* shell = ScreenShell::find(*tree())) shell->show_screen(ScreenShell::GAME);
}

}  // namespace cupid
