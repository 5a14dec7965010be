/*
 * Builds a small FLTK window from controls kept in a map by number. Add makes a widget, stores it
 * under its number and puts it in the window; later calls find it by that number. WaitForCommand
 * runs the event loop and turns the widget that FLTK queued back into its number, so it can be
 * called again and again on one dialog.
 */
#include "platform/dialogs/dialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Choice.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Return_Button.H>
#include <FL/fl_ask.H>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "platform/text.h"

namespace platform {
namespace {

// The toolkit reads @ as the start of a symbol and & as a shortcut, unless they are doubled.
std::string ToLabel(std::string_view text) {
  std::string label;
  // Going byte by byte is sound in UTF-8, where no byte of a longer character equals @ or &. "R&D"
  // becomes "R&&D".
  for (const char c : ToUtf8(text)) label.append(c == '@' || c == '&' ? 2 : 1, c);
  return label;
}

void SetLook() {
  Fl::scheme("gtk+");
  Fl::background(236, 233, 222);
  Fl::set_color(FL_SELECTION_COLOR, 32, 84, 60);
}

std::unique_ptr<Fl_Widget> MakeWidget(Dialog::Control kind, const Dialog::Box& box) {
  const auto [x, y, width, height] = box;
  std::unique_ptr<Fl_Widget> widget;
  switch (kind) {
    case Dialog::Control::Group:
      widget = std::make_unique<Fl_Box>(FL_ENGRAVED_FRAME, x, y, width, height, nullptr);
      widget->align(FL_ALIGN_TOP_LEFT);
      widget->labelfont(FL_HELVETICA_BOLD);
      break;
    case Dialog::Control::Label:
      widget = std::make_unique<Fl_Box>(x, y, width, height);
      widget->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
      break;
    case Dialog::Control::List: widget = std::make_unique<Fl_Choice>(x, y, width, height); break;
    case Dialog::Control::ReturnButton: widget = std::make_unique<Fl_Return_Button>(x, y, width, height); break;
    case Dialog::Control::EscapeButton: {
      auto button = std::make_unique<Fl_Button>(x, y, width, height);
      // FLTK offers Escape to shortcuts first, so it presses this button where it would otherwise
      // close the window.
      button->shortcut(FL_Escape);
      widget = std::move(button);
      break;
    }
  }
  return widget;
}

}  // namespace

// A widget leaves its window when it is destroyed, so the controls go first.
struct Dialog::Widgets {
  Widgets(int width, int height) : window(width, height) {}

  // An unknown number or a control that is not a list throws here.
  Fl_Choice& List(int id) const { return dynamic_cast<Fl_Choice&>(*controls.at(id)); }

  Fl_Double_Window window;
  std::map<int, std::unique_ptr<Fl_Widget>> controls;
};

Dialog::Dialog(std::string_view title, int width, int height) : widgets_(std::make_unique<Widgets>(width, height)) {
  SetLook();
  // A new window becomes the current group, which widgets made later would join by themselves.
  // Ending it leaves that to Add.
  widgets_->window.end();
  widgets_->window.copy_label(ToUtf8(title).c_str());
}

Dialog::~Dialog() {
  widgets_->window.hide();
  Fl::flush();
}

void Dialog::Add(int id, Control kind, const Box& box, std::string_view text) {
  // The map owns the widget. Using a number again destroys the earlier widget.
  Fl_Widget& widget = *(widgets_->controls[id] = MakeWidget(kind, box));
  widgets_->window.add(widget);
  SetText(id, text);
}

void Dialog::SetText(int id, std::string_view text) {
  widgets_->controls.at(id)->copy_label(ToLabel(text).c_str());
  // A label has no box to paint over its old text, so the window is redrawn.
  widgets_->window.redraw();
}

void Dialog::SetItems(int list, const std::vector<std::string>& items, int selected) {
  Fl_Choice& choice = widgets_->List(list);
  choice.clear();
  // Adding would read slashes as submenus and merge equal texts; replacing takes a text as it is.
  for (const std::string& item : items) {
    // The placeholder's number comes from the growing menu, so no two are equal and none merges.
    choice.replace(choice.add(("#" + std::to_string(choice.size())).c_str()), ToLabel(item).c_str());
  }
  if (items.empty()) {
    choice.deactivate();
  } else {
    choice.activate();
    // With three items, 7 selects 2 and -1 selects 0.
    choice.value(std::clamp(selected, 0, static_cast<int>(items.size()) - 1));
  }
}

int Dialog::GetSelection(int list) const { return widgets_->List(list).value(); }

std::optional<int> Dialog::WaitForCommand() {
  Fl_Window& window = widgets_->window;
  if (!window.shown()) {
    window.position(Fl::x() + (Fl::w() - window.w()) / 2, Fl::y() + (Fl::h() - window.h()) / 2);
    window.show();
  }
  while (window.shown()) {
    const Fl_Widget* used = Fl::readqueue();
    for (const auto& [id, widget] : widgets_->controls) {
      if (widget.get() == used) return id;
    }
    // Waits only once the queue is empty, so events that arrived together are all looked at first.
    if (!used) Fl::wait();
  }
  return std::nullopt;
}

void ShowMessageBox(std::string_view caption, std::string_view text) {
  SetLook();
  fl_message_title(ToUtf8(caption).c_str());
  // The "%s" keeps percent signs in the text from being read as format directives.
  fl_alert("%s", ToLabel(text).c_str());
}

std::string UserLocale() {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (!value || !*value) continue;
    const std::string locale = value;
    // "de_DE.UTF-8" gives "de_DE"; with neither mark, the whole value is kept.
    return locale.substr(0, locale.find_first_of(".@"));
  }
  return "";
}

}  // namespace platform
