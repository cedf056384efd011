#pragma once
// A message dialog, or a yes/no dialog whose confirm action runs before it closes.
#include <functional>
#include <memory>
#include <string>

#include "ui/overlays/overlay_base.h"

namespace cupid {

class InfoOverlay : public OverlayBase {
 public:
  static constexpr const char* CLASS_NAME = "InfoOverlay";
  static constexpr const char* LAYOUT = "scenes/overlays/info_overlay.json";
  std::string_view class_name() const override { return CLASS_NAME; }

  // A message: OkBtn (with its layout caption) closes it.
  static std::unique_ptr<InfoOverlay> create(const std::string& title, const std::string& body);
  // A yes/no dialog. `confirm` runs on OK while `alive` (its owner) still exists; then it closes.
  static std::unique_ptr<InfoOverlay> create_confirm(const std::string& title,
                                                      const std::string& body,
                                                      std::function<void()> confirm,
                                                      std::weak_ptr<void> alive,
                                                      const std::string& ok_caption = "确认",
                                                      const std::string& cancel_caption = "取消");
  // A question before something that loses the player's work: the answer that keeps it is
  // the default (drawn as the one to press, and Enter's and Esc's); the other goes ahead.
  // Each runs while `alive` still exists, then the dialog closes.
  static std::unique_ptr<InfoOverlay> create_guard(const std::string& title, const std::string& body,
                                                    const std::string& keep_caption, std::function<void()> keep,
                                                    const std::string& go_caption, std::function<void()> go,
                                                    std::weak_ptr<void> alive);

 private:
  static std::unique_ptr<InfoOverlay> build(const std::string& title, const std::string& body);

 protected:
  // Once shown, the card stays centred around its filled text.
  void on_ready() override;
  // The body's scrolling area takes the text's height while the canvas has room for it.
  void layout_children() override;

 private:
  ScrollContainer* body_scroll_ = nullptr;
  std::vector<Connection> links_;
};

}  // namespace cupid
