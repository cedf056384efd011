#pragma once
// Makes the widget classes of the ui layer known to layout files, so a layout's root (or any
// node) can be one of them. main calls it once at start-up; calling it again is harmless.
namespace cupid {

class WidgetRegistry;

void register_ui_widgets(WidgetRegistry& registry);
// The same for the registry layouts are built with.
void register_ui_widgets();

}  // namespace cupid
