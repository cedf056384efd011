#include "ui/ending_screen.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/game.h"
#include "engine/button.h"
#include "engine/scroll_container.h"
#include "engine/color.h"
#include "engine/image_rect.h"
#include "engine/label.h"
#include "engine/layout_loader.h"
#include "engine/resources.h"
#include "engine/scene_tree.h"
#include "engine/screen_shell.h"
#include "engine/tween.h"
#include "platform/random.h"
#include "platform/text_format.h"
#include "ui/overlays/ending_collection_overlay.h"
#include "ui/portrait_rect.h"
#include "ui/ui_theme.h"

namespace cupid {

void EndingScreen::on_key(KeyEvent& event) {
  if (event.alt || event.ctrl) return;
  if (event.key == Key::tab) {
    event.accept();
    keys_.handle(event);
    if (keys_.chosen() != nullptr) more_cue_.to_end();  // the button is at the page's foot
    return;
  }
  if (event.is_confirm() && keys_.chosen() != nullptr) {
    event.accept();
    keys_.handle(event);
    return;
  }
  if (event.is_confirm() || event.key == Key::page_down) {
    more_cue_.step_pages(1);
  } else if (event.key == Key::page_up) {
    more_cue_.step_pages(-1);
  } else if (event.key == Key::down) {
    more_cue_.step_rows(1);
  } else if (event.key == Key::up) {
    more_cue_.step_rows(-1);
  } else {
    return;
  }
  event.accept();
}

namespace {
constexpr const char* TITLE_FALLBACK = "结局";
constexpr const char* TITLE_COLOR_FALLBACK = "#5B4A3F";
constexpr const char* DAY_MARK = "{day}";
constexpr const char* LINE_BULLET = "· ";
constexpr const char* DAYS_PATTERN = "%d 天";
constexpr const char* EXAMS_PATTERN = "%d / %d";
constexpr const char* CLUES_PATTERN = "%d 条";
constexpr const char* NAME_LINE_PATTERN = "%s %s";
constexpr const char* HINT_PATTERN = "结局条件：%s";
constexpr const char* HEART = "♥";
constexpr double LINE_FONT_SIZE = 24;

constexpr int HEART_SIZE_MIN = 26;
constexpr int HEART_SIZE_MAX = 60;
constexpr int HEART_MARGIN = 40;
constexpr size_t HEARTS_PER_FRAME = 3;
constexpr Color HEART_COLOR{1, 0.72, 0.80, 0.28};

// The page rises into view: the column fades in, the title settles from a little larger.
constexpr double ENTRANCE_FADE = 0.6;
constexpr double TITLE_FROM_SCALE = 1.12;
constexpr double TITLE_SETTLE = 0.55;

constexpr std::array<std::pair<const char*, const char*>, 8> STATE_CAPTIONS{{
    {"lover_of_player", "· 你的恋人"},
    {"lover_other", "· 恋人"},
    {"separated", "· 被拆散"},
    {"affair", "· 出轨"},
    {"enemy", "· 仇人"},
    {"ambiguous", "· 暧昧"},
    {"friend", "· 朋友"},
    {"stranger", "· 陌生人"},
}};

void set_label_text(Widget& root, std::string_view name, const std::string& text) {
  if (auto* label = root.find<Label>(name)) label->set_text(text);
}
}  // namespace

std::string EndingScreen::state_caption(const std::string& state) {
  for (const auto& [key, shown] : STATE_CAPTIONS) {
    if (state == key) return shown;
  }
  return "";
}

EndingScreen* EndingScreen::show(ScreenShell& shell, const Game& game, const std::string& ending_id) {
  Value data = Value::object();
  data["ending_id"] = ending_id;
  shell.show_screen(LAYOUT, data);
  auto* screen = dynamic_cast<EndingScreen*>(shell.current_screen());
  if (screen) screen->set_game(&game);
  return screen;
}

void EndingScreen::on_ready() {
  set_full_rect();
  auto* restart_btn = find<Button>("RestartBtn");
  if (restart_btn != nullptr) links_.push_back(restart_btn->pressed.connect([this] { restart(); }));
  // No button is chosen at first: Enter reads on until the player picks 再当一次丘比特.
  keys_.set({restart_btn}, -1);
  more_cue_.bind(find<ScrollContainer>("Page"), find<Button>("MoreCue"));
}

void EndingScreen::set_game(const Game* game) {
  game_ = game;
  if (shown_) fill_screen();
}

void EndingScreen::on_show(const Value& data) {
  data_ = data;
  shown_ = true;
  fill_screen();
}

void EndingScreen::fill_screen() {
  scatter_hearts();
  ending_id_ = data_.is_object() && data_.contains("ending_id") ? text_of(data_, "ending_id") : "";
  if (ending_id_.empty()) ending_id_ = DEFAULT_ENDING;
  if (!game_) return;  // the figures wait for the game
  const EndingPayload payload = game_->build_ending_payload(ending_id_);
  if (auto* icon = find<ImageRect>("EndingIcon")) {
    const std::string path = EndingCollectionOverlay::icon_path(ending_id_);
    icon->set_image(path.empty() ? nullptr : Resources::shared().image(path));
    icon->set_visible(icon->image() != nullptr);
  }
  fill_texts(payload);
  fill_lines(payload);
  fill_figures(payload);
  fill_verdicts(payload);
  // The column lets drags reach the scrolling page beneath; only the button takes presses.
  if (auto* column = find("EndingVBox")) UiTheme::set_subtree_mouse_ignore(*column);
  if (auto* restart_btn = find("RestartBtn")) restart_btn->set_mouse_filter(MouseFilter::stop);
  play_entrance();
}

void EndingScreen::scatter_hearts() {
  for (Widget* heart : hearts_) heart->queue_free();
  hearts_.clear();
  // Each new size of the glyph costs a font load: while the picture of the screen before is
  // still held, a few hearts a frame, each few painted before the next.
  add_hearts(++scatter_round_, tree() && tree()->picture_held());
}

void EndingScreen::add_hearts(int round, bool spread) {
  auto* layer = find("HeartsLayer");
  if (!layer) return;
  // The general source: the run's own generator keeps its sequence, and every showing differs.
  Rng& rng = process_rng();
  const Vec2 area = scatter_area();
  const size_t until = spread ? std::min<size_t>(HEART_COUNT, hearts_.size() + HEARTS_PER_FRAME) : HEART_COUNT;
  while (hearts_.size() < until) {
    auto heart = UiTheme::label(HEART, rng.randi_range(HEART_SIZE_MIN, HEART_SIZE_MAX), HEART_COLOR);
    heart->set_mouse_filter(MouseFilter::ignore);
    // The whole heart stays on the screen, whatever its size.
    const Vec2 size = heart->minimum_size();
    const double x = HEART_MARGIN + rng.randf() * std::max(0.0, area.x - 2 * HEART_MARGIN - size.x);
    const double y = HEART_MARGIN + rng.randf() * std::max(0.0, area.y - 2 * HEART_MARGIN - size.y);
    heart->set_position({x, y});
    heart->set_size(size);
    hearts_.push_back(&layer->add_child(std::move(heart)));
  }
  if (!spread) return;
  // Held until these are painted too; then the next few, if any are left.
  tree()->hold_picture(this, [this, round] {
    if (round == scatter_round_ && hearts_.size() < HEART_COUNT) add_hearts(round, true);
  });
}

Vec2 EndingScreen::scatter_area() const {
  // The shell fills the screen before its first layout; then the canvas is the size it gets.
  if (size().x > 0 && size().y > 0) return size();
  if (parent() && parent()->size().x > 0 && parent()->size().y > 0) return parent()->size();
  return tree() ? tree()->canvas_size() : Vec2{};
}

void EndingScreen::fill_texts(const EndingPayload& payload) {
  const Value& def = payload.def.is_object() ? payload.def : empty_object();
  const std::string day = std::to_string(payload.day);
  if (auto* title = find<Label>("EndingTitle")) {
    title->set_text(text_of(def, "name", TITLE_FALLBACK));
    const std::optional<Color> color = Color::from_hex(text_of(def, "title_color", TITLE_COLOR_FALLBACK));
    title->set_color(color.value_or(*Color::from_hex(TITLE_COLOR_FALLBACK)));
  }
  set_label_text(*this, "EndingDesc", replace_all(text_of(def, "desc"), DAY_MARK, day));
  set_label_text(*this, "EndingFooter", text_of(def, "footer"));
  set_label_text(*this, "EndingHint", fill(HINT_PATTERN, {text_of(def, "condition_hint")}));
}

void EndingScreen::fill_lines(const EndingPayload& payload) {
  auto* column = find("BehaviorLines");
  if (!column) return;
  column->remove_all_children();
  for (const std::string& line : payload.lines) {
    auto label = UiTheme::label(LINE_BULLET + line, LINE_FONT_SIZE, UiTheme::TEXT);
    label->set_wrap(Wrap::word);
    label->set_align(HAlign::left);
    label->set_mouse_filter(MouseFilter::ignore);
    column->add_child(std::move(label));
  }
}

void EndingScreen::fill_figures(const EndingPayload& payload) {
  auto n = [](int v) { return std::to_string(v); };
  set_label_text(*this, "StatDaysValue", fill(DAYS_PATTERN, {n(payload.day)}));
  set_label_text(*this, "StatLoveValue", n(payload.love));
  set_label_text(*this, "StatHateValue", n(payload.hate));
  set_label_text(*this, "StatExamsValue",
                 fill(EXAMS_PATTERN, {n(payload.exams_passed), n(payload.exams_total)}));
  set_label_text(*this, "StatCluesValue", fill(CLUES_PATTERN, {n(payload.clues)}));
}

void EndingScreen::fill_verdicts(const EndingPayload& payload) {
  auto* list = find("VerdictList");
  auto* panel = find("VerdictPanel");
  if (list) list->remove_all_children();
  if (panel) panel->set_visible(!payload.citizen_verdicts.empty());
  if (!list) return;
  for (const CitizenVerdict& verdict : payload.citizen_verdicts) {
    LayoutLoader loader;
    std::unique_ptr<Widget> row = loader.load(VERDICT_ROW);
    if (!row) return;  // the loader reported why
    if (auto* portrait = row->find<PortraitRect>("Portrait")) portrait->set_person(verdict.person);
    const std::string name = verdict.person ? verdict.person->display_name() : "";
    set_label_text(*row, "NameLine", fill(NAME_LINE_PATTERN, {name, state_caption(verdict.state)}));
    set_label_text(*row, "TextLabel", verdict.text);
    list->add_child(std::move(row));
  }
}

void EndingScreen::play_entrance() {
  for (auto& tween : entrance_) {
    if (tween) tween->kill();  // a refill starts the entrance over
  }
  entrance_.clear();
  if (!tree()) return;
  // The first look is set now, so it is what gets painted while the picture of the screen
  // before may still be held; the movement starts in the frame this screen is first seen in.
  if (auto* column = find("EndingVBox")) column->set_opacity(0);
  if (auto* title = find("EndingTitle")) {
    title->set_pivot_centered();
    title->set_scale(TITLE_FROM_SCALE);
  }
  const int round = ++entrance_round_;
  tree()->when_picture_shown(this, [this, round] {
    if (round == entrance_round_) start_entrance();
  });
}

void EndingScreen::start_entrance() {
  if (auto* column = find("EndingVBox")) {
    entrance_.push_back(column->create_tween());
    entrance_.back()->opacity(*column, 1, ENTRANCE_FADE, Ease::cubic_out);
  }
  if (auto* title = find("EndingTitle")) {
    entrance_.push_back(title->create_tween());
    entrance_.back()->scale(*title, 1, TITLE_SETTLE, Ease::back_out);
  }
}

void EndingScreen::restart() {
  if (!tree()) return;
  if (ScreenShell* shell = ScreenShell::find(*tree())) shell->show_screen(ScreenShell::START);
}

}  // namespace cupid
