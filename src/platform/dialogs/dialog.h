#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A small desktop window of controls, each known by a number. Texts are game text. It needs a display.
class Dialog {
 public:
  struct Box {
    int x;
    int y;
    int width;
    int height;
  };
  enum class Control { Group, Label, List, ReturnButton, EscapeButton };

  Dialog(std::string_view title, int width, int height);
  ~Dialog();

  void Add(int id, Control kind, const Box& box, std::string_view text = {});
  void SetText(int id, std::string_view text);
  void SetItems(int list, const std::vector<std::string>& items, int selected);
  int GetSelection(int list) const;

  // Shows the dialog, centred, until a button is pressed or a list changes. Nothing when it is closed.
  std::optional<int> WaitForCommand();

 private:
  struct Widgets;
  std::unique_ptr<Widgets> widgets_;
};

void ShowMessageBox(std::string_view caption, std::string_view text);

// The user's language and region, such as "en_US"; empty when the system does not say.
std::string UserLocale();

}  // namespace platform
