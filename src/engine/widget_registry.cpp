/*
 * Maps the class names of layout files to factories that build the widgets. The first call to
 * shared() runs the constructor, which fills the map; later add() calls extend that same instance,
 * and create() looks a name up and runs its factory.
 */
#include "engine/widget_registry.h"

#include "engine/box_container.h"
#include "engine/button.h"
#include "engine/center_container.h"
#include "engine/color_rect.h"
#include "engine/flow_container.h"
#include "engine/grid_container.h"
#include "engine/image_button.h"
#include "engine/image_rect.h"
#include "engine/label.h"
#include "engine/margin_container.h"
#include "engine/nine_patch_rect.h"
#include "engine/panel.h"
#include "engine/panel_container.h"
#include "engine/screen.h"
#include "engine/screen_shell.h"
#include "engine/scroll_container.h"
#include "engine/timer.h"

namespace cupid {

// The key need not match the C++ class: GridContainer is found as "Grid", and "GridContainer" is
// unknown unless something adds it.
WidgetRegistry::WidgetRegistry() {
  add<Widget>("Widget");
  add<Screen>("Screen");
  add<ScreenShell>("ScreenShell");
  add<HBox>("HBox");
  add<VBox>("VBox");
  add<GridContainer>("Grid");
  add<FlowContainer>("Flow");
  add<MarginContainer>("Margin");
  add<CenterContainer>("Center");
  add<Panel>("Panel");
  add<PanelContainer>("PanelContainer");
  add<ScrollContainer>("Scroll");
  add<Label>("Label");
  add<RichLabel>("RichLabel");
  add<Button>("Button");
  add<ImageButton>("ImageButton");
  add<ImageRect>("ImageRect");
  add<NinePatchRect>("NinePatch");
  add<ColorRect>("ColorRect");
  add<Timer>("Timer");
}

WidgetRegistry& WidgetRegistry::shared() {
  static WidgetRegistry registry;
  return registry;
}

// Adding a name again replaces its factory, so the last registration wins.
void WidgetRegistry::add(std::string name, Factory factory) { factories_[std::move(name)] = std::move(factory); }

bool WidgetRegistry::has(std::string_view name) const { return factories_.find(name) != factories_.end(); }

// Each successful call runs the factory anew, and the caller owns the result.
std::unique_ptr<Widget> WidgetRegistry::create(std::string_view name) const {
  auto it = factories_.find(name);
  return it == factories_.end() ? nullptr : it->second();
}

}  // namespace cupid
