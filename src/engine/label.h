#pragma once
// A text: size, weight, colour, alignment, wrapping (Chinese line breaking through Pango),
// extra line spacing and a count of visible characters for typing effects.
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/markup.h"
#include "engine/widget.h"

typedef struct _PangoLayout PangoLayout;
typedef struct _cairo cairo_t;

namespace cupid {

enum class HAlign { left, center, right };
enum class VAlign { top, center, bottom };
// none: one line per paragraph; word: break between words (and between Chinese
// characters), breaking a word only when it alone is too long; phrases: break only at spaces,
// zero-width spaces (U+200B) and after punctuation, so Chinese words written together stay
// together; a phrase alone wider than the line is broken as words are.
enum class Wrap { none, word, phrases };

// No Chinese character is drawn shorter than this many frame pixels: on small windows a label
// is laid out larger in canvas units instead, and its minimum size grows with it. A character's
// drawn height is a little less than the font size, so the font size floor is a little more.
inline constexpr double MIN_TEXT_PIXELS = 12;

class Label : public Widget {
 public:
  Label();
  explicit Label(std::string text);
  ~Label() override;
  std::string_view class_name() const override { return "Label"; }

  const std::string& text() const { return text_; }
  void set_text(std::string text);
  // Pango family list; empty uses the default font.
  const std::string& font_family() const { return family_; }
  void set_font_family(std::string family);
  double font_size() const { return font_size_; }
  void set_font_size(double px);
  // The size the text is laid out at, in canvas units: the font size, raised so that its
  // Chinese characters are drawn at least MIN_TEXT_PIXELS tall at the tree's pixel scale.
  double effective_font_size() const;
  // The smallest size any part of the text is laid out at at the current pixel scale.
  double min_font_size() const;
  // A label drawn by another widget (a button's caption) takes its scale from that widget's tree.
  void set_scale_host(const Widget* host) { scale_host_ = host; }
  // Catches up with a pixel scale change; true when the text's layout changed.
  bool sync_pixel_scale();
  // Whether a floor of that size raises any part of the text.
  bool floor_raises(double floor) const;
  // The size the text asks for, before any floor.
  double written_font_size() const;
  // CSS-style weight: 400 regular, 700 bold.
  int font_weight() const { return weight_; }
  void set_font_weight(int weight);
  const Color& color() const { return color_; }
  void set_color(const Color& c);
  void set_align(HAlign h, VAlign v = VAlign::top);
  Wrap wrap() const { return wrap_; }
  void set_wrap(Wrap wrap);
  void set_line_spacing(double px);
  // How many characters show; -1 shows all. The layout always measures the whole text, so
  // typing a line never moves what is already shown.
  int visible_characters() const { return visible_chars_; }
  void set_visible_characters(int count);
  // Characters of the shown text (markup excluded).
  int character_count() const;
  // Size of the whole text laid out at a given width (no wrapping for width <= 0).
  Vec2 measure(double width) const;
  // Number of lines at the current width.
  int line_count() const;
  // The text of each line as laid out at a width (no wrapping for width <= 0).
  std::vector<std::string> lines(double width) const;

  // Where the drawn glyphs land (Pango's ink extents, alignment applied), in the label's own
  // coordinates; empty without text.
  Rect text_ink_rect() const;
  // The drawn height of the shortest line that holds a Chinese character, in the label's own
  // coordinates; 0 when no line does.
  double ideograph_line_height() const;

  // Paints the text in a colour at the label's current size (for widgets that draw a label
  // of their own, such as a button's caption). While typing, the characters not yet shown are
  // left out where they stand, so each one appears in its final place.
  void draw_text(Painter& painter, const Color& color) const;
  // Times the painted layout was built (it is kept while text, font, width and scale stay).
  int paint_layout_builds() const { return paint_builds_; }

  bool set_property(std::string_view key, const Value& value, PropertyReader& reader) override;

 protected:
  Vec2 content_minimum_size() const override;
  bool draws() const override { return !plain_.empty() && visible_chars_ != 0; }
  void paint(Painter& painter) const override { draw_text(painter, color_); }
  void on_resized() override;
  void on_pixel_scale_changed() override { sync_pixel_scale(); }
  // Rich texts turn their markup into plain text and spans.
  virtual Markup parse(const std::string& text) const;

 private:
  void changed();
  // Fills a layout with the text, spans, font and wrapping at the given width.
  void configure(PangoLayout* layout, double width) const;
  PangoLayout* measuring_layout(double width) const;
  // The layout painted into that Cairo context at that width, built again only when what it
  // shows changed; it follows the context's scale.
  PangoLayout* painting_layout(cairo_t* cr, double width) const;
  // Clips to the first `visible` characters of the painted layout drawn from `origin`.
  void clip_to_typed(cairo_t* cr, PangoLayout* layout, Vec2 origin) const;
  // After wrapping at the measuring width: keeps a paragraph's lone last character together
  // with the one before it, so two characters go down together.
  void keep_last_lines_together() const;
  // After wrapping by phrases at the measuring width: a phrase wider than the line lets the
  // text wrap as words do.
  void break_too_long_phrases() const;
  // The top-left corner the layout is drawn from, for a text of that laid-out size.
  Vec2 text_origin(Vec2 full) const;

  std::string text_;
  std::string plain_;
  std::vector<MarkupSpan> spans_;
  std::string family_;
  double font_size_ = 0;
  int weight_ = 400;
  Color color_ = Color::rgb(1, 1, 1);
  HAlign h_align_ = HAlign::left;
  VAlign v_align_ = VAlign::top;
  Wrap wrap_ = Wrap::none;
  double line_spacing_ = 0;
  int visible_chars_ = -1;
  mutable PangoLayout* layout_ = nullptr;
  mutable double layout_width_ = -2;
  // Byte ranges of the text where no line may break, found for the measuring width.
  mutable std::vector<std::pair<int, int>> unbroken_;
  // Some phrase is wider than the measuring width, so the phrases are not kept.
  mutable bool phrase_too_long_ = false;
  // The smallest size the measuring layout was made with (follows the pixel scale).
  mutable double layout_floor_ = -1;
  // Bumped whenever the text or its look changes.
  unsigned look_serial_ = 0;
  // The layout paint uses, and what it was made from.
  mutable PangoLayout* paint_layout_ = nullptr;
  mutable unsigned paint_serial_ = 0;
  mutable double paint_width_ = -2;
  mutable double paint_floor_ = -1;
  mutable std::vector<std::pair<int, int>> paint_unbroken_;
  mutable bool paint_phrase_too_long_ = false;
  mutable std::array<double, 4> paint_matrix_{};
  mutable int paint_builds_ = 0;
  const Widget* scale_host_ = nullptr;
};

// A label that understands colour markup.
class RichLabel : public Label {
 public:
  RichLabel() = default;
  explicit RichLabel(std::string text) { set_text(std::move(text)); }
  std::string_view class_name() const override { return "RichLabel"; }

 protected:
  Markup parse(const std::string& text) const override { return parse_markup(text); }
};

}  // namespace cupid
